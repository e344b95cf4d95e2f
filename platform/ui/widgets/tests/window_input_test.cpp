// Focus and wheel messages, system commands, cursors, moving a window without a caption, the
// release filter, the bump edge, the right-aligned edit, tree deletion notices, hit parts and
// slider ticks.
#include <QApplication>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include <cstdlib>

#include <gtest/gtest.h>

#include "ui/bitmap.h"
#include "ui/cursors.h"
#include "ui/messaging.h"
#include "ui/mouse_filter.h"
#include "ui/painter.h"
#include "ui/system_look.h"
#include "ui/text_controls.h"
#include "ui/tree_view.h"
#include "ui/value_controls.h"
#include "ui/window_move.h"
#include "ui/window_state.h"

namespace ui {
namespace {

class Recorder : public Window {
 public:
  using Window::Window;
  std::vector<std::string> log;
  std::vector<int> wheel;
  std::vector<TreeItem> deleted;
  TreeView* tree = nullptr;
  bool firstHadChildrenAtDelete = false;

 protected:
  void OnSetFocus() override { log.push_back("setfocus"); }
  void OnKillFocus() override { log.push_back("killfocus"); }
  void OnMouseWheel(int delta, WPARAM, Point) override { wheel.push_back(delta); }
  void OnCommand(int id, int code, HWND) override {
    if (code == EN_SETFOCUS) log.push_back("EN_SETFOCUS " + std::to_string(id));
    if (code == EN_KILLFOCUS) log.push_back("EN_KILLFOCUS " + std::to_string(id));
  }
  LRESULT OnNotify(int, const NotifyInfo& n) override {
    if (n.code == TVN_DELETEITEM) {
      deleted.push_back(n.handle);
      if (tree) {
        const TreeItem first = tree->GetChildItem(kTreeRoot);
        firstHadChildrenAtDelete = first && tree->ItemHasChildren(first);
      }
    }
    return 0;
  }
};

struct Shown {
  Recorder top;
  Shown() {
    top.MoveWindow(40, 40, 300, 200);
    top.show();
    QApplication::setActiveWindow(&top);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&top));
  }
};

TEST(WindowInput, FocusMovesBetweenWindowsAndEditsTellTheirParent) {
  Shown s;
  auto* a = new Recorder(&s.top, 1);
  a->MoveWindow(0, 0, 50, 50);
  a->setFocusPolicy(Qt::StrongFocus);
  auto* edit = new EditBox(&s.top, 7, "2024", ES_RIGHT);
  edit->MoveWindow(60, 0, 100, 20);
  a->show();
  edit->show();
  a->SetFocus();
  EXPECT_TRUE(a->HasFocus());
  edit->SetFocus();
  EXPECT_TRUE(edit->HasFocus());
  EXPECT_FALSE(a->HasFocus());
  a->SetFocus();
  EXPECT_EQ(a->log, (std::vector<std::string>{"setfocus", "killfocus", "setfocus"}));
  std::vector<std::string> notices;
  for (const auto& l : s.top.log)
    if (l.rfind("EN_", 0) == 0) notices.push_back(l);
  EXPECT_EQ(notices, (std::vector<std::string>{"EN_KILLFOCUS 7"}));
  EXPECT_TRUE(edit->findChild<QLineEdit*>()->alignment() & Qt::AlignRight);
  edit->SetSel(0, -1);
  EXPECT_EQ(edit->findChild<QLineEdit*>()->selectedText(), "2024");
}

TEST(WindowInput, WheelDeltasArriveSignedWithTheScreenPoint) {
  Shown s;
  auto send = [&](int dy) {
    QWheelEvent e(QPointF(10, 10), QPointF(s.top.mapToGlobal(QPoint(10, 10))), QPoint(), QPoint(0, dy), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&s.top, &e);
  };
  send(120);
  send(-240);
  EXPECT_EQ(s.top.wheel, (std::vector<int>{120, -240}));
}

