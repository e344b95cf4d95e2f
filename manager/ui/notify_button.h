#pragma once
// A standard push button that reports its press to the main window (WM_CTRL_LBUTTONDOWN with the
// control) before it goes down; the reconnect overlay of a view is one.
#include <string>

#include "ui/buttons.h"

namespace mgr {

class CNotifyButton : public ui::PushButton {
 public:
  CNotifyButton(ui::Window* parent, int id, const std::string& text) : ui::PushButton(parent, id, text) {}

 protected:
  void OnLButtonDown(ui::WPARAM keys, ui::Point p) override;
};

}  // namespace mgr
