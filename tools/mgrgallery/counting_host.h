#pragma once
// The dialog pages' host: the main window's own DialogHost, passed through, counting the space
// keeper's restarts (the settings and save-folder dialogs restart it) for the printed lines.
#include "manager/core/dialog_host.h"

namespace gallery {

class CountingHost : public mgr::DialogHost {
 public:
  explicit CountingHost(mgr::DialogHost& inner) : inner_(inner) {}
  int KeeperStarts() const { return keeperStarts_; }

  mgr::ManagerSettings& Settings() override { return inner_.Settings(); }
  bool SaveSettings() override { return inner_.SaveSettings(); }
  std::string ProgramFolder() const override { return inner_.ProgramFolder(); }
  bool AudioPresent() const override { return inner_.AudioPresent(); }
  mgr::LiveCell* ViewCell(int view) override { return inner_.ViewCell(view); }
  int FocusedView() const override { return inner_.FocusedView(); }
  bool PutCamCtlEx(int view, int channel, int control, int value, int size) override {
    return inner_.PutCamCtlEx(view, channel, control, value, size);
  }
  bool PutFrameResolution(int view, int height, int width) override {
    return inner_.PutFrameResolution(view, height, width);
  }
  void ShowBitrate(int view, int value) override { inner_.ShowBitrate(view, value); }
  void ShowResolution(int view, int width, int height) override { inner_.ShowResolution(view, width, height); }
  int StopSpaceMgr(bool terminate) override { return inner_.StopSpaceMgr(terminate); }
  void StartSpaceMgr() override {
    ++keeperStarts_;
    inner_.StartSpaceMgr();
  }
  bool ChangeSaveFolder(const std::string& name, std::string* why) override {
    return inner_.ChangeSaveFolder(name, why);
  }
  mgr::SerialBridge& SerialPort() override { return inner_.SerialPort(); }
  mgr::SerialChoice& SerialOptions() override { return inner_.SerialOptions(); }
  void ToggleTalkChannel(int view) override { inner_.ToggleTalkChannel(view); }
  int RunPleaseWait() override { return inner_.RunPleaseWait(); }
  void After(int ms, std::function<void()> fn) override { inner_.After(ms, std::move(fn)); }
  int ShowBox(const std::string& text, const std::string& caption, unsigned flags) override {
    return inner_.ShowBox(text, caption, flags);
  }
  const mgr::SecureFunctions& Secure() const override { return inner_.Secure(); }
  const mgr::DiscoveryFunctions& Discovery() const override { return inner_.Discovery(); }

 private:
  mgr::DialogHost& inner_;
  int keeperStarts_ = 0;
};

}  // namespace gallery