TEST(WindowInput, SystemCommandsMinimiseRestoreAndClose) {
  Shown s;
  s.top.Send(WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsMinimized(&s.top));
  s.top.Send(WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsMinimized(&s.top));
  EXPECT_TRUE(s.top.isVisible());
  s.top.Send(WM_SYSCOMMAND, SC_CLOSE, 0);  // as the close box: the default destroys
  EXPECT_TRUE(s.top.IsDestroyed());
}

TEST(WindowInput, CursorsByShapeAndFromAPicture) {
  Shown s;
  SetWindowCursor(&s.top, Cursor::SizeAll);
  EXPECT_EQ(s.top.cursor().shape(), Qt::SizeAllCursor);
  SetWindowCursor(&s.top, Cursor::UpArrow);
  EXPECT_EQ(s.top.cursor().shape(), Qt::UpArrowCursor);
  Bitmap picture = Bitmap::Solid(32, 32, Rgb(255, 0, 255));
  SetWindowCursor(&s.top, picture, 5, 6);
  EXPECT_EQ(s.top.cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(s.top.cursor().hotSpot(), QPoint(5, 6));
}

TEST(WindowInput, AWindowWithoutCaptionFollowsThePointerUntilRelease) {
  Shown s;
  s.top.setWindowFlag(Qt::FramelessWindowHint);
  s.top.show();
  QApplication::processEvents();
  const QPoint before = s.top.pos();
  const QPoint start = s.top.mapToGlobal(QPoint(5, 5));
  auto pointer = [&](QEvent::Type type, QPoint global, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(s.top.mapFromGlobal(global)), QPointF(global), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&s.top, &e);
  };
  BeginCaptionMove(&s.top, FromQPoint(start));
  ASSERT_TRUE(CaptionMoveActive());
  // The offscreen platform may nudge a window by its frame's 2 pixels.
  auto near = [](QPoint a, QPoint b) { return std::abs(a.x() - b.x()) <= 2 && std::abs(a.y() - b.y()) <= 2; };
  pointer(QEvent::MouseMove, start + QPoint(30, 20), Qt::LeftButton);
  EXPECT_TRUE(near(s.top.pos(), before + QPoint(30, 20)));
  pointer(QEvent::MouseMove, start + QPoint(-10, 5), Qt::LeftButton);
  EXPECT_TRUE(near(s.top.pos(), before + QPoint(-10, 5)));
  pointer(QEvent::MouseButtonRelease, start + QPoint(-10, 5), Qt::NoButton);
  QApplication::processEvents();
  EXPECT_FALSE(CaptionMoveActive());
  const QPoint after = s.top.pos();
  pointer(QEvent::MouseMove, start + QPoint(90, 90), Qt::NoButton);
  EXPECT_EQ(s.top.pos(), after);
}

TEST(WindowInput, TheReleaseFilterSeesEachReleaseOnceAndMaySwallowIt) {
  Shown s;
  struct Ups : Window {
    using Window::Window;
    int ups = 0;
    void OnLButtonUp(WPARAM, Point) override { ++ups; }
  };
  auto* child = new Ups(&s.top, 3);
  child->MoveWindow(10, 10, 80, 80);
  child->show();
  std::vector<std::pair<UINT, Window*>> seen;
  bool swallow = false;
  const MouseFilterId id = InstallMouseReleaseFilter([&](UINT m, Window* w, Point) {
    seen.emplace_back(m, w);
    return swallow;
  });
  QTest::mouseClick(child, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseClick(child, Qt::RightButton, {}, QPoint(6, 6));
  swallow = true;
  QTest::mouseClick(child, Qt::LeftButton, {}, QPoint(7, 7));
  RemoveMouseReleaseFilter(id);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], std::make_pair(WM_LBUTTONUP, static_cast<Window*>(child)));
  EXPECT_EQ(seen[1].first, WM_RBUTTONUP);
  EXPECT_EQ(child->ups, 1);  // the third was swallowed
}

