// The owner-drawn menu: measures, shortcut texts, column break after a side bar, each entry's
// look in both styles checked on pixels, and ownership of items and sub-menus (ASan).
#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>

#include "manager/ui/menu_xp.h"
#include "ui/keys.h"
#include "ui/painter.h"
#include "ui/system_look.h"

namespace mgr {
namespace {

QColor Q(ui::COLORREF c) { return ui::ToQColor(c); }

ui::Bitmap RedSquareIcon() {
  QImage img(16, 16, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  for (int y = 2; y < 14; ++y)
    for (int x = 2; x < 14; ++x) img.setPixelColor(x, y, QColor(255, 0, 0));
  return ui::Bitmap(img);
}

const ui::MenuEntry& EntryWithId(const CMenuXP& m, ui::UINT id) {
  for (const auto& e : m.Entries())
    if (e.id == id) return e;
  static ui::MenuEntry none;
  return none;
}

// Draws one entry of the menu into a surface of the entry's size.
QImage DrawOne(CMenuXP& m, const ui::MenuEntry& e, int w, int h, unsigned state) {
  ui::MemorySurface s(w, h, 0x00FF00);
  {
    ui::Painter p(s);
    m.Draw(p, e, {0, 0, w, h}, state);
  }
  return s.image();
}

TEST(AccelKeyText, FlagsInOrderThenTheKey) {
  struct Case {
    Accel accel;
    std::string text;
  } cases[] = {
      {{FVIRTKEY | FCONTROL, ui::VK_F1 + 4, 0}, "Ctrl+" + ui::KeyName(ui::VK_F1 + 4)},
      {{FVIRTKEY | FALT | FSHIFT | FCONTROL, ui::VK_DELETE, 0}, "Ctrl+Shift+Alt+" + ui::KeyName(ui::VK_DELETE)},
      {{FALT, 'X', 0}, "Alt+X"},
      {{0, 'q', 0}, "q"},
      {{0, 27, 0}, ""},
      {{FCONTROL, 27, 0}, "Ctrl+"},
      {{FVIRTKEY, 0xFF, 0}, ""},  // a key without a name
  };
  for (const Case& c : cases) EXPECT_EQ(CAccelKeyText(c.accel).Text(), c.text) << c.accel.key;
}

TEST(MenuXP, MeasuresByKind) {
  CMenuXP m;
  m.AppendODMenu(0, new CMenuXPItem(32779, "Normal Screen"));
  m.AppendODMenu(0, new CMenuXPItem(32780, "", RedSquareIcon(), 24, false, true));
  m.AppendSeparator();
  m.AddSideBar(new CMenuXPItem(1, "QMX", {}, 22));
  m.Append(ui::MF_STRING | MF_OWNERDRAW, 5, "foreign", {}, 0xDEADBEEF);

  ui::MemorySurface probe(1, 1);
  ui::Painter p(probe);
  p.SetFont(ui::Font::Create("DejaVu Sans", ui::MenuFont().Height(), 0, ui::FW_BOLD));
  const ui::Size text = p.MeasureText("Normal Screen");
  EXPECT_EQ(m.Measure(EntryWithId(m, 32779)), (ui::Size{2 * 16 + text.cx + 12, std::max(20, text.cy)}));
  const ui::Size button = m.Measure(EntryWithId(m, 32780));
  EXPECT_EQ(button.cx, button.cy);  // square
  EXPECT_EQ(button.cy, std::max(28, p.MeasureText("").cy));
  EXPECT_EQ(m.Measure(m.Entries()[2]), (ui::Size{0, ui::GetSystemMetrics(ui::SM_CYMENUCHECK) / 2}));
  EXPECT_EQ(m.Measure(m.Entries()[3]), (ui::Size{22, 0}));
  EXPECT_EQ(m.Measure(m.Entries()[4]), (ui::Size{0, 0}));  // not this menu's item
  EXPECT_EQ(m.ItemOf(0xDEADBEEF), nullptr);
  EXPECT_EQ(m.SideBarWidth(), 22);
}

TEST(MenuXP, ShortcutTextAndTheColumnBreakAfterASideBar) {
  CMenuXP m;
  const Accel f5{FVIRTKEY | FCONTROL, ui::VK_F1 + 4, 32779};
  m.AppendODMenu(0, new CMenuXPItem(10, "Before"));
  m.AddSideBar(new CMenuXPItem(11, "Manager"));
  m.AppendODMenu(ui::MF_CHECKED, new CMenuXPItem(32779, "Normal Screen"), &f5);
  m.AppendODMenu(0, new CMenuXPItem(32768, "Lock Full Screen"), nullptr);
  const Accel escape{0, 27, 1};
  m.AppendODMenu(0, new CMenuXPItem(32769, "Nothing"), &escape);
  const auto& e = m.Entries();
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].flags & MF_MENUBARBREAK_NOBAR, 0u);
  EXPECT_EQ(e[2].flags & MF_MENUBARBREAK_NOBAR, MF_MENUBARBREAK_NOBAR);  // opens the new column
  EXPECT_EQ(e[2].flags & (MF_OWNERDRAW | ui::MF_CHECKED), MF_OWNERDRAW | ui::MF_CHECKED);
  EXPECT_EQ(e[3].flags & MF_MENUBARBREAK_NOBAR, 0u);  // continues in it
  EXPECT_EQ(e[2].text, "Normal Screen\tCtrl+" + ui::KeyName(ui::VK_F1 + 4));
  EXPECT_EQ(e[3].text, "Lock Full Screen");
  EXPECT_EQ(e[4].text, "Nothing");  // an empty shortcut adds no tab
  EXPECT_EQ(e[1].flags & ui::MF_SEPARATOR, ui::MF_SEPARATOR);
  EXPECT_EQ(e[1].id, 11u);
}

TEST(MenuXP, EntriesDrawnInTheFlatStyle) {
  CMenuXP m;
  m.SetMenuStyle(CMenuXP::kFlatStyle);
  m.SetSelectedBarColor(0xFF9966);
  m.SetIconAreaColor(0xE0D0C0);
  m.AppendODMenu(0, new CMenuXPItem(1, "Selected", RedSquareIcon()));
  m.AppendODMenu(ui::MF_GRAYED, new CMenuXPItem(2, "Disabled", RedSquareIcon()));
  m.AppendSeparator();
  m.AppendODMenu(0, new CMenuXPItem(3, "\tStarts with a tab"));
  m.AppendODMenu(ui::MF_CHECKED, new CMenuXPItem(4, "Checked"));
  const int w = 160, h = 22;

  // Selected: selection colour framed in black, icon column not tinted.
  QImage img = DrawOne(m, EntryWithId(m, 1), w, h, ui::ODS_SELECTED);
  EXPECT_EQ(img.pixelColor(0, 0), QColor(0, 0, 0));
  EXPECT_EQ(img.pixelColor(w - 1, h - 1), QColor(0, 0, 0));
  EXPECT_EQ(img.pixelColor(w - 5, h / 2), Q(0xFF9966));
  EXPECT_EQ(img.pixelColor(1, 1), Q(0xFF9966));
  // The icon is drawn lifted 1 px up-left over its shadow: red at its top-left inside.
  EXPECT_EQ(img.pixelColor(2 + 2 + 2 - 1, 2 + 2 + 2 - 1), QColor(255, 0, 0));

  // Disabled with an icon, even when "selected": embossed picture, never the frame.
  img = DrawOne(m, EntryWithId(m, 2), w, h, ui::ODS_SELECTED | ui::ODS_GRAYED);
  EXPECT_NE(img.pixelColor(0, 0), QColor(0, 0, 0));
  EXPECT_EQ(img.pixelColor(w - 5, h / 2), Q(ui::GetSysColor(ui::COLOR_MENU)));
  bool red = false, shadow = false;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < h; ++x) {
      red |= img.pixelColor(x, y) == QColor(255, 0, 0);
      shadow |= img.pixelColor(x, y) == Q(ui::GetSysColor(ui::COLOR_BTNSHADOW));
    }
  EXPECT_FALSE(red);
  EXPECT_TRUE(shadow);

