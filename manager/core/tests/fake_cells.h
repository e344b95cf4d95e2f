#pragma once
// A fake viewer cell that writes its take under the writer's lock as the source filter does,
// and a main window that records what the core asked of it, on a clock the test sets.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "manager/core/cam_info.h"
#include "manager/core/recording_cell.h"
#include "manager/core/schedule_time.h"
#include "win/file_rules.h"
#include "win/path.h"

namespace mgr::test {

inline std::string Native(const std::string& windowsPath) {
  std::string out;
  EXPECT_EQ(win::toNativePath(windowsPath, out), win::ERROR_SUCCESS) << windowsPath;
  return out;
}
inline bool Exists(const std::string& windowsPath) { return std::filesystem::exists(Native(windowsPath)); }

// Final recordings (".avi") below a native folder, by file name.
inline std::vector<std::string> FinalTakes(const std::string& nativeRoot) {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto& e : std::filesystem::recursive_directory_iterator(nativeRoot, ec))
    if (e.path().extension() == ".avi") out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}
inline int CountFiles(const std::string& nativeRoot, const std::string& extension) {
  int n = 0;
  std::error_code ec;
  for (auto& e : std::filesystem::recursive_directory_iterator(nativeRoot, ec)) n += e.path().extension() == extension;
  return n;
}

class FakeLiveCell : public LiveCell {
 public:
  explicit FakeLiveCell(int view) : view_(view) {}
  ~FakeLiveCell() override {
    CloseFiles();
    ReleaseLinger();
  }
  int ViewNumber() const override { return view_; }
  int State() const override { return state_; }
  CCamInfo* Camera() const override { return cam_; }
  int ChannelProperty() const override { return channel_ > 0 ? channel_ : 1; }
  bool SuddenSave() const override { return sudden_; }
  void SetSuddenSave(bool on) override { sudden_ = on; }
  void SetEnableDIOEvent(bool on) override { dio_ = on; }
  void SetEnableMotionEvent(bool on) override { motion_ = on; }
  void SetDIOEventPostRecSec(int) override {}
  void SetMotionEventPostRecSec(int) override {}
  void SelectChannel(int c) override { channel_ = c; }
  bool PreviewCapture(const std::string& name) override { return Open(name, kCellPreviewCapture); }
  bool Capture(const std::string& name) override { return Open(name, kCellCapture); }
  bool Preview() override {
    CloseFiles();
    if (!previewOk_) return false;
    state_ = kCellPreview;
    return true;
  }
  bool Stop() override {
    ++stops_;
    if (!stopOk_) return false;
    if (lingerOnStop_ && fd_ >= 0) {  // a filter that lets go of its take a moment later
      lingerFd_ = fd_, lingerIdx_ = idxFd_;
      fd_ = idxFd_ = -1;
    }
    CloseFiles();
    state_ = kCellIdle;
    return true;
  }
  void ReleaseLinger() {
    if (lingerFd_ >= 0) close(lingerFd_);
    if (lingerIdx_ >= 0) close(lingerIdx_);
    lingerFd_ = lingerIdx_ = -1;
  }
  void SetListenAudioVolume(int v) override { volume_ = v; }
  void SetCamera(CCamInfo* cam) override { cam_ = cam; }
  int ReconnectReason() const override { return reason_; }
  void SetReconnectReason(int kind) override { reason_ = kind; }
  void ArmReconnectTimer(bool on) override { timer_ = on; }
  bool PutAddress(const std::string& a, int port, const std::string&) override {
    address_ = a + ":" + std::to_string(port);
    return true;
  }
  bool PutAccount(const std::string&, const std::string&) override { return true; }
  void SetEnableInternalCodec(bool) override {}
  void SetEnableSaveIDX(bool) override {}
  void SetEnableAudio(bool on) override { audio_ = on; }
  void SetCaptionData(int f) override { caption_ = f; }
  int GetMPEG4BitRate() override { return bitrate_; }
  void SetMPEG4BitRate(int v) override { bitrate_ = v, ++bitratePuts_; }
  int FrameWidth() override { return 352; }
  int FrameHeight() override { return 240; }
  bool IsShown() const override { return true; }
  int StateWord() const override { return state_ == kCellIdle || !running_ ? state_ : state_ | 0x8000; }

