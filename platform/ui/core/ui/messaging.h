// Windows as message targets: create, destroy, post, send, dispatch, pump.
//
// A window belongs to the thread that created it; its procedure and hooks always run
// on that thread. PostMessage may be called from any thread. SendMessage from the
// owner thread calls the procedure at once; from another thread it queues the message
// ahead of posted ones and waits, and fails (instead of waiting for ever) once the
// window is closing or its thread has ended. Messages to a destroyed window are
// dropped. Delivery needs a Qt event loop on the owner thread (QCoreApplication or
// QApplication running), or explicit DispatchPending() calls.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/message.h"

namespace ui {

using WindowProc = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
// Called instead of delivery when a posted message is dropped (window gone or
// destroyed before dispatch), so a heap block carried in a parameter is not lost.
using DropHandler = std::function<void(UINT, WPARAM, LPARAM)>;

// A hidden window that only receives messages; also the handle behind every widget
// window of ui_widgets. proc must not be empty.
HWND CreateMessageWindow(WindowProc proc);

// Owner thread only. Marks the window closing (cross-thread sends to it fail from
// now on, posts are dropped), fails sends already waiting, delivers WM_DESTROY
// through the hooks and the procedure, kills its timers and socket notices, drops its
// queued posts, and frees the handle. Returns false for a dead handle, a call from
// another thread, or a nested call during the window's own WM_DESTROY.
[[nodiscard]] bool DestroyWindow(HWND hwnd);

bool IsWindow(HWND hwnd);
// True from the start of DestroyWindow until the handle is freed.
bool IsWindowClosing(HWND hwnd);
// True when the calling thread owns the window.
bool IsOwnerThread(HWND hwnd);

// Any thread. False when the window is dead or closing (nothing queued, onDrop runs).
[[nodiscard]] bool PostMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, DropHandler onDrop = {});

// Synchronous delivery. Returns the procedure's result, 0 when the send failed.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// As SendMessage, telling failure apart: false when the window is dead, closing or its
// thread gone, or when timeoutMs (negative: no limit) ran out first. While a thread
// waits it still handles messages sent to its own windows, so two threads that send
// to each other do not deadlock.
[[nodiscard]] bool TrySendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result = nullptr,
                                  int timeoutMs = -1);

// Shutdown of the calling thread's windows: while refused, sends from other threads to
// them fail at once and sends already waiting fail, so a worker can never block on a
// thread that no longer runs its loop. The application's thread refuses them by itself
// when the application is about to quit.
void RefuseIncomingSends(bool refuse = true);

// Delivers what is queued for the calling thread's windows: waiting sends first, then
// the posts that were queued when the call began, then due timers. Returns the number
// of messages delivered. Runs by itself from the Qt event loop; tests call it directly.
int DispatchPending();

// Takes the first pending message of hwnd from the calling thread's queue. Returns 1
// without dispatching when the window is going away: it is dead or closing, or the
// message is WM_CLOSE, WM_DESTROY or WM_QUIT (left queued for the normal loop).
// Returns 0 after dispatching any other message, 0 when none is pending.
int PumpMessages(HWND hwnd);

}  // namespace ui
