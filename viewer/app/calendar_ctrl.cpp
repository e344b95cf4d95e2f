#include "calendar_ctrl.h"

#include <QApplication>

#include <cstdio>
#include <ctime>

#include "ui/control.h"
#include "ui/cursors.h"
#include "ui/keys.h"
#include "ui/messaging.h"
#include "ui/painter.h"
#include "ui/system_look.h"
#include "viewer_messages.h"

namespace viewer::app {

namespace {
constexpr int kCaptionHeight = 18;  // the fixed look's caption height: the day-name row
constexpr ui::COLORREF kBackground = 0x000000, kGrid = 0x000000, kWeekday = 0xFFFFFF, kSunday = 0x0000FF,
                       kSaturday = 0xFFFFFF, kCell = 0x000000, kOtherCell = 0x000000, kOtherText = 0x828282,
                       kMarkedText = 0x00FFFF, kDayName = 0xC8C8C8, kSelectedIdle = 0x646464, kToday = 0x0000FF;
const char* const kDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

std::string titleOf(const viewer::CCalendarDate& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s %4d", d.MonthName(), d.year());
  return buf;
}

ui::Rect rectOf(const viewer::Box& b) { return {b.left, b.top, b.right, b.bottom}; }
}  // namespace

CCalendarCtrl::CCalendarCtrl(ui::Window* parent, int id)
    : ui::Window(parent, id),
      title_(ui::Font::Create("Arial", 15, 0, ui::FW_BOLD)),
      small_(ui::Font::Create("Arial", 12)),
      day_(ui::Font::Create("Arial", 13)),
      marked_(ui::Font::Create("Arial", 14, 0, ui::FW_BOLD)),
      edit_(new CCalendarEdit(this, this)) {
  setFocusPolicy(Qt::ClickFocus);
}

viewer::CalendarMetrics CCalendarCtrl::metrics() const {
  ui::MemorySurface scratch(1, 1);
  ui::Painter p(scratch);
  p.SetFont(title_);
  viewer::CalendarMetrics m;
  m.titleTextHeight = p.MeasureText("December 2002").cy;
  m.captionHeight = kCaptionHeight;
  m.titleTextWidth = p.MeasureText(titleOf(rules_.date())).cx;
  m.monthNameWidth = p.MeasureText(rules_.date().MonthName()).cx;
  m.yearBoxWidth = p.MeasureText(" 0000").cx;
  return m;
}

viewer::CalendarLayout CCalendarCtrl::layout() const {
  return viewer::layoutCalendar(width(), height(), border_, rules_.date(), metrics());
}

void CCalendarCtrl::notify() {
  if (!rules_.TakeNotification()) return;
  ui::Window* parent = ParentWindow();
  if (!parent) return;
  ui::NotifyInfo n;
  n.from = hwnd();
  n.id = id();
  n.code = viewer::kCalendarSelChange;
  ui::SendMessage(parent->hwnd(), ui::WM_NOTIFY, ui::WPARAM(id()), ui::LPARAM(&n));
}

void CCalendarCtrl::moved(bool accepted) {
  if (!accepted) return;
  notify();
  Invalidate();
}

void CCalendarCtrl::SetDate(std::int64_t localTime) {
  const std::time_t t = std::time_t(localTime);
  std::tm tm{};
  localtime_r(&t, &tm);
  SetDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

void CCalendarCtrl::SetDate(int year, int month, int day) {
  rules_.SetDate(year, month, day);
  notify();
  Invalidate();
}

std::int64_t CCalendarCtrl::GetDate() const {
  std::tm tm{};
  tm.tm_year = rules_.date().year() - 1900;
  tm.tm_mon = rules_.date().month() - 1;
  tm.tm_mday = rules_.date().day();
  tm.tm_isdst = -1;
  return std::int64_t(std::mktime(&tm));
}

void CCalendarCtrl::SetMarkedDays(std::uint32_t mask) {
  rules_.SetMarkedDays(mask);
  Invalidate();
}

bool CCalendarCtrl::SetBorderStyle(int style) {
  if (!viewer::isCalendarBorderStyle(style)) return false;
  border_ = style;
  return true;
}

void CCalendarCtrl::PressKey(unsigned vk, bool control) { moved(rules_.Key(vk, control)); }

void CCalendarCtrl::OnKeyDown(unsigned vk) {
  const bool control = QApplication::keyboardModifiers() & Qt::ControlModifier;
  PressKey(vk, control);
}

void CCalendarCtrl::OnSetFocus() {
  focus_ = true;
  Invalidate(false);
}

void CCalendarCtrl::OnKillFocus() {
  focus_ = false;
  Invalidate(false);
}

void CCalendarCtrl::OnLButtonDown(ui::WPARAM, ui::Point pt) {
  const viewer::CalendarLayout l = layout();
  const viewer::CalendarPart part = l.headerPartAt(pt.x, pt.y);
  if (part == viewer::CalendarPart::Previous || part == viewer::CalendarPart::Next ||
      part == viewer::CalendarPart::Today) {
    pressed_ = part;
    SetCapture();
    Invalidate(false);
    return;
  }
  if (part == viewer::CalendarPart::Year) {
    edit_->Open({3, 9999, viewer::kEditYear}, rules_.date().year(), rectOf(l.year));
    return;
  }
  if (part == viewer::CalendarPart::MonthName) {
    edit_->Open({1, 12, viewer::kEditMonth}, rules_.date().month(), rectOf(l.monthName));
    return;
  }
  SetFocus();
  moved(rules_.Click(l, pt.x, pt.y));
  Invalidate(false);
}

void CCalendarCtrl::OnLButtonUp(ui::WPARAM, ui::Point pt) {
  if (pressed_ == viewer::CalendarPart::None) return;
  const viewer::CalendarPart was = pressed_;
  pressed_ = viewer::CalendarPart::None;
  ReleaseCapture();
  const viewer::CalendarPart under = layout().headerPartAt(pt.x, pt.y);
  if (under == was) {
    if (was == viewer::CalendarPart::Today) moved(rules_.SetToday());
    else PressKey(was == viewer::CalendarPart::Previous ? ui::VK_PRIOR : ui::VK_NEXT, false);
  }
  Invalidate(false);
}

void CCalendarCtrl::OnRButtonDown(ui::WPARAM wp, ui::Point pt) {
  OnLButtonDown(wp, pt);
  OnLButtonUp(wp, pt);
}

void CCalendarCtrl::OnMouseMove(ui::WPARAM, ui::Point pt) {
  const viewer::CalendarLayout l = layout();
  const viewer::CalendarPart part = l.headerPartAt(pt.x, pt.y);
  const bool overText = part == viewer::CalendarPart::Year || part == viewer::CalendarPart::MonthName;
  ui::SetWindowCursor(this, overText ? ui::Cursor::UpArrow : ui::Cursor::Arrow);
  const viewer::CalendarPart button = part == viewer::CalendarPart::Previous || part == viewer::CalendarPart::Next ||
                                              part == viewer::CalendarPart::Today
                                          ? part
                                          : viewer::CalendarPart::None;
  if (button != hot_) {
    hot_ = button;
    if (pressed_ == viewer::CalendarPart::None) {
      if (hot_ != viewer::CalendarPart::None) SetCapture();
      else ReleaseCapture();
    }
    Invalidate(false);
  }
}

ui::LRESULT CCalendarCtrl::OnMessage(ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp) {
  if (msg == WM_CALENDAR_NUMBER) moved(rules_.FromEdit(int(wp), int(lp)));
  return 0;
}

void CCalendarCtrl::OnPaint(ui::Painter& out) {
  ui::MemorySurface mem(std::max(1, width()), std::max(1, height()), kBackground);
  ui::Painter p(mem);
  const viewer::CalendarLayout l = layout();
  const ui::COLORREF hi = ui::GetSysColor(ui::COLOR_BTNHIGHLIGHT), shadow = ui::GetSysColor(ui::COLOR_BTNSHADOW),
                     face = ui::GetSysColor(ui::COLOR_BTNFACE), hiText = ui::GetSysColor(ui::COLOR_HIGHLIGHTTEXT);
  p.FillRect(ClientRect(), kBackground);
  switch (border_) {
    case viewer::kCalendarBorderRaised: p.DrawEdge(ClientRect(), ui::Edge::Raised); break;
    case viewer::kCalendarBorderEtched: p.DrawEdge(ClientRect(), ui::Edge::Etched); break;
    case viewer::kCalendarBorderBump: p.DrawEdge(ClientRect(), ui::Edge::Bump); break;
    case viewer::kCalendarBorderSunken: p.DrawEdge(ClientRect(), ui::Edge::Sunken); break;
    default: break;
  }
  // Title bar: a raised frame, filled inside with the shadow colour.
  const ui::Rect title = rectOf(l.title);
  p.FillRect(title, hi);
  p.FillRect({title.left + 1, title.bottom - 1, title.right, title.bottom}, shadow);
  p.FillRect({title.right - 1, title.top, title.right, title.bottom}, shadow);
  p.FillRect(title.Inflated(-2, -2), shadow);
  p.SetFont(title_);
  p.SetTextColor(hiText);
  p.SetTransparent(true);
  p.DrawText(titleOf(rules_.date()), title, ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE);
  auto button = [&](viewer::CalendarPart part, const viewer::Box& b) {
    ui::Rect r = rectOf(b);
    const bool down = pressed_ == part && hot_ == part;
    if (down) p.DrawEdge(r, ui::Edge::SunkenThin);
    else if (hot_ == part) p.DrawEdge(r, ui::Edge::RaisedThin);
    const int shift = down ? 1 : 0;
    r = r.Offset(shift, shift);
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    if (part == viewer::CalendarPart::Today) {
      p.SetFont(small_);
      p.DrawText("Today", r, ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE);
    } else if (part == viewer::CalendarPart::Previous) {
      p.FillPolygon({{cx - 4, cy}, {cx + 3, cy - 4}, {cx + 3, cy + 4}}, hiText);
    } else {
      p.FillPolygon({{cx + 4, cy}, {cx - 3, cy - 4}, {cx - 3, cy + 4}}, hiText);
    }
  };
  button(viewer::CalendarPart::Previous, l.previous);
  button(viewer::CalendarPart::Next, l.next);
  button(viewer::CalendarPart::Today, l.today);
  // Day names.
  p.SetFont(small_);
  p.SetTextColor(kDayName);
  for (int c = 0; c < 7; ++c) {
    const ui::Rect r{l.columns[c], l.dayNames.top, l.columns[c + 1], l.dayNames.bottom};
    p.DrawEdge(r, ui::Edge::RaisedThin);
    p.DrawText(kDayNames[c], r, ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE | ui::DT_END_ELLIPSIS);
  }
  // Days.
  viewer::CCalendarDate today;
  today.SetToday();
  const std::int64_t todayNumber = today.DayNumber();
  for (int row = 0; row < l.rowCount; ++row) {
    for (int col = 0; col < 7; ++col) {
      const viewer::Box cell = l.cellBox(row, col);
      const ui::Rect inner{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
      const int day = l.dayInShownMonth(row, col);
      p.FillRect(inner, day ? kCell : kOtherCell);
      const std::int64_t number = l.dayNumberOf(row, col);
      if (number == todayNumber) p.FrameRect(inner, kToday);
      const bool selected = row == rules_.selectedRow() && col == rules_.selectedColumn();
      if (selected) p.FillRect(inner.Inflated(-1, -1), focus_ ? face : kSelectedIdle);
      ui::COLORREF colour = kOtherText;
      const ui::Font* font = &day_;
      if (day) {
        colour = col == 0 ? kSunday : col == 6 ? kSaturday : kWeekday;
        if (rules_.IsMarked(day)) colour = kMarkedText, font = &marked_;
      }
      if (selected && focus_) colour = colour ^ 0xFFFFFF;
      // The number of the day in that cell, whichever month it belongs to.
      int text = day;
      if (!day) {
        viewer::CCalendarDate d;
        d.Set(rules_.date().year(), rules_.date().month(), 1);
        d.Add(0, 0, number - l.firstOfMonthDay);
        text = d.day();
      }
      p.SetFont(*font);
      p.SetTextColor(colour);
      p.DrawText(std::to_string(text), {inner.left + 2, inner.top + 1, inner.right, inner.bottom},
                 ui::DT_LEFT | ui::DT_SINGLELINE);
    }
  }
  // Grid lines.
  const int gridTop = l.rows[0], gridBottom = l.rows[std::size_t(l.rowCount)];
  for (int c = 1; c < 7; ++c) p.Line(l.columns[c], gridTop, l.columns[c], gridBottom, kGrid);
  for (int r = 1; r < l.rowCount; ++r) p.Line(l.columns[0], l.rows[r], l.columns[7], l.rows[r], kGrid);
  out.DrawSurface(mem, 0, 0);
}

}  // namespace viewer::app
