#pragma once

#include <functional>
#include <vector>

#include "ui/message_loop.h"
#include "ui/messaging.h"

namespace ui::test {

// Runs the loop until pred holds or timeoutMs passes; returns pred().
inline bool RunUntil(const std::function<bool()>& pred, int timeoutMs = 5000) {
  return RunMessagesUntil(pred, timeoutMs);
}

struct Seen {
  HWND hwnd;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};

// A message window that records what it receives; destroyed with the fixture.
class RecordingWindow {
 public:
  RecordingWindow()
      : hwnd_(CreateMessageWindow([this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
          seen.push_back({h, m, w, l});
          return onMessage ? onMessage(h, m, w, l) : 0;
        })) {}
  ~RecordingWindow() { (void)DestroyWindow(hwnd_); }  // the test may have destroyed it already
  HWND hwnd() const { return hwnd_; }
  std::vector<UINT> Messages(UINT from = WM_USER) const {
    std::vector<UINT> out;
    for (auto& s : seen)
      if (s.msg >= from) out.push_back(s.msg);
    return out;
  }

  std::vector<Seen> seen;
  std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> onMessage;

 private:
  HWND hwnd_;
};

}  // namespace ui::test