  // Separator: the icon column keeps its tint over the whole height.
  const int sepH = 7;
  img = DrawOne(m, m.Entries()[2], w, sepH, 0);
  for (int y = 0; y < sepH; ++y) EXPECT_EQ(img.pixelColor(3, y), Q(0xE0D0C0)) << y;
  EXPECT_NE(img.pixelColor(60, sepH / 2), Q(ui::GetSysColor(ui::COLOR_MENU)));  // the etched line

  // A text that starts with a tab draws nothing right of the icon column.
  img = DrawOne(m, EntryWithId(m, 3), w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = h + 2; x < w; ++x)
      ASSERT_EQ(img.pixelColor(x, y), Q(ui::GetSysColor(ui::COLOR_MENU))) << x << "," << y;

  // Checked without an icon: a black tick in the column on the selection background.
  img = DrawOne(m, EntryWithId(m, 4), w, h, ui::ODS_CHECKED);
  int black = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 3; x < h - 3; ++x) black += img.pixelColor(x, y) == QColor(0, 0, 0);
  EXPECT_GE(black, 15);
  EXPECT_EQ(img.pixelColor(3, 3), Q(0xFF9966));
}

TEST(MenuXP, ClassicStyleRaisesSelectedAndSinksChecked) {
  CMenuXP m;  // classic is the style after construction
  m.AppendODMenu(0, new CMenuXPItem(1, "Icon", RedSquareIcon()));
  const int w = 120, h = 22;
  QImage raised = DrawOne(m, EntryWithId(m, 1), w, h, ui::ODS_SELECTED);
  QImage sunken = DrawOne(m, EntryWithId(m, 1), w, h, ui::ODS_CHECKED);
  // A raised edge is light at the top-left of the icon square, a sunken one dark.
  EXPECT_EQ(raised.pixelColor(0, 0), Q(ui::GetSysColor(ui::COLOR_BTNHIGHLIGHT)));
  EXPECT_NE(sunken.pixelColor(0, 0), Q(ui::GetSysColor(ui::COLOR_BTNHIGHLIGHT)));
  EXPECT_EQ(raised.pixelColor(w - 3, h / 2), Q(ui::GetSysColor(ui::COLOR_HIGHLIGHT)));  // selection fill
  EXPECT_EQ(sunken.pixelColor(w - 3, h / 2), Q(ui::GetSysColor(ui::COLOR_MENU)));
}

