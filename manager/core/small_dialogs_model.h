#pragma once
// The small dialogs' decisions: the channel pop-up's buttons, the talk channel dialog's cells
// per screen division.
#include <vector>

namespace mgr {

// The channel pop-up of a cell (buttons 1150..1165 "1".."16", "ALL OFF" 1166).
constexpr int kChannelButtonFirst = 1150, kChannelButtonLast = 1165, kAllOffButton = 1166;

class ChannelSelectModel {
 public:
  struct Notice {
    int id;
    int state;
  };
  // Button `id` now shows `checked`: the notices for the main window in order ("ALL OFF" with 0
  // first when another button was checked), and the buttons to uncheck.
  struct Outcome {
    std::vector<Notice> notices;
    int uncheck = 0;  // the previously checked button, 0 none
  };
  Outcome Click(int id, bool checked);
  // "ALL OFF": nothing sent while the quiet flag is set (it is cleared), else one notice with the
  // last button's state.
  std::vector<Notice> AllOff(bool lastButtonChecked);
  void SetQuiet(bool quiet) { quiet_ = quiet; }
  int Label() const { return label_; }
  int LastChecked() const { return last_; }

 private:
  int last_ = 0;
  int label_ = 0;
  bool quiet_ = false;
};

// The talk channel dialog's cells for a screen division (1..7, as the layouts number them:
// 1 screen, 4, 7, 9, 10, 13, 16): x, y, width, height, rows top to bottom, left to right.
struct CellBox {
  int x, y, w, h;
};
std::vector<CellBox> TalkChannelCells(int division);

}  // namespace mgr
