#pragma once
// The camera control panel's decisions: its choosers' items, the four apply buttons' camera
// commands, the bit-rate and resolution choices of the selected view and the speed sliders'
// move values.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mgr {

// Chooser items; the face shows the first text until a value is chosen.
extern const std::vector<std::string> kBitrateItems;     // "32K" .. "4.0M", face "128K"
extern const std::vector<std::string> kQualityItems;     // "10" .. "90", face "0"
extern const std::vector<std::string> kResolutionItems;  // "QVGA" .. "1080P", face "1080P"

struct ResolutionChoiceSize {
  int width, height;
};
// The resolution choices 0..6.
constexpr std::array<ResolutionChoiceSize, 7> kResolutionSizes = {
    {{320, 240}, {352, 240}, {640, 480}, {704, 480}, {720, 480}, {1280, 720}, {1920, 1080}}};

// One camera command of an apply button: PutCamCtlEx(1, control, value, size).
struct CamCtlCommand {
  int control = 0;
  int value = 0;
  int size = 0;
  int delayBeforeMs = 0;  // waited (on a timer) after the command before it
};

// The apply buttons 1097, 1098, 1099 and 1102 (ApplyCamCtl1021/1031/1061/1020) for the focused
// view's state and its camera's model number, with the selections of combos 1094, 1095, 1096.
// Nothing unless the view previews or records (state 1 or 3); model 5 first 0x4004 then, 400 ms
// later, the command (not for 1102).
std::vector<CamCtlCommand> ApplyCamCtlCommands(int button, int state, int modelNumber, int combo1094, int combo1095,
                                               int combo1096);

// The bit-rate choice (11024) for the selected view: sent only to a connected view previewing
// or recording.
bool BitrateChoiceApplies(int state);

enum class ResolutionDecision { Ignore, Refuse, Send };
// The resolution choice (11025) for the selected view: ignored for a restricted login, another
// state than 1 or 3, a view already that wide or a code outside 0..6; refused (text 151) by the
// model's limits (12 and 13 take all, 9, 10, 11, 14 up to 5, the others up to 4).
ResolutionDecision DecideResolutionChoice(int code, int modelNumber, bool restricted, int state, int frameWidth);

// A speed slider's move values for its buttons (slider 1080 pan/tilt, 1081 focus, 1082 zoom):
// the packed value per button id.
struct ButtonMove {
  int id;
  std::uint32_t value;
};
std::vector<ButtonMove> SliderMoves(int sliderId, int speed);

}  // namespace mgr
