// The query before the computer suspends (the stand-in for WM_POWERBROADCAST's query):
// logind is asked for a delay inhibitor on the system bus; when it announces PrepareForSleep,
// WM_POWERBROADCAST with PBT_APMQUERYSUSPEND is sent to the window, and only after the
// window has handled it is the inhibitor let go, so the computer sleeps after the program
// has stopped what it must. After the resume a new inhibitor is taken.
#pragma once

#include <memory>

#include "ui/message.h"

namespace ui {

constexpr UINT WM_POWERBROADCAST = 0x0218;
constexpr WPARAM PBT_APMQUERYSUSPEND = 0x0000;
constexpr WPARAM PBT_APMRESUMEAUTOMATIC = 0x0012;

class SuspendNotice {
 public:
  // Owner thread of target. Without logind nothing is ever sent.
  explicit SuspendNotice(HWND target);
  ~SuspendNotice();
  SuspendNotice(const SuspendNotice&) = delete;
  SuspendNotice& operator=(const SuspendNotice&) = delete;
  // A delay inhibitor is held now.
  bool Holding() const;

  class Listener;

 private:
  std::unique_ptr<Listener> listener_;
};

}  // namespace ui
