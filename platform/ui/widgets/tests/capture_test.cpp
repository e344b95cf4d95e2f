// Capture notices: WM_CAPTURECHANGED for every way a window loses the mouse capture.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/messaging.h"
#include "ui/window.h"
#include "ui/window_hooks.h"

namespace ui {
namespace {

// Records the capture notices a window's handlers get, by name.
class Recorder : public Window {
 public:
  Recorder(Window* parent, std::string name, std::vector<std::string>* log)
      : Window(parent), name_(std::move(name)), log_(log) {
    setFocusPolicy(Qt::StrongFocus);
  }
  ~Recorder() override { Destroy(); }

 protected:
  void OnCaptureChanged(Window* to) override {
    log_->push_back(name_ + " capturechanged" + (to ? " to " + std::to_string(to->id()) : std::string()));
  }

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

class CaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    top.MoveWindow(20, 20, 300, 200);
    a = new Recorder(&top, "a", &log);
    a->SetId(1);
    a->MoveWindow(0, 0, 100, 100);
    b = new Recorder(&top, "b", &log);
    b->SetId(2);
    b->MoveWindow(150, 0, 100, 100);
    top.show();
    top.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
  }
  std::vector<std::string> log;  // outlives the windows, which report while they go
  Window top;
  Recorder* a;
  Recorder* b;

  std::vector<std::string> CaptureNotices() const {
    std::vector<std::string> out;
    for (const auto& l : log)
      if (l.find("capture") != std::string::npos) out.push_back(l);
    return out;
  }
};

TEST_F(CaptureTest, CaptureLostOnReleaseToAnotherWindowAndOnHideDisableDestroy) {
  a->SetCapture();
  EXPECT_TRUE(a->HasCapture());
  b->SetCapture();  // taken over: a hears who took it
  EXPECT_FALSE(a->HasCapture());
  EXPECT_TRUE(b->HasCapture());
  b->ReleaseCapture();
  b->ReleaseCapture();  // a second release tells nothing
  EXPECT_EQ(CaptureNotices(), (std::vector<std::string>{"a capturechanged to 2", "b capturechanged"}));

  struct Case {
    const char* name;
    std::function<void(Recorder*)> lose;
  } cases[] = {
      {"hide", [](Recorder* w) { w->ShowWindow(false); }},
      {"disable", [](Recorder* w) { w->EnableWindow(false); }},
      {"parent hidden", [this](Recorder*) { top.hide(); }},
      {"destroy", [](Recorder* w) { w->Destroy(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    auto* w = new Recorder(&top, c.name, &log);
    w->MoveWindow(0, 0, 50, 50);
    top.show();
    w->show();
    w->SetCapture();
    c.lose(w);
    EXPECT_FALSE(w->HasCapture());
    EXPECT_EQ(CaptureNotices(), std::vector<std::string>{std::string(c.name) + " capturechanged"});
    delete w;
  }
}

TEST_F(CaptureTest, DeactivatingTheTopLevelWindowEndsTheCapture) {
  a->SetCapture();
  Window other;
  other.MoveWindow(400, 20, 100, 100);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_FALSE(a->HasCapture());
  EXPECT_EQ(CaptureNotices(), std::vector<std::string>{"a capturechanged"});
}

}  // namespace
}  // namespace ui
