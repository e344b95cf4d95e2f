#include "manager/core/camera_panel_model.h"

#include "manager/core/camera_panel_texts.h"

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

bool BitrateChoiceApplies(int state) { return state == 1 || state == 3; }

ResolutionDecision DecideResolutionChoice(int code, int modelNumber, bool restricted, int state, int frameWidth) {
  if (code < 0 || code >= kResolutionChoices) return ResolutionDecision::Ignore;
  if (restricted || (state != 1 && state != 3)) return ResolutionDecision::Ignore;
  if (frameWidth == ResolutionOfChoice(code).width) return ResolutionDecision::Ignore;
  return ResolutionSupported(modelNumber, code) ? ResolutionDecision::Send : ResolutionDecision::Refuse;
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
