#include "manager/core/camera_panel_model.h"

namespace mgr {

const std::vector<std::string> kBitrateItems = {"32K",  "64K",  "128K", "256K", "384K", "500K",
                                                "750K", "1.0M", "1.5M", "2.0M", "4.0M"};
const std::vector<std::string> kQualityItems = {"10", "20", "30", "40", "50", "60", "70", "80", "90"};
const std::vector<std::string> kResolutionItems = {"QVGA", "CIF", "VGA", "4CIF", "D1", "720P", "1080P"};

namespace {

constexpr std::uint32_t Pack(int pan, int tilt, int zoom) {
  return (static_cast<std::uint32_t>(pan) & 0xFF) | ((static_cast<std::uint32_t>(tilt) & 0xFF) << 8) |
         ((static_cast<std::uint32_t>(zoom) & 0xFF) << 16);
}
constexpr std::uint32_t Single(int v) {
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(v & 0xFF)));
}

}  // namespace

std::vector<CamCtlCommand> ApplyCamCtlCommands(int button, int state, int modelNumber, int combo1094, int combo1095,
                                               int combo1096) {
  if (state != 1 && state != 3) return {};
  int control = 0, selection = 0;
  bool modelStep = true;
  switch (button) {
    case 1097: control = 0x1021, selection = combo1094; break;
    case 1098: control = 0x1031, selection = combo1095; break;
    case 1099: control = 0x1061, selection = combo1096; break;
    case 1102: control = 0x1020, selection = combo1094, modelStep = false; break;
    default: return {};
  }
  if (selection < 0) selection = 0;
  std::vector<CamCtlCommand> out;
  if (modelStep && modelNumber == 5) out.push_back({0x4004, 0, 0, 0});
  out.push_back({control, selection + 1, 1, out.empty() ? 0 : 400});
  return out;
}

bool BitrateChoiceApplies(int state) { return state == 1 || state == 3; }

ResolutionDecision DecideResolutionChoice(int code, int modelNumber, bool restricted, int state, int frameWidth) {
  if (code < 0 || code >= static_cast<int>(kResolutionSizes.size())) return ResolutionDecision::Ignore;
  if (restricted || (state != 1 && state != 3)) return ResolutionDecision::Ignore;
  if (frameWidth == kResolutionSizes[static_cast<std::size_t>(code)].width) return ResolutionDecision::Ignore;
  int limit = 4;
  if (modelNumber == 12 || modelNumber == 13) limit = 6;
  else if (modelNumber == 9 || modelNumber == 10 || modelNumber == 11 || modelNumber == 14) limit = 5;
  return code > limit ? ResolutionDecision::Refuse : ResolutionDecision::Send;
}

std::vector<ButtonMove> SliderMoves(int sliderId, int b) {
  switch (sliderId) {
    case 1080: return {{1044, Pack(-b, 0, 0)}, {1045, Pack(b, 0, 0)}, {1046, Pack(0, -b, 0)}, {1043, Pack(0, b, 0)}};
    case 1081: return {{1051, Single(-b)}, {1049, Single(b)}};
    case 1082: return {{1042, Pack(0, 0, -b)}, {1041, Pack(0, 0, b)}};
    default: return {};
  }
}

}  // namespace mgr
