// An application-wide filter of mouse-button releases: sees every left and right release
// before the window under the pointer does, and may swallow it (a program's own
// pre-translation of messages, as the viewer's key counter needs).
#pragma once

#include <cstdint>
#include <functional>

#include "ui/geometry.h"
#include "ui/message.h"

namespace ui {

class Window;

// msg: WM_LBUTTONUP or WM_RBUTTONUP; target: the Window that gets it (or null); screen: the
// pointer. Return true to swallow the release.
using MouseReleaseFilter = std::function<bool(UINT msg, Window* target, Point screen)>;
using MouseFilterId = std::uint64_t;

MouseFilterId InstallMouseReleaseFilter(MouseReleaseFilter filter);
void RemoveMouseReleaseFilter(MouseFilterId id);

}  // namespace ui
