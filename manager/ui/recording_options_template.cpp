#include "manager/ui/recording_options_template.h"

#include "manager/ui/recording_options_ids.h"
#include "ui/buttons.h"
#include "ui/text_controls.h"

namespace mgr {

using namespace recopt;
using ui::ControlKind;
using ui::ControlSpec;
using ui::Rect;

namespace {

Rect R(int x, int y, int w, int h) { return Rect::FromXYWH(x, y, w, h); }

void AddOptions(std::vector<ControlSpec>& c) {
  c.push_back({kGroupServer, ControlKind::GroupBox, R(224, 10, 221, 60), "Server Information"});
  c.push_back({kServerLabel, ControlKind::Static, R(235, 30, 75, 14), "Serv Name :"});
  c.push_back({kServerName, ControlKind::Static, R(320, 30, 100, 14), ""});
  c.push_back({kChannelLabel, ControlKind::Static, R(235, 50, 81, 14), "Ch.  Name :"});
  c.push_back({kChannelName, ControlKind::Static, R(320, 50, 114, 15), ""});
  c.push_back({kGroupOptions, ControlKind::GroupBox, R(224, 74, 221, 150), "Recording Option"});
  c.push_back({kFpsLabel, ControlKind::Static, R(235, 97, 103, 14), "Recording Fps:", ui::WS_HIDDEN});
  c.push_back({kFpsEdit, ControlKind::Edit, R(340, 95, 22, 18), "30", ui::ES_NUMBER | ui::WS_HIDDEN});
  c.push_back({kFpsSpin, ControlKind::Spin, R(362, 95, 40, 18), "", ui::WS_HIDDEN});
  c.push_back({kDioCheck, ControlKind::CheckBox, R(235, 125, 151, 14), "Only when DIO Event"});
  c.push_back({kDioEdit, ControlKind::Edit, R(255, 145, 20, 18), "1", ui::ES_NUMBER});
  c.push_back({kDioSpin, ControlKind::Spin, R(277, 145, 40, 18), ""});
  c.push_back({kDioSec, ControlKind::Static, R(322, 148, 32, 14), "sec"});
  c.push_back({kMotionCheck, ControlKind::CheckBox, R(235, 175, 170, 14), "Only when Motion Event"});
  c.push_back({kMotionEdit, ControlKind::Edit, R(255, 195, 20, 18), "1", ui::ES_NUMBER});
  c.push_back({kMotionSpin, ControlKind::Spin, R(277, 195, 40, 18), ""});
  c.push_back({kMotionSec, ControlKind::Static, R(322, 198, 32, 14), "sec"});
  c.push_back({kGroupDrive, ControlKind::GroupBox, R(10, 10, 207, 213), "Disk Drive for Recording"});
  c.push_back({kPieChart, ControlKind::Custom, R(22, 30, 180, 156), ""});
  c.push_back({kDrivePicker, ControlKind::Custom, R(25, 190, 180, 24), ""});
}

void AddSchedule(std::vector<ControlSpec>& c, std::uint32_t hide) {
  c.push_back({kGroupSchedule, ControlKind::GroupBox, R(10, 230, 436, 221), "REC. Schedule Option", hide});
  c.push_back({kRadioRange, ControlKind::Radio, R(45, 250, 119, 12), "Date to Date", ui::WS_GROUP | hide});
  c.push_back({kRadioWeekdays, ControlKind::Radio, R(165, 250, 128, 12), "Day of  Week", hide});
  c.push_back({kWidenButton, ControlKind::Button, R(334, 247, 93, 23), ">>>", hide});
  c.push_back({kGroupStart, ControlKind::GroupBox, R(95, 290, 268, 48), "Start Time", hide});
  c.push_back({kStartDate, ControlKind::DatePicker, R(115, 308, 92, 20), "", hide});
  c.push_back({kStartDash, ControlKind::Static, R(210, 313, 14, 12), "-", hide});
  c.push_back({kStartHour, ControlKind::ComboBox, R(230, 308, 51, 20), "", hide});
  c.push_back({kStartColon, ControlKind::Static, R(280, 313, 14, 12), ":", hide});
  c.push_back({kStartMinute, ControlKind::ComboBox, R(295, 308, 51, 20), "", hide});
  c.push_back({kRangeTilde, ControlKind::Static, R(220, 352, 14, 12), "~", hide});
  c.push_back({kGroupFinish, ControlKind::GroupBox, R(95, 370, 268, 50), "Finish Time", hide});
  c.push_back({kFinishDate, ControlKind::DatePicker, R(115, 388, 92, 20), "", hide});
  c.push_back({kFinishDash, ControlKind::Static, R(210, 391, 14, 12), "-", hide});
  c.push_back({kFinishHour, ControlKind::ComboBox, R(230, 388, 51, 20), "", hide});
  c.push_back({kFinishColon, ControlKind::Static, R(280, 391, 14, 12), ":", hide});
  c.push_back({kFinishMinute, ControlKind::ComboBox, R(295, 388, 51, 20), "", hide});
  static const char* days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  for (int d = 0; d < 7; ++d) {
    const int y = 275 + 25 * d;
    c.push_back({kDayCheck + d, ControlKind::CheckBox, R(20, 275 + 26 * d, 85, 12), days[d], ui::WS_HIDDEN});
    c.push_back({kDayStartHour + d, ControlKind::ComboBox, R(105, y, 51, 20), "", ui::WS_HIDDEN});
    c.push_back({kDayStartHalf + d, ControlKind::ComboBox, R(160, y, 51, 20), "", ui::WS_HIDDEN});
    c.push_back({kDayTilde + d, ControlKind::Static, R(212, y, 14, 12), "~", ui::WS_HIDDEN});
    c.push_back({kDayFinishHour + d, ControlKind::ComboBox, R(230, y, 51, 20), "", ui::WS_HIDDEN});
    c.push_back({kDayFinishHalf + d, ControlKind::ComboBox, R(285, y, 51, 20), "", ui::WS_HIDDEN});
    c.push_back({kDayDuration + d, ControlKind::Static, R(345, y + 5, 82, 12), "", ui::WS_HIDDEN});
  }
}

}  // namespace

ui::DialogTemplate RecordingOptionsTemplate() {
  ui::DialogTemplate t;
  t.caption = "Recording Options";
  t.width = kNarrowWidth;
  t.height = kTallHeight;
  AddOptions(t.controls);
  AddSchedule(t.controls, 0);
  const int sep = 465, buttons = 475;
  t.controls.push_back({kSeparator, ControlKind::Custom, R(6, sep, 438, 2), ""});
  t.controls.push_back({ui::IDOK, ControlKind::Button, R(250, buttons, 77, 23), "OK"});
  t.controls.push_back({ui::IDCANCEL, ControlKind::Button, R(350, buttons, 77, 23), "Cancel"});
  t.controls.push_back({kScheduleList, ControlKind::Custom, R(457, 11, 431, 486), ""});
  return t;
}

}  // namespace mgr
