#pragma once
// The dialogs' pictures by resource number (":/bitmaps/<n>.png", drawn by
// dialog_pictures/make_dialog_pictures.py; zpt_manager_pictures(<target>) adds them).
namespace mgr::pictures {

constexpr int kPasswordIcon = 103;                // 32 x 32
constexpr int kPanelBackground = 116;             // 779 x 177
constexpr int kIndicator = 123;                   // 32 x 32
constexpr int kNoticePicture = 257;               // 48 x 48
constexpr int kOutputOff = 263, kOutputOn = 264;  // 36 x 23
constexpr int kPtzPadBackground = 267;            // 164 x 151

// The panel's layout buttons 1020..1025, 1052, 1050 (index 0..7): normal, hover, pressed, checked.
constexpr int LayoutFace(int index, int state) { return 400 + 10 * index + state; }
// Two- and three-state buttons: normal, pressed (, second).
constexpr int kCaptionSwitch = 500, kMicrophone = 510, kSpeaker = 520;
// Hold buttons' faces: normal, pressed.
constexpr int kArrowUp = 530, kArrowDown = 532, kArrowLeft = 534, kArrowRight = 536, kPlus = 538, kMinus = 540,
              kMenuB = 542, kApply = 544, kSystemSpeaker = 546, kSystemMicrophone = 548;
// The PTZ pad's buttons: close, up, left, right, down, enter (normal, pressed).
constexpr int kPadClose = 560, kPadUp = 562, kPadLeft = 564, kPadRight = 566, kPadDown = 568, kPadEnter = 570;

}  // namespace mgr::pictures
