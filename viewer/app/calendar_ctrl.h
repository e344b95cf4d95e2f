#pragma once
// The month calendar (window class "CalendarCtrl", control 1004): draws the month with the
// marked days over viewer::CalendarRules, and tells its parent of every new date with a
// WM_NOTIFY of code -749.
#include <cstdint>

#include "calendar_edit.h"
#include "ui/font.h"
#include "ui/window.h"
#include "viewer/core/calendar_layout.h"
#include "viewer/core/calendar_rules.h"

namespace viewer::app {

class CCalendarCtrl : public ui::Window {
 public:
  CCalendarCtrl(ui::Window* parent, int id);

  // The date of a local time value, then selection, notice and repaint.
  void SetDate(std::int64_t localTime);
  void SetDate(int year, int month, int day);
  // Local midnight of the current date.
  std::int64_t GetDate() const;
  const viewer::CCalendarDate& date() const { return rules_.date(); }
  void SetMarkedDays(std::uint32_t mask);
  std::uint32_t markedDays() const { return rules_.markedDays(); }
  bool SetBorderStyle(int style);
  // As a key press would (the driver's --key).
  void PressKey(unsigned vk, bool control);
  viewer::CalendarLayout layout() const;
  CCalendarEdit* edit() const { return edit_; }

 protected:
  void OnEraseBackground(ui::Painter&) override {}
  void OnPaint(ui::Painter& p) override;
  void OnSize(int, int) override { edit_->ShowWindow(false); }
  void OnLButtonDown(ui::WPARAM, ui::Point p) override;
  void OnLButtonUp(ui::WPARAM, ui::Point p) override;
  void OnRButtonDown(ui::WPARAM, ui::Point p) override;
  void OnMouseMove(ui::WPARAM, ui::Point p) override;
  void OnMouseWheel(int delta, ui::WPARAM, ui::Point) override { moved(rules_.Wheel(delta)); }
  void OnKeyDown(unsigned vk) override;
  void OnSetFocus() override;
  void OnKillFocus() override;
  ui::LRESULT OnMessage(ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp) override;

 private:
  void moved(bool accepted);
  void notify();
  viewer::CalendarMetrics metrics() const;

  viewer::CalendarRules rules_;
  int border_ = 0;
  bool focus_ = false;
  viewer::CalendarPart hot_ = viewer::CalendarPart::None;
  viewer::CalendarPart pressed_ = viewer::CalendarPart::None;
  ui::Font title_, small_, day_, marked_;
  CCalendarEdit* edit_;
};

}  // namespace viewer::app
