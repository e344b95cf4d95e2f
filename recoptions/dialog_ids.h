#pragma once
// Control and pane ids of the library's recording options dialog (dialog 6000).
namespace recopt {

constexpr int kDialogId = 6000;
constexpr int kDrivePaneId = 6001, kManualPaneId = 6002, kSchedulePaneId = 6013;
constexpr int kOptionPaneModes03 = 6011, kOptionPaneMode1 = 6012, kOptionPaneModes24 = 6015;
constexpr int kOverviewList = 6094, kSeparator = 6017;

// Drive pane.
constexpr int kDriveGroup = 6003, kPie = 1001, kPicker = 1035;
// Option pane.
constexpr int kCameraGroup = 6100, kCameraLabel = 6101, kCameraName = 6102, kChannelLabel = 6103, kChannelName = 6104;
constexpr int kOptionGroup = 6105, kFpsLabel = 6106, kFpsEdit = 6107, kFpsSpin = 6108;
constexpr int kDioCheck = 6109, kDioEdit = 6110, kDioSpin = 6111, kDioSec = 6112;
constexpr int kMotionCheck = 6113, kMotionEdit = 6114, kMotionSpin = 6115, kMotionSec = 6116;
// Manual pane.
constexpr int kManualRadio = 6201, kScheduledRadio = 6202, kManualStartLabel = 6203, kManualFinishLabel = 6204;
constexpr int kManualStartHour = 6205, kManualStartMinute = 6206, kManualFinishHour = 6207, kManualFinishMinute = 6208;
constexpr int kManualDrivePane = 6209;
// Schedule pane.
constexpr int kScheduleGroup = 6300, kRangeRadio = 6301, kWeekdayRadio = 6302, kWidenButton = 6303;
constexpr int kStartGroup = 6304, kStartDate = 6305, kStartHour = 6306, kStartMinute = 6307;
constexpr int kFinishGroup = 6308, kFinishDate = 6309, kFinishHour = 6310, kFinishMinute = 6311;
constexpr int kDayCheck = 6320, kDayStartHour = 6330, kDayStartHalf = 6340, kDayFinishHour = 6350,
              kDayFinishHalf = 6360, kDayDuring = 6370, kDayTilde = 6380;  // + d, Monday 0

}  // namespace recopt
