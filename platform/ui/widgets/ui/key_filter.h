// An application-wide key filter: sees every key press and release before the window
// with the focus does, and may swallow it (the place for main-window shortcuts).
//
// A held key gives repeated key-downs, each marked as a repeat, and one key-up when it is
// let go, as on Windows (Qt's auto-repeat releases never reach a filter or a window).
#pragma once

#include <cstdint>
#include <functional>

#include "ui/message.h"

namespace ui {

class Window;

// Bit 30 of a WM_KEYDOWN's lParam: the key was already down (an auto-repeat).
constexpr LPARAM kKeyRepeatBit = 0x40000000;

struct KeyEvent {
  UINT msg = 0;              // WM_KEYDOWN or WM_KEYUP
  unsigned vk = 0;           // the virtual key
  Window* target = nullptr;  // the Window with the focus, or null
  bool repeat = false;       // a key-down of a key already held
};

// msg: WM_KEYDOWN or WM_KEYUP; vk: the virtual key; target: the Window with the focus
// (or null). Return true to swallow the key.
using KeyFilter = std::function<bool(UINT msg, unsigned vk, Window* target)>;
// The same with the repeat flag.
using KeyEventFilter = std::function<bool(const KeyEvent& key)>;
using KeyFilterId = std::uint64_t;

KeyFilterId InstallKeyFilter(KeyFilter filter);
KeyFilterId InstallKeyEventFilter(KeyEventFilter filter);
void RemoveKeyFilter(KeyFilterId id);

}  // namespace ui
