// Push buttons, check boxes, radio buttons and group frames.
#pragma once

#include <QAbstractButton>

#include <memory>
#include <string>

#include "ui/bitmap.h"
#include "ui/control.h"

class QButtonGroup;

namespace ui {

constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;

// Button styles (the Windows values): BS_NOTIFY adds push and release notices,
// BS_OWNERDRAW makes a dialog's button a BitmapButton.
constexpr std::uint32_t BS_OWNERDRAW = 0x000B;
constexpr std::uint32_t BS_NOTIFY = 0x4000;
// A check box drawn as a push button that stays down while checked.
constexpr std::uint32_t BS_PUSHLIKE = 0x1000;

// Extra WM_COMMAND codes of a button that asked for them: the button went down (pressed,
// or the held pointer came back over it) and came up again (released, or the held
// pointer left it). BN_CLICKED still follows a release over the button.
constexpr int BN_PUSHED = 2;
constexpr int BN_UNPUSHED = 3;

// Click -> WM_COMMAND BN_CLICKED to the parent.
class PushButton : public Control {
 public:
  PushButton(Window* parent, int id, const std::string& text);
  std::string Text() const override;
  void Click();  // as a user click
  // BN_PUSHED / BN_UNPUSHED as well as BN_CLICKED.
  void NotifyPushes(bool on) { notifyPushes_ = on; }
  bool IsPushed() const { return button()->isDown(); }

 protected:
  void ApplyText(const std::string& text) override;
  QAbstractButton* button() const { return static_cast<QAbstractButton*>(inner()); }
  PushButton(Window* parent, int id, const std::string& text, QAbstractButton* b);

 private:
  bool notifyPushes_ = false;
};

// An owner-drawn button that shows one picture while up and another while down (the
// class library's bitmap button); a third for the disabled state is optional.
class BitmapButton : public PushButton {
 public:
  BitmapButton(Window* parent, int id, const std::string& text);
  void LoadBitmaps(Bitmap up, Bitmap down, Bitmap disabled = {});
  const Bitmap& Picture() const;  // the one drawn now

 private:
  Bitmap up_, down_, disabled_;
};

class CheckBox : public PushButton {
 public:
  CheckBox(Window* parent, int id, const std::string& text);
  // style BS_PUSHLIKE: a push button that stays down while checked; a click toggles it.
  CheckBox(Window* parent, int id, const std::string& text, std::uint32_t style);
  int GetCheck() const;
  bool IsPushLike() const { return pushLike_; }
  void SetCheck(int state);

 protected:
  CheckBox(Window* parent, int id, const std::string& text, QAbstractButton* b) : PushButton(parent, id, text, b) {}

 private:
  bool pushLike_ = false;
};

// Radio buttons form a group with the leader given at construction (none: a new
// group); checking one clears the others.
class RadioButton : public CheckBox {
 public:
  RadioButton(Window* parent, int id, const std::string& text, RadioButton* groupLeader = nullptr);
  ~RadioButton() override;

 private:
  std::shared_ptr<QButtonGroup> group_;
};

class GroupBox : public Control {
 public:
  GroupBox(Window* parent, int id, const std::string& text);

 protected:
  void ApplyText(const std::string& text) override;
};

}  // namespace ui
