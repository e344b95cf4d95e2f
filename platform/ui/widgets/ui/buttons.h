// Push buttons, check boxes, radio buttons and group frames.
#pragma once

#include <QAbstractButton>

#include <memory>
#include <string>

#include "ui/control.h"

class QButtonGroup;

namespace ui {

constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;

// Click -> WM_COMMAND BN_CLICKED to the parent.
class PushButton : public Control {
 public:
  PushButton(Window* parent, int id, const std::string& text);
  std::string Text() const override;
  void Click();  // as a user click

 protected:
  void ApplyText(const std::string& text) override;
  QAbstractButton* button() const { return static_cast<QAbstractButton*>(inner()); }
  PushButton(Window* parent, int id, const std::string& text, QAbstractButton* b);
};

class CheckBox : public PushButton {
 public:
  CheckBox(Window* parent, int id, const std::string& text);
  int GetCheck() const;
  void SetCheck(int state);

 protected:
  CheckBox(Window* parent, int id, const std::string& text, QAbstractButton* b) : PushButton(parent, id, text, b) {}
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
