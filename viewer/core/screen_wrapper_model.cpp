#include "screen_wrapper_model.h"

#include "debug_line.h"
#include "recording_name.h"
#include "wrapper_layout.h"

namespace viewer {

void ScreenWrapperModel::MultiView() {
  if (selected_ < 0) selected_ = 0;
  for (int i = 0; i < 4; ++i) places_[std::size_t(i)] = {cellOf(i), true, false, true};
  multi_ = true;
  for (int i = 0; i < 4; ++i) screen(i).SetLayout(cellOf(i).width(), cellOf(i).height(), false);
  DrawSelection();
}

bool ScreenWrapperModel::SingleView(int k) {
  if (k < 0 || k > 3) return false;
  if (!multi_ && k == selected_) return false;
  DrawSelection(true);
  const int before = selected_;
  if (multi_) {
    for (int i = 0; i < 4; ++i) places_[std::size_t(i)] = {cellOf(i), false, false, false};
  } else if (before >= 0 && before <= 3) {
    places_[std::size_t(before)] = {cellOf(before), false, false, false};
  }
  places_[std::size_t(k)] = {kScreenArea, true, true, true};
  screen(k).SetLayout(kScreenArea.width(), kScreenArea.height(), true);
  multi_ = false;
  selected_ = k;
  return true;
}

bool ScreenWrapperModel::Select(int index) {
  if (index < 0 || index > 4) return false;
  selected_ = index;
  if (multi_) DrawSelection();
  return true;
}

void ScreenWrapperModel::DrawSelection(bool hide) {
  const int index = selected_;
  const bool show = multi_ && !hide && index >= 0 && index <= 3;
  for (int cell = 0; cell < 4; ++cell) {
    const auto boxes = selectionLinesOf(cell);
    for (int side = 0; side < 4; ++side)
      lines_[std::size_t(cell)][std::size_t(side)] = {boxes[std::size_t(side)], show, show && cell == index};
  }
  // The sound follows the selection: one screen heard at a time.
  if (index >= 0 && index <= 3) {
    for (int i = 0; i < 4; ++i) {
      if (!screen(i).hasRecording()) continue;
      if (i == index) screen(i).Restore();
      else screen(i).Mute();
    }
  } else if (index == 4) {
    for (int i = 1; i < 4; ++i)
      if (screen(i).hasRecording()) screen(i).Mute();
  }
}

namespace {
constexpr const char* kBadScreen = "스크린 ID가 잘못되었습니다.";
}

#define ZPT_SELECTED_OR(fail)                   \
  if (selected_ < 0 || selected_ > 3) {         \
    debugLine("CScreenWrapper %s", kBadScreen); \
    return fail;                                \
  }

int ScreenWrapperModel::OpenMediaFile(const std::string& path) {
  if (selected_ < 0 || selected_ > 3) {
    debugLine("CScreenWrapper::OpenMediaFile %s", kBadScreen);
    return 0;
  }
  if (path.empty()) {
    debugLine("CScreenWrapper::OpenMediaFile 파일명이 잘못되어 있습니다.");
    return 0;
  }
  return screen(selected_).SetMediaFile(path);
}

int ScreenWrapperModel::Play() {
  ZPT_SELECTED_OR(0);
  return screen(selected_).Play();
}
int ScreenWrapperModel::Pause() {
  ZPT_SELECTED_OR(0);
  return screen(selected_).Pause();
}
int ScreenWrapperModel::Stop() {
  ZPT_SELECTED_OR(0);
  return screen(selected_).Stop();
}
int ScreenWrapperModel::Forward() {
  ZPT_SELECTED_OR(0);
  return screen(selected_).Forward();
}
int ScreenWrapperModel::Rewind() {
  ZPT_SELECTED_OR(0);
  return screen(selected_).Rewind();
}
int ScreenWrapperModel::ToLast() {
  ZPT_SELECTED_OR(0);
  return screen(selected_).ToLast();
}
int ScreenWrapperModel::SetRate(double rate) {
  ZPT_SELECTED_OR(0);
  ScreenModel& s = screen(selected_);
  if (s.state() != MODE_PLAY && s.state() != MODE_PAUSE) return 0;
  return s.SetRate(rate);
}
int ScreenWrapperModel::MoveFrame(double fraction) {
  ZPT_SELECTED_OR(0);
  return screen(selected_).MoveFrame(fraction);
}
int ScreenWrapperModel::Close() {
  ZPT_SELECTED_OR(0);
  screen(selected_).Close();
  return 1;
}
int ScreenWrapperModel::SnapShot(const std::string& folder, std::string* written) {
  if (selected_ < 0 || selected_ > 3) return 0;
  return screen(selected_).DoSnapShot(folder, written);
}
#undef ZPT_SELECTED_OR

int ScreenWrapperModel::StopAll() {
  if (selected_ != 4) return 0;
  for (int i = 0; i < 4; ++i)
    if (screen(i).state() == MODE_PLAY || screen(i).state() == MODE_PAUSE) screen(i).Stop();
  return 1;
}
int ScreenWrapperModel::PlayAll() {
  if (selected_ != 4) return 0;
  for (int i = 0; i < 4; ++i)
    if (screen(i).hasRecording() && screen(i).state() != MODE_PLAY) screen(i).Play();
  return 1;
}
int ScreenWrapperModel::PauseAll() {
  if (selected_ != 4) return 0;
  for (int i = 0; i < 4; ++i)
    if (screen(i).hasRecording() && !screen(i).Pause()) return 0;
  return 1;
}
int ScreenWrapperModel::ForwardAll() {
  if (selected_ != 4) return 0;
  for (int i = 0; i < 4; ++i)
    if (screen(i).hasRecording() && !screen(i).Forward()) return 0;
  return 1;
}
int ScreenWrapperModel::RewindAll() {
  if (selected_ != 4) return 0;
  for (int i = 0; i < 4; ++i)
    if (screen(i).hasRecording() && !screen(i).Rewind()) return 0;
  return 1;
}
int ScreenWrapperModel::ToLastAll() {
  if (selected_ != 4) return 0;
  for (int i = 0; i < 4; ++i)
    if (screen(i).hasRecording()) screen(i).ToLast();
  return 1;
}
int ScreenWrapperModel::SetRateAll(double rate) {
  for (int i = 0; i < 4; ++i)
    if (screen(i).hasRecording() && !screen(i).SetRate(rate)) return 0;
  return 1;
}

int ScreenWrapperModel::selectedState() const {
  if (selected_ == 4) return combinedState();
  return selected_ >= 0 && selected_ <= 3 ? screen(selected_).state() : 0;
}

int ScreenWrapperModel::combinedState() const {
  int s = 0;
  for (int i = 0; i < 4; ++i) s |= screen(i).state();
  return s;
}

std::string ScreenWrapperModel::recordingPath(int index) const {
  if (index == -1) index = selected_;
  return index >= 0 && index <= 3 ? screen(index).path() : std::string();
}

int ScreenWrapperModel::screenHolding(const std::string& path) const {
  for (int i = 0; i < 4; ++i)
    if (!path.empty() && screen(i).path() == path) return i;
  return -1;
}

bool ScreenWrapperModel::SameChannel(const std::string& path) const {
  if (selected_ < 0 || selected_ > 3 || !screen(selected_).hasRecording()) return false;
  return sameChannel(path, screen(selected_).path());
}

}  // namespace viewer
