#pragma once
// The camera control panel's decisions: its choosers' items, the bit-rate and resolution
// choices of the selected view and the speed sliders' move values (the apply buttons' commands
// are camera_moves.h's ApplyButtonScript, the displays' texts camera_panel_texts.h's).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mgr {

// Chooser items; the face shows the first text until a value is chosen.
extern const std::vector<std::string> kBitrateItems;     // "32K" .. "4.0M", face "128K"
extern const std::vector<std::string> kQualityItems;     // "10" .. "90", face "0"
extern const std::vector<std::string> kResolutionItems;  // "QVGA" .. "1080P", face "1080P"

// The bit-rate choice (11024), the apply buttons: only for a connected view previewing or
// recording (state 1 or 3).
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
