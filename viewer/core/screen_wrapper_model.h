#pragma once
// The four playback screens of the main window without their windows: the selected index (0..3
// one screen, 4 all, -1 before the first layout), the 2 x 2 and single views, where each screen
// and each selection line goes, who is muted, and the operations on the selected screen or on
// all of them (the group forms, only for index 4).
#include <array>
#include <string>

#include "box.h"
#include "screen_model.h"

namespace viewer {

struct ScreenPlace {
  Box rect;
  bool visible = false;
  bool large = false;     // the large bar: one screen fills the area
  bool barShown = false;  // the bar's controls are shown
};

struct SelectionLine {
  Box rect;
  bool visible = false;
  bool green = false;  // the selected cell's frame; black otherwise
};

class ScreenWrapperModel {
 public:
  explicit ScreenWrapperModel(std::array<ScreenModel*, 4> screens) : screens_(screens) {}

  int selected() const { return selected_; }
  bool multiView() const { return multi_; }
  ScreenModel& screen(int i) { return *screens_[std::size_t(i)]; }
  const ScreenModel& screen(int i) const { return *screens_[std::size_t(i)]; }

  // The 2 x 2 view: every screen in its cell with the small bar; index -1 becomes 0.
  void MultiView();
  // Screen k fills the area; false when k is the index already shown in single view.
  bool SingleView(int k);
  // 0..4 accepted (the selection frame and the muting follow in multi view); false otherwise.
  bool Select(int index);
  // Sets the index without the frame or the sound following (the tree's search for a screen).
  void SetIndexQuietly(int index) {
    if (index >= 0 && index <= 4) selected_ = index;
  }

  const ScreenPlace& place(int i) const { return places_[std::size_t(i)]; }
  // Four lines per cell (left, top, right, bottom).
  const SelectionLine& line(int cell, int side) const { return lines_[std::size_t(cell)][std::size_t(side)]; }
  // Draws the frame for the selected index (hidden for 4, or when asked) and sets the sound:
  // the selected screen keeps its volume, the others are muted; for all, screen 0 stays as it is.
  void DrawSelection(bool hide = false);

  // Operations on the selected screen (index 0..3); 0 and a debug line otherwise.
  int OpenMediaFile(const std::string& path);
  int Play();
  int Pause();
  int Stop();
  int Forward();
  int Rewind();
  int ToLast();
  int SetRate(double rate);  // only while that screen plays or pauses
  int MoveFrame(double fraction);
  int Close();
  int SnapShot(const std::string& folder, std::string* written = nullptr);

  // The group forms: only for index 4.
  int StopAll();
  int PlayAll();
  int PauseAll();
  int ForwardAll();
  int RewindAll();
  int ToLastAll();
  int SetRateAll(double rate);  // any index

  int selectedState() const;
  int combinedState() const;  // the four states OR-ed
  std::string recordingPath(int index = -1) const;
  int screenHolding(const std::string& path) const;  // -1 for none
  // Whether the selected screen's recording comes from the same address and channel as path.
  bool SameChannel(const std::string& path) const;

 private:
  std::array<ScreenModel*, 4> screens_;
  std::array<ScreenPlace, 4> places_{};
  std::array<std::array<SelectionLine, 4>, 4> lines_{};
  int selected_ = -1;
  bool multi_ = false;
};

}  // namespace viewer
