// Message hooks: a pre-handler placed in front of a window's procedure, as window
// subclassing does. The newest hook sees a message first; it may handle it, or pass it
// on (possibly changed) to the previous hook or the procedure through next().
#pragma once

#include <cstdint>
#include <functional>

#include "ui/message.h"

namespace ui {

using NextHandler = std::function<LRESULT(UINT, WPARAM, LPARAM)>;
using MessageHook = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM, const NextHandler& next)>;
using HookId = std::uint64_t;

// Owner thread or any thread; 0 for a dead or closing window.
HookId HookWindow(HWND hwnd, MessageHook hook);
// Removes a hook wherever it sits in the chain. False when it is not there.
[[nodiscard]] bool UnhookWindow(HWND hwnd, HookId id);

}  // namespace ui
