#include "manager/core/camera_moves.h"

#include <cstdio>

namespace mgr {
namespace {

constexpr int kMove = 0x2002;   // pan, tilt and zoom speeds (3 bytes)
constexpr int kFocus = 0x2001;  // one signed value
constexpr int kPelcoId = 0x7001;
constexpr int kPelcoSize = 7;
constexpr int kPauseMs = 400;
const char* const kPelcoStop = "FF010000000001";

// Models whose movement is not the numeric kind (their own serial dialects).
bool SerialDialect(int model) { return model == 2 || model == 4; }

// The text commands of models 2 and 4 (the same texts, two control ids).
const char* BoxText(int id) {
  switch (id) {
    case 6112: return "A0A0020000AF";
    case 6113: return "A0A0040000AF";
    case 6114: return "A0A0050000AF";
    case 6115: return "A0A0030000AF";
    case 6116: return "A0A0010000AF";
    default: return nullptr;
  }
}

std::string PelcoOf(int id) {
  switch (id) {
    case 6112: return PelcoFrame(0x00, 0x08, 0x00, 0x00);  // up
    case 6113: return PelcoFrame(0x00, 0x04, 0x00, 0x00);  // left
    case 6114: return PelcoFrame(0x00, 0x02, 0x00, 0x00);  // right
    case 6115: return PelcoFrame(0x00, 0x10, 0x00, 0x00);  // down
    case 6116: return PelcoFrame(0x00, 0x03, 0x00, 0x5F);  // set preset 95
    default: return {};
  }
}

CamCtlCall PadCall() {
  CamCtlCall c;
  c.kind = CamCtlCall::PtzPad;
  return c;
}

bool IsMoveId(int id) { return id >= 6112 && id <= 6115; }

}  // namespace

CamCtlCall NumericCall(int id, std::uint32_t value, int size, int pauseMs) {
  CamCtlCall c;
  c.kind = CamCtlCall::Numeric;
  c.id = id;
  c.value = value;
  c.size = size;
  c.pauseMs = pauseMs;
  return c;
}

CamCtlCall HexCall(int id, std::string hex, int size, int pauseMs) {
  CamCtlCall c;
  c.kind = CamCtlCall::Hex;
  c.id = id;
  c.hex = std::move(hex);
  c.size = size;
  c.pauseMs = pauseMs;
  return c;
}

std::string PelcoFrame(int command1, int command2, int data1, int data2) {
  const int sum = (1 + command1 + command2 + data1 + data2) & 0xFF;
  char text[16];
  std::snprintf(text, sizeof text, "FF01%02X%02X%02X%02X%02X", command1 & 0xFF, command2 & 0xFF, data1 & 0xFF,
                data2 & 0xFF, sum);
  return text;
}

CamCtlScript PanelButtonScript(int id, int model, bool press, std::uint32_t value, bool* zoomMenu) {
  if (zoomMenu) *zoomMenu = false;
  const std::uint32_t v = press ? value : 0;
  switch (id) {
    case 1041:
    case 1042:
      if (model == 1 || model == 3) {
        if (!press) return {HexCall(kPelcoId, kPelcoStop, kPelcoSize)};
        return {HexCall(kPelcoId, id == 1041 ? PelcoFrame(0, 0x20, 0, 0) : PelcoFrame(0, 0x40, 0, 0), kPelcoSize)};
      }
      if (model == 2 && !press && zoomMenu) *zoomMenu = true;
      if (SerialDialect(model)) return {};
      return {NumericCall(kMove, v, 3)};
    case 1043:
    case 1044:
    case 1045:
    case 1046:
      if (SerialDialect(model)) return {};
      return {NumericCall(kMove, v, 3)};
    case 1049:
    case 1051:
      if (SerialDialect(model)) return {};
      return {NumericCall(kFocus, v, 1)};
    case 1048:
      if (press) return {};
      if (model == 5) return {NumericCall(0x4004, 0, 0), NumericCall(0x4003, 0, 0, kPauseMs)};
      return {NumericCall(0x4003, 0, 0)};
    case 1055:
      if (press) return {};
      return {NumericCall(0x4004, 0, 0)};
    default: return {};
  }
}

CamCtlScript MenuCommandScript(int command) {
  switch (command) {
    case 32773: return {NumericCall(0x1016, 1, 1)};
    case 32774: return {NumericCall(0x1017, 1, 1)};
    case 32785: return {NumericCall(0x1014, 1, 1)};
    case 32786: return {NumericCall(0x1015, 1, 1)};
    case 32789: return {NumericCall(0x4001, 1, 1)};
    case 32790: return {NumericCall(0x4002, 1, 1)};
    case 32791: return {NumericCall(0x4001, 2, 1)};
    case 32792: return {NumericCall(0x4002, 2, 1)};
    case 32793:
    case 32794:
    case 32795:
    case 32796: return {NumericCall(0x1021, static_cast<std::uint32_t>(command - 32792), 1)};
    default: return {};
  }
}

CamCtlScript ZoomCommandScript(int command) {
  if (command < kZoomCommandFirst || command > kZoomCommandLast) return {};
  const int n = command - kZoomCommandFirst + 1;  // x1 .. x8
  char text[16];
  std::snprintf(text, sizeof text, "A01402%02X00AF", n == 1 ? 0 : n * 10);
  return {HexCall(kPelcoId, text, 6)};
}

CamCtlScript PtzMoveScript(int id, int model, bool release, std::uint32_t value) {
  if (model < 1 || model > 6) return {};
  if (model == 2 || model == 4) {
    if (!release) return {};
    const int control = model == 2 ? 0x7001 : 0x7000;
    if (id == 1100)
      return {HexCall(control, "A000000000AF", 6), HexCall(control, "A0A0010000AF", 6, kPauseMs), PadCall(),
              HexCall(control, "A001000000AF", 6)};
    if (const char* text = BoxText(id)) return {HexCall(control, text, 6)};
    return {};
  }
  if (model == 5 || model == 6) {
    if (IsMoveId(id)) return {NumericCall(kMove, release ? 0 : value, 3)};
    if (id == 6116) return {NumericCall(kFocus, release ? 0 : value, 1)};
    if (id == 1100 && release) {
      CamCtlScript s;
      if (model == 5) s.push_back(NumericCall(0x4004, 0, 0));
      s.push_back(NumericCall(0x1020, 95, 1, model == 5 ? kPauseMs : 0));
      s.push_back(PadCall());
      return s;
    }
    return {};
  }
  // Models 1 and 3: Pelco-D on release, each move stopped 400 ms later.
  if (!release) return {};
  if (id == 1100)
    return {HexCall(kPelcoId, PelcoOf(6116), kPelcoSize), HexCall(kPelcoId, kPelcoStop, kPelcoSize, kPauseMs),
            PadCall()};
  const std::string frame = PelcoOf(id);
  if (frame.empty()) return {};
  return {HexCall(kPelcoId, frame, kPelcoSize), HexCall(kPelcoId, kPelcoStop, kPelcoSize, kPauseMs)};
}

int ApplyButtonCombo(int id) {
  switch (id) {
    case 1097:
    case 1102: return 1094;
    case 1098: return 1095;
    case 1099: return 1096;
    default: return 0;
  }
}

CamCtlScript ApplyButtonScript(int id, int model, int selection) {
  int control = 0;
  switch (id) {
    case 1097: control = 0x1021; break;
    case 1098: control = 0x1031; break;
    case 1099: control = 0x1061; break;
    case 1102: control = 0x1020; break;
    default: return {};
  }
  const auto value = static_cast<std::uint32_t>(selection + 1);
  if (model == 5 && id != 1102) return {NumericCall(0x4004, 0, 0), NumericCall(control, value, 1, kPauseMs)};
  return {NumericCall(control, value, 1)};
}

}  // namespace mgr