TEST(WindowInput, ABumpEdgeIsARaisedLineAroundASunkenOne) {
  MemorySurface m(10, 10, Rgb(9, 9, 9));
  Painter p(m);
  p.DrawEdge({0, 0, 10, 10}, Edge::Bump);
  auto at = [&](int x, int y) { return FromQColor(m.image().pixelColor(x, y)); };
  EXPECT_EQ(at(0, 5), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(at(9, 5), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(at(1, 5), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(at(8, 5), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(at(5, 5), Rgb(9, 9, 9));
}

TEST(WindowInput, TreeDeletionNoticesComeForEveryItemOnceItIsGone) {
  Shown s;
  auto* tree = new TreeView(&s.top, 1005);
  s.top.tree = tree;
  tree->MoveWindow(0, 0, 200, 150);
  tree->show();
  const TreeItem host = tree->InsertItem("10.0.0.1", 0, 0);
  const TreeItem ch = tree->InsertItem("CH# 1", 1, 1, host);
  const TreeItem rec = tree->InsertItem("10:00:00-10:05:00", 2, 3, ch);
  const TreeItem rec2 = tree->InsertItem("11:00:00-11:05:00", 2, 3, ch);
  ASSERT_TRUE(tree->DeleteItem(rec));
  EXPECT_EQ(s.top.deleted, std::vector<TreeItem>{rec});
  EXPECT_TRUE(s.top.firstHadChildrenAtDelete);
  ASSERT_TRUE(tree->DeleteItem(ch));  // children first, the item itself last
  EXPECT_EQ(s.top.deleted, (std::vector<TreeItem>{rec, rec2, ch}));
  EXPECT_FALSE(s.top.firstHadChildrenAtDelete);  // the host is childless once they are gone
  tree->InsertItem("CH# 2", 1, 1, host);
  s.top.deleted.clear();
  tree->DeleteAllItems();
  EXPECT_EQ(s.top.deleted.size(), 2u);
}

TEST(WindowInput, TreeHitPartsAndEnsureVisible) {
  Shown s;
  auto* tree = new TreeView(&s.top, 1005);
  tree->MoveWindow(0, 0, 200, 60);
  tree->SetImageList(Bitmap::Solid(17 * 4, 16, Rgb(255, 0, 0)), 17, Rgb(0x77, 0x8E, 0x88));
  tree->show();
  TreeItem last = 0;
  const TreeItem host = tree->InsertItem("host", 0, 0);
  for (int i = 0; i < 20; ++i) last = tree->InsertItem("take " + std::to_string(i), 2, 3, host);
  tree->Expand(host, false);
  tree->EnsureVisible(last);
  EXPECT_TRUE(tree->IsExpanded(host));
  const Rect r = tree->GetItemRect(last);
  EXPECT_GE(r.top, 0);
  EXPECT_LE(r.bottom, 60);
  unsigned flags = 0;
  EXPECT_EQ(tree->HitTest({r.left + 3, r.top + 3}, &flags), last);
  EXPECT_EQ(flags, TVHT_ONITEMICON);
  EXPECT_EQ(tree->HitTest({r.left + 17 + 8, r.top + 3}, &flags), last);
  EXPECT_EQ(flags, TVHT_ONITEMLABEL);
  EXPECT_EQ(tree->HitTest({r.right - 2, r.top + 3}, &flags), last);
  EXPECT_EQ(flags, TVHT_ONITEMRIGHT);
  EXPECT_TRUE(flags & ~TVHT_ONITEM);
}

TEST(WindowInput, SliderTicks) {
  Shown s;
  Slider slider(&s.top, 32773);
  slider.SetRange(0, 99);
  EXPECT_EQ(slider.GetTicFreq(), 0);
  slider.SetTicFreq(1);
  EXPECT_EQ(slider.GetTicFreq(), 1);
  EXPECT_EQ(slider.findChild<QSlider*>()->tickPosition(), QSlider::TicksBelow);
  slider.SetTicFreq(0);
  EXPECT_EQ(slider.findChild<QSlider*>()->tickPosition(), QSlider::NoTicks);
}

}  // namespace
}  // namespace ui
