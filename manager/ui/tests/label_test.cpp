// The colour frame, the ellipsis label and the main window's message pump, offscreen.
#include <gtest/gtest.h>

#include <QImage>

#include <string>

#include "manager/ui/color_frame_static.h"
#include "manager/ui/ellipsis_label.h"
#include "ui/message.h"
#include "ui/painter.h"
#include "ui/system_look.h"

namespace mgr {
namespace {

QImage Shot(ui::Window& w) { return w.grab().toImage(); }

TEST(ColorFrame, PaintsItsWholeClientInItsColour) {
  ui::Window top;
  top.MoveWindow(0, 0, 60, 40);
  CColorFrameStatic frame(&top, 7);
  frame.MoveWindow(2, 3, 20, 4);
  top.ShowWindow(true);
  frame.SetColor(0x0000FF);
  EXPECT_EQ(frame.Color(), 0x0000FFu);
  const QImage img = Shot(frame);
  ASSERT_EQ(img.width(), 20);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(img.pixelColor(x, y), QColor(255, 0, 0)) << x << "," << y;
}

// What the label must show: button face, then the text with its flags and ellipsis.
QImage Expected(int w, int h, const std::string& text, unsigned format) {
  ui::MemorySurface s(w, h, ui::GetSysColor(ui::COLOR_BTNFACE));
  {
    ui::Painter p(s);
    p.SetFont(ui::MenuFont());
    p.SetTextColor(ui::GetSysColor(ui::COLOR_BTNTEXT));
    p.SetTransparent(true);
    p.DrawText(text, ui::Rect{0, 0, w, h}, format);
  }
  return s.image().convertToFormat(QImage::Format_RGB32);
}

TEST(EllipsisLabel, ShortensPathsInTheMiddleAndTextsAtTheEnd) {
  const std::string path = "C:/save/2012/04/12/192.168.1.10-1852-1-20120412_181931-20120412_182431.avi";
  struct Case {
    bool pathEllipsis;
    unsigned flags;
  };
  for (Case c :
       {Case{true, ui::DT_LEFT | ui::DT_SINGLELINE | ui::DT_VCENTER}, Case{false, ui::DT_RIGHT | ui::DT_SINGLELINE}}) {
    SCOPED_TRACE(c.pathEllipsis ? "path" : "end");
    ui::Window top;
    top.MoveWindow(0, 0, 200, 40);
    CEllipsisLabel label(&top, 1, c.flags, c.pathEllipsis);
    label.MoveWindow(0, 0, 150, 20);
    top.ShowWindow(true);
    SetTextAndRepaint(&label, path);
    EXPECT_EQ(label.Text(), path);
    const unsigned format = c.flags | (c.pathEllipsis ? ui::DT_PATH_ELLIPSIS : ui::DT_END_ELLIPSIS);
    EXPECT_EQ(label.Format(), format);
    const std::string shown = ui::ElideText(ui::MenuFont(), path, 150, format);
    EXPECT_NE(shown, path);
    EXPECT_TRUE(shown.find("...") != std::string::npos || shown.find("\xe2\x80\xa6") != std::string::npos) << shown;
    EXPECT_EQ(Shot(label).convertToFormat(QImage::Format_RGB32), Expected(150, 20, path, format));
  }
}

class Counter : public ui::Window {
 public:
  int seen = 0;

 protected:
  ui::LRESULT OnMessage(ui::UINT msg, ui::WPARAM, ui::LPARAM) override {
    if (msg == ui::WM_USER + 5) ++seen;
    return 0;
  }
};

TEST(MainWindowPump, DispatchesOrReportsTheWindowGoing) {
  Counter main;
  ui::SetMainWindow(&main);
  EXPECT_EQ(PumpMessages(), 0);  // nothing pending
  ASSERT_TRUE(main.Post(ui::WM_USER + 5));
  EXPECT_EQ(PumpMessages(), 0);
  EXPECT_EQ(main.seen, 1);
  ASSERT_TRUE(main.Post(ui::WM_CLOSE));
  ASSERT_TRUE(main.Post(ui::WM_USER + 5));
  EXPECT_EQ(PumpMessages(), 1);  // the close stays queued, nothing behind it taken
  EXPECT_EQ(PumpMessages(), 1);
  EXPECT_EQ(main.seen, 1);
  ui::SetMainWindow(nullptr);
}

}  // namespace
}  // namespace mgr
