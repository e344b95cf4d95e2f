#pragma once
// The gallery's main window: the application's main window the controls report to (it prints
// every owner notification) and the main-window state they read.
#include <vector>

#include "manager/core/main_window_state.h"
#include "ui/window.h"

namespace gallery {

struct Switches {
  bool caption = false, microphone = false, mute = false;
  int recordMode = 0;
};

class GalleryMain : public ui::Window, public mgr::MainWindowState {
 public:
  explicit GalleryMain(const Switches& s);
  ~GalleryMain() override;

  bool CaptionDisplay() const override { return switches_.caption; }
  bool MicrophoneOn() const override { return switches_.microphone; }
  bool Mute() const override { return switches_.mute; }
  bool AudioOutputPresent() const override { return audio_; }
  int RecordMode() const override { return switches_.recordMode; }
  mgr::CCamInfo* CameraSlot(int slot) const override;
  int CurrentWeekdayBit() const override;
  mgr::DragState& Drag() override { return drag_; }
  void SetCameras(std::vector<mgr::CCamInfo*> cams) { cameras_ = std::move(cams); }

 protected:
  ui::LRESULT OnMessage(ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp) override;
  void OnClose() override;

 private:
  Switches switches_;
  bool audio_;
  mgr::DragState drag_;
  std::vector<mgr::CCamInfo*> cameras_;
};

}  // namespace gallery
