#pragma once
// Test support: a main window that records the controls' owner notifications, and a main-window
// state whose switches the test sets.
#include <memory>
#include <string>
#include <vector>

#include "manager/core/main_window_state.h"
#include "manager/ui/ctrl_messages.h"
#include "ui/window.h"
#include "ui/window_hooks.h"

namespace mgr::testing {

struct Notice {
  ui::UINT msg;
  ui::WPARAM id;
  ui::LPARAM value;
  friend bool operator==(const Notice&, const Notice&) = default;
};

inline std::string NoticeName(ui::UINT m) {
  switch (m) {
    case WM_CTRL_CLICKED: return "CLICKED";
    case WM_CTRL_HOLD: return "HOLD";
    case WM_CTRL_LBUTTONDOWN: return "LBUTTONDOWN";
    case WM_SLIDER_POS: return "SLIDER_POS";
    case WM_CTRL_RCLICKED: return "RCLICKED";
    case WM_CTRL_HOVER: return "HOVER";
    default: return std::to_string(m);
  }
}

inline std::ostream& operator<<(std::ostream& o, const Notice& n) {
  return o << NoticeName(n.msg) << "(" << n.id << ", 0x" << std::hex << n.value << std::dec << ")";
}

class RecordingMainWindow {
 public:
  RecordingMainWindow() : window_(std::make_unique<ui::Window>()) {
    ui::SetMainWindow(window_.get());
    ui::HookWindow(
        window_->hwnd(),
        [this](ui::HWND, ui::UINT m, ui::WPARAM w, ui::LPARAM l, const ui::NextHandler& next) -> ui::LRESULT {
          if (m >= WM_CTRL_CLICKED && m <= WM_CTRL_HOVER) {
            notices.push_back({m, w, l});
            if (onNotice) onNotice(notices.back());
            return 0;
          }
          return next(m, w, l);
        });
  }
  ~RecordingMainWindow() { ui::SetMainWindow(nullptr); }
  ui::Window* window() const { return window_.get(); }
  std::vector<Notice> Take() {
    std::vector<Notice> out;
    out.swap(notices);
    return out;
  }

  std::vector<Notice> notices;
  std::function<void(const Notice&)> onNotice;

 private:
  std::unique_ptr<ui::Window> window_;
};

class FakeMainState : public MainWindowState {
 public:
  FakeMainState() { SetMainWindowState(this); }
  ~FakeMainState() override { SetMainWindowState(nullptr); }
  bool CaptionDisplay() const override { return caption; }
  bool MicrophoneOn() const override { return microphone; }
  bool Mute() const override { return mute; }
  bool AudioOutputPresent() const override { return audio; }
  int RecordMode() const override { return recordMode; }
  CCamInfo* CameraSlot(int slot) const override {
    return slot >= 0 && slot < static_cast<int>(cameras.size()) ? cameras[slot] : nullptr;
  }
  int CurrentWeekdayBit() const override { return weekdayBit; }
  DragState& Drag() override { return drag; }

  bool caption = false, microphone = false, mute = false, audio = false;
  int recordMode = 0;
  int weekdayBit = 1;
  std::vector<CCamInfo*> cameras;
  DragState drag;
};

inline ui::LPARAM Pt(int x, int y) { return ui::PointToLParam(x, y); }

}  // namespace mgr::testing
