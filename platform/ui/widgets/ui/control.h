// Base of the standard controls: a Window that hosts one Qt widget filling it. Input
// to the Qt widget passes through the control's message chain first (so hooks and
// handlers see it, and can keep the widget from its default handling with
// SkipDefault()); notifications go to the parent window as WM_COMMAND or WM_NOTIFY.
#pragma once

#include "ui/window.h"

namespace ui {

// WM_COMMAND notification codes (high word of wParam; low word: the id, lParam: the
// control's handle).
constexpr int BN_CLICKED = 0;
constexpr int CBN_SELCHANGE = 1;
constexpr int LBN_SELCHANGE = 1;
constexpr int LBN_DBLCLK = 2;
constexpr int EN_CHANGE = 0x0300;
constexpr int EN_SETFOCUS = 0x0100;
constexpr int EN_KILLFOCUS = 0x0200;

// WM_NOTIFY codes (NotifyInfo::code).
constexpr int NM_CLICK = -2;
constexpr int NM_DBLCLK = -3;
constexpr int NM_RCLICK = -5;
constexpr int LVN_ITEMCHANGED = -101;
constexpr int LVN_COLUMNCLICK = -108;
constexpr int LVN_CHECKTOGGLED = -1900;  // a row's check box was clicked (item: the row)
constexpr int TVN_BEGINDRAG = -401;
constexpr int TVN_SELCHANGED = -402;
constexpr int TVN_ITEMEXPANDED = -406;
constexpr int TVN_DELETEITEM = -403;  // after an item is gone (handle: the old item, subItem unused)
constexpr int UDN_DELTAPOS = -722;
constexpr int DTN_DATETIMECHANGE = -759;
constexpr int TCN_SELCHANGE = -551;

// Slider notices: WM_HSCROLL with the code in the low word of wParam, the position in
// the high word, lParam the slider's handle.
constexpr UINT WM_HSCROLL = 0x0114;
constexpr int TB_THUMBTRACK = 5;
constexpr int TB_ENDTRACK = 8;

class Control : public Window {
 public:
  Control(Window* parent, int id, QWidget* inner);
  QWidget* inner() const { return inner_; }

 protected:
  // A control that handles its own notifications (a reflected WM_NOTIFY) takes them here
  // first; true keeps one from the parent, with the result to return.
  virtual bool OnReflectedNotify(NotifyInfo& /*info*/, LRESULT& /*result*/) { return false; }
  void NotifyCommand(int code);
  LRESULT NotifyParent(NotifyInfo info);
  bool eventFilter(QObject* watched, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  // Input of the hosted widget's own children (list viewports, tree viewports).
  void WatchInput(QWidget* w);

 private:
  QWidget* inner_;
};

}  // namespace ui