TEST(MenuXP, SideBarRunsFromTheStartColourAtTheBottomToBlackAtTheTop) {
  CMenuXP m;
  m.AddSideBar(new CMenuXPItem(1, "QMX Manager", {}, 24));
  ui::MemorySurface s(30, 200, 0x00FF00);
  {
    ui::Painter p(s);
    m.DrawSideBar(p, {0, 0, 24, 200});
  }
  EXPECT_EQ(s.image().pixelColor(20, 0), QColor(0, 0, 0));
  EXPECT_EQ(s.image().pixelColor(20, 199), QColor(0, 0, 0xC0));
  EXPECT_EQ(s.image().pixelColor(26, 199), QColor(0, 0, 0xC0));  // 3 px wider than the bar
  int white = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 24; ++x) white += s.image().pixelColor(x, y) == QColor(255, 255, 255);
  EXPECT_GT(white, 20);  // the turned title
}

int itemsAlive = 0;
struct CountedItem : CMenuXPItem {
  explicit CountedItem(int id) : CMenuXPItem(id, "x") { ++itemsAlive; }
  ~CountedItem() override { --itemsAlive; }
};

TEST(MenuXP, OwnsItsItemsAndSubMenusButNotForeignData) {
  int foreign = 7;
  {
    CMenuXP m;
    m.AppendODMenu(0, new CountedItem(1));
    auto* sub = new CMenuXP;
    sub->AppendODMenu(0, new CountedItem(2));
    auto* subsub = new CMenuXP;
    subsub->AppendODMenu(0, new CountedItem(3));
    subsub->AppendSeparator();
    sub->AppendODPopup(0, subsub, new CountedItem(4));
    m.AppendODPopup(0, sub, new CountedItem(5));
    m.Append(ui::MF_STRING, 9, "plain", {}, reinterpret_cast<std::uintptr_t>(&foreign));
    EXPECT_EQ(itemsAlive, 5);
    // Built and torn down as it is shown.
    auto q = m.BuildQMenu();
    q->adjustSize();
    (void)q->grab();
  }
  EXPECT_EQ(itemsAlive, 0);
  EXPECT_EQ(foreign, 7);
  CMenuXP m;
  EXPECT_TRUE(m.IsKindOf("CMenuXP"));
  EXPECT_FALSE(m.IsKindOf("CMenu2"));
  EXPECT_FALSE(m.AppendODMenu(0, nullptr));
}

}  // namespace
}  // namespace mgr
