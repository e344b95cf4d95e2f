// An application-wide key filter: sees every key press and release before the window
// with the focus does, and may swallow it (the place for main-window shortcuts).
#pragma once

#include <cstdint>
#include <functional>

#include "ui/message.h"

namespace ui {

class Window;

// msg: WM_KEYDOWN or WM_KEYUP; vk: the virtual key; target: the Window with the focus
// (or null). Return true to swallow the key.
using KeyFilter = std::function<bool(UINT msg, unsigned vk, Window* target)>;
using KeyFilterId = std::uint64_t;

KeyFilterId InstallKeyFilter(KeyFilter filter);
void RemoveKeyFilter(KeyFilterId id);

}  // namespace ui
