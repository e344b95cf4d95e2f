// Owner-drawn bitmap buttons: the picture follows the push state, and a button that asked
// for them reports pushes and releases, including a held pointer leaving and coming back.
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/buttons.h"
#include "ui/dialog.h"

namespace ui {
namespace {

constexpr int kPicture = 1101, kPlain = 1102, kNotifying = 1103;

class ButtonDialog : public Dialog {
 public:
  ButtonDialog()
      : Dialog({"Buttons",
                200,
                100,
                {
                    {kPicture, ControlKind::Button, Rect::FromXYWH(10, 10, 40, 24), "T", BS_OWNERDRAW | BS_NOTIFY},
                    {kPlain, ControlKind::Button, Rect::FromXYWH(60, 10, 60, 24), "set", 0},
                    {kNotifying, ControlKind::Button, Rect::FromXYWH(130, 10, 60, 24), "go", BS_NOTIFY},
                }}) {}
  std::vector<std::string> log;

 protected:
  void OnCommand(int id, int code, HWND) override { log.push_back(std::to_string(id) + ":" + std::to_string(code)); }
};

QRgb Centre(QWidget* w) { return w->grab().toImage().pixel(w->width() / 2, w->height() / 2); }

void Send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
  QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

TEST(BitmapButtons, PictureFollowsThePushAndPushesAreReported) {
  ButtonDialog d;
  ASSERT_TRUE(d.CreateModeless());
  auto* b = d.ItemAs<BitmapButton>(kPicture);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(d.ItemAs<BitmapButton>(kPlain), nullptr);
  b->LoadBitmaps(Bitmap::Solid(40, 24, 0x0000FF), Bitmap::Solid(40, 24, 0xFF0000), Bitmap::Solid(40, 24, 0x808080));
  QWidget* face = b->inner();
  EXPECT_EQ(Centre(face), qRgb(255, 0, 0));  // up: red (0x0000FF)

  const QPoint in(20, 12), out(100, 12);
  Send(face, QEvent::MouseButtonPress, in, Qt::LeftButton);
  EXPECT_TRUE(b->IsPushed());
  EXPECT_EQ(Centre(face), qRgb(0, 0, 255));            // down: blue
  Send(face, QEvent::MouseMove, out, Qt::LeftButton);  // held pointer leaves
  EXPECT_FALSE(b->IsPushed());
  Send(face, QEvent::MouseMove, in, Qt::LeftButton);  // and comes back
  Send(face, QEvent::MouseButtonRelease, in, Qt::NoButton);
  EXPECT_EQ(Centre(face), qRgb(255, 0, 0));
  const std::vector<std::string> want = {"1101:2", "1101:3", "1101:2", "1101:3", "1101:0"};
  EXPECT_EQ(d.log, want);

  d.EnableItem(kPicture, false);
  EXPECT_EQ(Centre(face), qRgb(128, 128, 128));
  d.Destroy();
}

TEST(BitmapButtons, OnlyButtonsThatAskForThemReportPushes) {
  ButtonDialog d;
  ASSERT_TRUE(d.CreateModeless());
  d.ItemAs<PushButton>(kPlain)->Click();
  d.ItemAs<PushButton>(kNotifying)->Click();
  const std::vector<std::string> want = {"1102:0", "1103:2", "1103:3", "1103:0"};
  EXPECT_EQ(d.log, want);
  d.Destroy();
}

TEST(BitmapButtons, ALibrarysResourcesAreApartFromTheProgramsOwn) {
  const Bitmap own = Bitmap::FromResource(7);
  const Bitmap lib = Bitmap::FromResource("uitestlib", 7);
  EXPECT_TRUE(own.IsNull());
  ASSERT_FALSE(lib.IsNull());
  EXPECT_EQ(lib.Width(), 6);
  EXPECT_EQ(lib.PixelAt(0, 0), 0xFF0000u);  // blue
  EXPECT_TRUE(Bitmap::FromResource("uitestlib", 5).IsNull());
  EXPECT_TRUE(Bitmap::FromResource("../bitmaps", 5).IsNull());
}

}  // namespace
}  // namespace ui
