#pragma once
// Control ids of the recording options dialog (template 129).
namespace mgr::recopt {

constexpr int kGroupServer = 6014, kServerLabel = 6015, kServerName = 6022, kChannelLabel = 6016, kChannelName = 1054;
constexpr int kGroupOptions = 6053, kFpsLabel = 6038, kFpsEdit = 6019, kFpsSpin = 6020;
constexpr int kDioCheck = 6028, kDioEdit = 6021, kDioSpin = 6023, kDioSec = 6052;
constexpr int kMotionCheck = 6029, kMotionEdit = 6024, kMotionSpin = 6025, kMotionSec = 6054;
constexpr int kGroupDrive = 6030, kDrivePicker = 1035, kPieChart = 1001;
constexpr int kGroupSchedule = 6018, kRadioRange = 6039, kRadioWeekdays = 6040, kWidenButton = 6108;
constexpr int kGroupStart = 6031, kStartDate = 6106, kStartHour = 6041, kStartMinute = 6042;
constexpr int kGroupFinish = 6032, kFinishDate = 6107, kFinishHour = 6043, kFinishMinute = 6044;
constexpr int kDayCheck = 6045;       // + d, Monday 0
constexpr int kDayStartHour = 6058;   // + d
constexpr int kDayStartHalf = 6065;   // + d
constexpr int kDayFinishHour = 6072;  // + d
constexpr int kDayFinishHalf = 6079;  // + d
constexpr int kDayTilde = 6086;       // + d
constexpr int kDayDuration = 6096;    // + d
constexpr int kScheduleList = 6094;
constexpr int kSeparator = 6017;
// The range part's small separators, which the template gives no ids.
constexpr int kStartDash = 6200, kStartColon = 6201, kRangeTilde = 6202, kFinishDash = 6203, kFinishColon = 6204;

constexpr int kNarrowWidth = 455, kWideWidth = 905;
constexpr int kTallHeight = 527, kShortHeight = 300;

}  // namespace mgr::recopt
