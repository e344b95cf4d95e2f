#include "manager/core/small_dialogs_model.h"

namespace mgr {

ChannelSelectModel::Outcome ChannelSelectModel::Click(int id, bool checked) {
  Outcome out;
  if (id < kChannelButtonFirst || id > kChannelButtonLast) return out;
  if (last_ != 0 && last_ != id) {
    out.uncheck = last_;
    out.notices.push_back({kAllOffButton, 0});
  }
  out.notices.push_back({id, checked ? 1 : 0});
  last_ = id;
  label_ = checked ? id - (kChannelButtonFirst - 1) : 0;
  return out;
}

std::vector<ChannelSelectModel::Notice> ChannelSelectModel::AllOff(bool lastButtonChecked) {
  if (quiet_) {
    quiet_ = false;
    return {};
  }
  label_ = 0;
  return {{kAllOffButton, lastButtonChecked ? 1 : 0}};
}

namespace {

// A block of four cells 35 x 25: left to right, then the next row.
void Quad(std::vector<CellBox>& out, int x0, int x1, int y0, int y1) {
  for (int y : {y0, y1})
    for (int x : {x0, x1}) out.push_back({x, y, 35, 25});
}

}  // namespace

std::vector<CellBox> TalkChannelCells(int division) {
  std::vector<CellBox> out;
  switch (division) {
    case 1: out = {{25, 60, 140, 100}}; break;
    case 2:
      for (int y : {60, 110})
        for (int x : {25, 95}) out.push_back({x, y, 70, 50});
      break;
    case 3:
      out = {{25, 60, 70, 50}, {95, 60, 70, 50}, {25, 110, 70, 50}};
      Quad(out, 95, 130, 110, 135);
      break;
    case 4:
      for (int y : {60, 93, 126})
        for (int x : {25, 71, 117}) out.push_back({x, y, 46, 33});
      break;
    case 5:
      out = {{25, 60, 70, 50}, {95, 60, 70, 50}};
      Quad(out, 25, 60, 110, 135);
      Quad(out, 95, 130, 110, 135);
      break;
    case 6:
      out = {{25, 60, 70, 50}};
      Quad(out, 95, 130, 60, 85);
      Quad(out, 25, 60, 110, 135);
      Quad(out, 95, 130, 110, 135);
      break;
    case 7:
      for (int y : {60, 85, 110, 135})
        for (int x : {25, 60, 95, 130}) out.push_back({x, y, 35, 25});
      break;
    default: break;
  }
  return out;
}

}  // namespace mgr
