// The drag picture follows the pointer by its hot spot; a tree control can take its own
// notifications before its parent.
#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include "ui/drag_picture.h"
#include "ui/tree_view.h"

namespace ui {
namespace {

TEST(DragPicture, FollowsThePointerByItsHotSpot) {
  DragPicture picture;
  EXPECT_FALSE(picture.Begin(Bitmap(), {15, 15}, {100, 100}, 0xDEDEDE));
  EXPECT_FALSE(picture.Active());
  ASSERT_TRUE(picture.Begin(Bitmap::Solid(63, 13, 0x00FF00), {15, 15}, {200, 120}, 0xDEDEDE));
  EXPECT_TRUE(picture.Active());
  EXPECT_EQ(picture.ScreenRect().left, 185);
  EXPECT_EQ(picture.ScreenRect().top, 105);
  EXPECT_EQ(picture.ScreenRect().Width(), 63);
  EXPECT_EQ(picture.ScreenRect().Height(), 13);
  picture.Move({300, 40});
  EXPECT_EQ(picture.ScreenRect().left, 285);
  EXPECT_EQ(picture.ScreenRect().top, 25);
  picture.End();
  EXPECT_FALSE(picture.Active());
  EXPECT_EQ(picture.ScreenRect().Width(), 0);
}

class OwnTree : public TreeView {
 public:
  using TreeView::TreeView;
  int own = 0;
  LRESULT Fire(NotifyInfo n) { return NotifyParent(n); }

 protected:
  bool OnReflectedNotify(NotifyInfo& n, LRESULT& result) override {
    if (n.code != NM_DBLCLK) return false;
    ++own;
    result = 7;
    return true;
  }
};

class Parent : public Window {
 public:
  Parent() : Window(nullptr, 0) {}
  int seen = 0;

 protected:
  LRESULT OnNotify(int, const NotifyInfo&) override {
    ++seen;
    return 0;
  }
};

TEST(TreeView, AControlTakesItsOwnNotificationsFirst) {
  Parent parent;
  auto* tree = new OwnTree(&parent, 1026);
  NotifyInfo click;
  click.code = NM_CLICK;
  tree->Fire(click);  // not its own: on to the parent
  const int before = parent.seen;
  EXPECT_EQ(before, 1);
  NotifyInfo dbl;
  dbl.code = NM_DBLCLK;
  EXPECT_EQ(tree->Fire(dbl), 7);
  EXPECT_EQ(tree->own, 1);
  EXPECT_EQ(parent.seen, before);
}

}  // namespace
}  // namespace ui
