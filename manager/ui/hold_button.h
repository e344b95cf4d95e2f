#pragma once
// A press-and-hold picture button for pan, tilt, zoom and focus: WM_CTRL_HOLD with its move value
// at the press, WM_CTRL_CLICKED (stop) at the release. With pointer tracking the button also
// stops when the held pointer leaves its face and starts again when it comes back.
//
// A movement button (SetMovement) ends every start with exactly one stop: also when the press
// ends outside, the button loses the capture or the focus, is disabled or destroyed, so a
// camera never keeps moving because a release went elsewhere. Each button keeps its own state.
#include <cstdint>

#include "manager/ui/picture_window.h"
#include "ui/bitmap.h"

namespace mgr {

class CHoldButton : public PictureWindow {
 public:
  CHoldButton(ui::Window* parent, int id, bool pointerTracking = false);
  ~CHoldButton() override;

  void SetPtzMove(int pan, int tilt, int zoom);
  void SetPtzValue(int value);
  std::uint32_t MoveValue() const { return move_; }
  void SetMovement(bool on) { movement_ = on; }
  bool IsMovement() const { return movement_; }
  // A start was sent and its stop not yet.
  bool IsHolding() const { return holding_; }

  // The four button pictures by resource number (0: none); true when the normal one loaded.
  bool LoadBitmaps(int normal, int selected = 0, int focused = 0, int disabled = 0);
  void SetBitmaps(ui::Bitmap normal, ui::Bitmap selected = {}, ui::Bitmap focused = {}, ui::Bitmap disabled = {});

 protected:
  void OnLButtonDown(ui::WPARAM keys, ui::Point p) override;
  void OnLButtonUp(ui::WPARAM keys, ui::Point p) override;
  void OnLButtonDblClk(ui::WPARAM keys, ui::Point p) override;
  void OnMouseMove(ui::WPARAM keys, ui::Point p) override;
  void OnCaptureChanged(ui::Window* gainer) override;
  void OnKillFocus() override;
  void OnEnable(bool enabled) override;
  void OnDestroy() override;
  void OnSetFocus() override { ShowState(); }

 private:
  void Start();
  void Stop();
  void Release(ui::Point p);
  void Abandon();
  void ShowState();

  bool tracking_;
  bool movement_ = false;
  std::uint32_t move_;
  bool pressed_ = false;  // the left button went down on this button and is still down
  bool inside_ = false;   // pointer tracking: the held pointer is over the face
  bool holding_ = false;  // a start was sent, its stop not yet
  ui::Bitmap normal_, selected_, focused_, disabled_;
};

}  // namespace mgr
