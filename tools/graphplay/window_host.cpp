#include <cstdio>

#include "window_host.h"

#include "ui/close_signals.h"
#include "ui/message_loop.h"
#include "ui/window.h"

class PlayerWindow : public ui::Window {
 public:
  explicit PlayerWindow(std::function<void(int, int)> onResize) : onResize_(std::move(onResize)) {
    SetBackgroundColor(0);
  }
  bool closed() const { return closed_; }
  void dropResizeCallback() { onResize_ = nullptr; }

 protected:
  // The graph still paints into the child: hide now, go away with the host.
  void OnClose() override {
    closed_ = true;
    ShowWindow(false);
  }
  void OnSize(int width, int height) override {
    if (onResize_) onResize_(width, height);
  }

 private:
  std::function<void(int, int)> onResize_;
  bool closed_ = false;
};

WindowHost::WindowHost(std::string title) : title_(std::move(title)) {}

WindowHost::~WindowHost() { close(); }

std::intptr_t WindowHost::open(long width, long height, std::function<void(int, int)> onResize) {
  window_ = std::make_unique<PlayerWindow>(std::move(onResize));
  window_->SetText(title_);
  window_->resize(int(width > 0 ? width : 320), int(height > 0 ? height : 240));
  window_->ShowWindow(true);
  // Without it Ctrl-C ends the process at once instead of closing the window as its close box.
  if (!ui::PostCloseOnSignals(window_->hwnd()))
    std::fprintf(stderr, "graphplay: SIGTERM and SIGINT will not close the window\n");
  return std::intptr_t(window_->hwnd());
}

bool WindowHost::wait(int ms) {
  if (!window_) return false;
  ui::RunMessagesUntil([this] { return window_->closed(); }, ms);
  return !window_->closed();
}

void WindowHost::close() {
  if (!window_) return;
  ui::StopCloseOnSignals();
  window_->dropResizeCallback();
  window_->Destroy();
  window_.reset();
}
