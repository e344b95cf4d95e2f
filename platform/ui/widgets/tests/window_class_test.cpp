// Window classes by name, owned pop-ups, date-picker ranges, menu sizes and the small icons.
#include <QDateEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "ui/messaging.h"
#include "ui/owned_popup.h"
#include "ui/painter.h"
#include "ui/popup_menu.h"
#include "ui/small_icons.h"
#include "ui/value_controls.h"
#include "ui/window_class.h"

namespace ui {
namespace {

class Made : public Window {
 public:
  using Window::Window;
};

TEST(WindowClasses, MadeByNameWithTheClassCursorAndBackground) {
  int made = 0;
  WindowClass c{"TEST_CLASS_CTRL", Cursor::Cross, Rgb(192, 192, 192), [&made](Window* parent, int id) {
                  ++made;
                  return new Made(parent, id);
                }};
  ASSERT_TRUE(RegisterWindowClass(c));
  EXPECT_FALSE(RegisterWindowClass(c));  // registered once per process
  EXPECT_TRUE(IsWindowClassRegistered("test_class_ctrl"));
  EXPECT_FALSE(RegisterWindowClass({"", Cursor::Arrow, {}, c.make}));
  EXPECT_FALSE(RegisterWindowClass({"NO_MAKER", Cursor::Arrow, {}, {}}));

  Window top;
  top.MoveWindow(0, 0, 100, 100);
  Window* w = CreateWindowOfClass("Test_Class_Ctrl", &top, 1001, Rect{10, 20, 40, 50});
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(w->id(), 1001);
  EXPECT_EQ(w->ParentWindow(), &top);
  EXPECT_EQ(w->WindowRect(), (Rect{10, 20, 40, 50}));
  EXPECT_EQ(w->cursor().shape(), Qt::CrossCursor);
  top.show();
  const QImage img = w->grab().toImage();
  EXPECT_EQ(img.pixelColor(5, 5), QColor(192, 192, 192));
  EXPECT_EQ(CreateWindowOfClass("UNKNOWN_CLASS", &top, 1, Rect{}), nullptr);
  EXPECT_TRUE(UnregisterWindowClass("TEST_CLASS_CTRL"));
  EXPECT_FALSE(IsWindowClassRegistered("TEST_CLASS_CTRL"));
}

TEST(OwnedPopups, TopLevelAboveTheOwnerAndDestroyedWithIt) {
  auto* owner = new Window;
  owner->MoveWindow(100, 100, 200, 150);
  owner->show();
  auto* popup = new Made(owner, 5);
  MakeOwnedPopup(popup, owner);
  EXPECT_TRUE(IsOwnedPopup(popup));
  EXPECT_TRUE(popup->isWindow());
  EXPECT_FALSE(popup->isVisible());  // hidden until the owner shows it
  EXPECT_EQ(popup->ParentWindow(), owner);
  popup->MoveWindow(110, 260, 70, 60);  // screen coordinates
  popup->ShowWindow(true);
  EXPECT_EQ(popup->ScreenRect(), (Rect{110, 260, 180, 320}));
  EXPECT_FALSE(IsOwnedPopup(owner));
  const HWND h = popup->hwnd();
  delete owner;
  EXPECT_FALSE(IsWindow(h));
}

TEST(DatePickerRange, DatesOutsideAreBroughtToTheNearerEnd) {
  Window top;
  DatePicker picker(&top, 6106);
  ASSERT_TRUE(picker.SetRange(1970, 1, 2, 2038, 1, 18));
  int y = 0, m = 0, d = 0;
  picker.SetDate(2040, 5, 5);
  picker.GetDate(&y, &m, &d);
  EXPECT_EQ((std::array{y, m, d}), (std::array{2038, 1, 18}));
  picker.SetDate(1960, 5, 5);
  picker.GetDate(&y, &m, &d);
  EXPECT_EQ((std::array{y, m, d}), (std::array{1970, 1, 2}));
  picker.SetDate(2012, 4, 12);
  picker.GetDate(&y, &m, &d);
  EXPECT_EQ((std::array{y, m, d}), (std::array{2012, 4, 12}));
  EXPECT_FALSE(picker.SetRange(2038, 1, 18, 1970, 1, 2));  // max before min
  EXPECT_FALSE(picker.SetRange(2021, 2, 30, 2022, 1, 1));  // no such day
  int a, b, c, e, f, g;
  picker.GetRange(&a, &b, &c, &e, &f, &g);
  EXPECT_EQ((std::array{a, b, c, e, f, g}), (std::array{1970, 1, 2, 2038, 1, 18}));
}

class NegativeDrawer : public MenuDrawer {
 public:
  Size Measure(const MenuEntry& e) override { return (e.flags & MF_SEPARATOR) ? Size{-12, -3} : Size{100, 20}; }
  void Draw(Painter& p, const MenuEntry&, const Rect& r, unsigned) override { p.FillRect(r, 0x00FF00); }
};

TEST(MenuSizes, NegativeMeasuresCountAsZero) {
  PopupMenu menu;
  NegativeDrawer drawer;
  menu.SetDrawer(&drawer);
  menu.Append(MF_STRING, 1, "One");
  menu.AppendSeparator();
  menu.Append(MF_STRING, 2, "Two");
  auto q = menu.BuildQMenu();
  q->adjustSize();
  EXPECT_NEAR(q->sizeHint().height(), 2 * 20, 4);  // the separator takes no height
  EXPECT_GE(q->sizeHint().width(), 100);
}

TEST(SmallIcons, OneStripOfDistinctSixteenPixelPictures) {
  const Bitmap& strip = SmallIconList();
  EXPECT_EQ(strip.Width(), kSmallIconSize * kSmallIconCount);
  EXPECT_EQ(strip.Height(), kSmallIconSize);
  std::set<QByteArray> seen;
  for (int i = 0; i < kSmallIconCount; ++i) {
    const Bitmap icon = SmallIcon(i);
    ASSERT_EQ(icon.Width(), 16);
    const QImage img = icon.image().convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) opaque += qAlpha(img.pixel(x, y)) == 255;
    EXPECT_GT(opaque, 20) << i;
    EXPECT_LT(opaque, 256) << i;  // something is left transparent
    seen.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), static_cast<int>(img.sizeInBytes())));
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(kSmallIconCount));
  EXPECT_TRUE(SmallIcon(-1).IsNull());
  EXPECT_TRUE(SmallIcon(kSmallIconCount).IsNull());

  EXPECT_EQ(SmallIconIndexForDrive(3), kIconFixedDrive);
  EXPECT_EQ(SmallIconIndexForDrive(4), kIconRemoteDrive);
  EXPECT_EQ(SmallIconIndexForDrive(2), kIconRemovableDrive);
  EXPECT_EQ(SmallIconIndexForDrive(1), -1);
  EXPECT_EQ(SmallIconIndexForDrive(0), -1);
  EXPECT_EQ(SmallIconIndexForFile(".txt"), kIconTextFile);
  EXPECT_EQ(SmallIconIndexForFile("NOTES.TXT"), kIconTextFile);
  EXPECT_EQ(SmallIconIndexForFile("x.avi"), kIconFile);
  EXPECT_EQ(SmallIconIndexForFile("C:\\save\\"), kIconFolder);
  EXPECT_EQ(SmallIconIndexForFile("README"), kIconFile);
}

}  // namespace
}  // namespace ui
