#pragma once
// The viewer's window messages and control ids.
#include "ui/message.h"

namespace viewer::app {

inline constexpr ui::UINT WM_SCREEN_NOTIFY = ui::WM_USER + 101;
inline constexpr ui::UINT WM_PLAY_TOGGLE = ui::WM_USER + 1;        // a screen menu's "Play"
inline constexpr ui::UINT WM_GRAPH_NOTIFY = ui::WM_USER + 100;     // a screen's graph events
inline constexpr ui::UINT WM_CALENDAR_NUMBER = ui::WM_USER + 101;  // the calendar's edit to the calendar
inline constexpr ui::UINT WM_BITMAP_BUTTON_CLICKED = ui::WM_USER + 1002;
inline constexpr ui::UINT WM_BITMAP_BUTTON_LEAVE = ui::WM_USER + 1003;
inline constexpr ui::UINT WM_EVENTBAR_JUMP = ui::WM_USER + 3500;
inline constexpr ui::UINT WM_POSITION_BAR = ui::WM_USER + 3600;
inline constexpr ui::UINT WM_SLIDER_MOUSE = ui::WM_USER + 5000;
inline constexpr ui::UINT WM_PLAYER_ENDED = ui::WM_APP + 0x210;  // the own player reached the end
inline constexpr ui::UINT WM_INSTANCE_KNOCK = ui::WM_APP + 0x211;

// Main window controls.
inline constexpr int IDC_CALENDAR = 1004;
inline constexpr int IDC_FILELIST = 1005;
inline constexpr int IDC_CLOCK = 1006;
inline constexpr int IDC_REWIND = 1018;
inline constexpr int IDC_PLAY = 1019;
inline constexpr int IDC_TOFIRST = 1020;
inline constexpr int IDC_FORWARD = 1021;
inline constexpr int IDC_TOLAST = 1022;
inline constexpr int IDC_ABOUT = 1024;
inline constexpr int IDC_MINIMIZE = 1025;
inline constexpr int IDC_CLOSE = 1026;
inline constexpr int IDC_FREE_SPACE = 1033;
inline constexpr int IDC_DRIVES = 1034;
inline constexpr int IDC_SINGLE = 1036;
inline constexpr int IDC_MULTI = 1037;
inline constexpr int IDC_CHANNEL1 = 1038;  // .. 1041
inline constexpr int IDC_SELECT_ALL = 1043;
inline constexpr int IDC_SELECTED_LABEL = 1044;
inline constexpr int IDC_SPEED_BAR = 1045;
inline constexpr int IDC_LOGO = 1051;
inline constexpr int IDC_SPEED_LABEL = 1055;
inline constexpr int IDC_EVENT_BAR = 32780;  // .. 32783
inline constexpr int IDC_HOST_FILTER = 32805;
inline constexpr int IDC_CHANNEL_FILTER = 32806;
inline constexpr int IDC_TIME_FILTER = 32807;

// Screen bar and menu.
inline constexpr int IDC_SCREEN_PLAY = 32771;
inline constexpr int IDC_SCREEN_STOP = 32772;
inline constexpr int IDC_SCREEN_SLIDER = 32773;
inline constexpr int IDC_SCREEN_CAPTION = 32809;
inline constexpr int ID_MENU_PLAY = 32792;
inline constexpr int ID_MENU_CLOSE = 32798;
inline constexpr int ID_MENU_DELETE = 32793;
inline constexpr int ID_MENU_SNAPSHOT = 32808;

}  // namespace viewer::app