  bool Open(const std::string& name, int state) {
    if (failCapture_) return false;
    CloseFiles();
    const std::string index = name.substr(0, name.size() - 4) + ".idx";
    if (win::openExclusiveWriter(name, win::CreateMode::CreateAlways, fd_) != 0) return false;
    if (win::openExclusiveWriter(index, win::CreateMode::CreateAlways, idxFd_) != 0) return false;
    const std::string data(takeBytes_, 'v');
    if (write(fd_, data.data(), data.size()) != static_cast<ssize_t>(data.size())) return false;
    state_ = state;
    files_.push_back(name);
    return true;
  }
  void CloseFiles() {
    if (fd_ >= 0) close(fd_);
    if (idxFd_ >= 0) close(idxFd_);
    fd_ = idxFd_ = -1;
  }

  int view_;
  CCamInfo* cam_ = nullptr;
  int state_ = kCellIdle;
  bool sudden_ = false, dio_ = false, motion_ = false, audio_ = false, timer_ = false;
  int channel_ = 0, volume_ = 1, reason_ = 0, caption_ = -1, bitrate_ = 1500, bitratePuts_ = 0, stops_ = 0;
  bool previewOk_ = true, stopOk_ = true, failCapture_ = false, lingerOnStop_ = false, running_ = true;
  std::size_t takeBytes_ = 200000;
  int fd_ = -1, idxFd_ = -1, lingerFd_ = -1, lingerIdx_ = -1;
  std::string address_;
  std::vector<std::string> files_;
};

class FakeWindow : public RecordingHost {
 public:
  std::time_t Now() override { return now; }
  void SetTreeImage(CCamInfo& cam, int c, int image) override { images[{&cam, c}] = image; }
  void ShowMessage(const char* text) override { boxes.push_back(text); }
  void Notice(const std::string& text) override { notices.push_back(text); }
  void DropReservation(int view) override { dropped.push_back(view); }
  void ShowReconnectButton(int view, const std::string& text) override { buttons[view] = text; }
  void HideReconnectButton(int view) override { buttons.erase(view); }
  void ShowDiskFullNotice(const std::string& text) override { diskNotices.push_back(text); }
  void PlayAlert(const char* file) override { sounds.push_back(file); }
  bool PumpMessages() override {
    ++pumps;
    if (onPump) onPump();
    return true;
  }
  std::string ChannelText(CCamInfo& cam, int c) override {
    auto it = texts.find({&cam, c});
    return it == texts.end() ? "CH #" + std::to_string(c + 1) : it->second;
  }
  void SetChannelText(CCamInfo& cam, int c, const std::string& t) override { texts[{&cam, c}] = t; }
  void Trace(int view, const char* event, const std::string& detail) override {
    trace.push_back(std::to_string(view) + " " + event + (detail.empty() ? "" : " " + detail));
  }
  int Image(CCamInfo& cam, int c) const {
    auto it = images.find({&cam, c});
    return it == images.end() ? -1 : it->second;
  }
  int Count(const std::string& prefix) const {
    int n = 0;
    for (auto& t : trace) n += t.rfind(prefix, 0) == 0;
    return n;
  }

  std::time_t now = LocalTime(2012, 4, 12, 10, 0, 0);
  std::map<std::pair<CCamInfo*, int>, int> images;
  std::map<std::pair<CCamInfo*, int>, std::string> texts;
  std::map<int, std::string> buttons;
  std::vector<std::string> boxes, notices, diskNotices, sounds, trace;
  std::vector<int> dropped;
  int pumps = 0;
  std::function<void()> onPump;
};

}  // namespace mgr::test
