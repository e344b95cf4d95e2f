#pragma once
// One playback screen (CQMXScreen, ids 32774..32777): the window of viewer::ScreenModel with
// its control bar (time caption, position slider, play and stop buttons), its picture (the own
// player's surface or the graph's video window), the right-button menu, zoom and panning, and
// dragging a recording off it.
#include <memory>

#include "bitmap_state_button.h"
#include "color_text_static.h"
#include "notify_slider_ctrl.h"
#include "playback_drop_target.h"
#include "ui/font.h"
#include "ui/window.h"
#include "viewer/core/screen_model.h"

namespace media {
class VideoSurface;
}

namespace viewer::app {

class CQMXScreen : public ui::Window, public viewer::ScreenHost {
 public:
  CQMXScreen(ui::Window* parent, int id, CPlaybackDropTarget& drops);
  ~CQMXScreen() override;

  viewer::ScreenModel& model() { return model_; }
  // The bar: large (one screen filling the area) and whether its controls show.
  void LayoutBar(bool large, bool buttons);
  bool large() const { return large_; }
  void RefreshBar() { StateChanged(model_.state()); }
  CNotifySliderCtrl* slider() const { return slider_; }
  CColorTextStatic* caption() const { return caption_; }
  CBitmapStateButton* playButton() const { return play_; }
  CBitmapStateButton* stopButton() const { return stop_; }
  // Shows the right-button menu at a screen point.
  void ShowMenu(ui::Point screen);

  // ScreenHost
  void NotifyParent(int code) override;
  void SetTicking(bool on) override;
  void PostTick() override;
  void StateChanged(int state) override;
  void ShowPosition(int sliderPosition, int sliderMaximum, const std::string& caption) override;
  std::shared_ptr<media::VideoSurface> MakeSurface() override;
  std::uintptr_t WindowHandle() override { return hwnd(); }
  unsigned GraphEventMessage() override;
  void PostPlayerEnded() override;

 protected:
  void OnDestroy() override;
  void OnEraseBackground(ui::Painter& p) override;
  void OnSize(int w, int h) override;
  void OnTimer(std::uint32_t id) override;
  void OnLButtonDown(ui::WPARAM keys, ui::Point p) override;
  void OnLButtonUp(ui::WPARAM keys, ui::Point p) override;
  void OnLButtonDblClk(ui::WPARAM keys, ui::Point p) override;
  void OnMouseMove(ui::WPARAM keys, ui::Point p) override;
  void OnRButtonDown(ui::WPARAM keys, ui::Point p) override;
  ui::LRESULT OnMessage(ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp) override;
  unsigned OnDragOver(const ui::DragData& d, ui::Point, unsigned) override;
  bool OnDrop(const ui::DragData& d, ui::Point, unsigned) override;

 private:
  void onCommand(int command);
  void placeVideo();

  CPlaybackDropTarget& drops_;
  viewer::ScreenModel model_;
  CColorTextStatic* caption_;
  CNotifySliderCtrl* slider_;
  CBitmapStateButton* play_;
  CBitmapStateButton* stop_;
  ui::Font largeFont_, smallFont_;
  std::shared_ptr<media::VideoSurface> surface_;
  bool large_ = false, buttons_ = true;
  bool panning_ = false;
  bool pressed_ = false;
};

}  // namespace viewer::app
