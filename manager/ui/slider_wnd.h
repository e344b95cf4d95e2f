#pragma once
// The camera panel's speed slider: a bar up to the thumb in its colour on black. Dragging and
// the release report the position (a step index) to the main window with WM_SLIDER_POS.
#include "ui/window.h"

namespace mgr {

class CSliderWnd : public ui::Window {
 public:
  CSliderWnd(ui::Window* parent, int id);

  // The steps follow the range: every value from minimum to maximum has its pixel. False,
  // changing nothing, when maximum <= minimum.
  bool SetRange(int minimum, int maximum);
  void SetPos(int pos);
  int GetPos() const { return pos_; }
  int Minimum() const { return min_; }
  int Maximum() const { return max_; }
  int ThumbPixel() const { return thumb_; }
  double PixelsPerStep() const;
  void SetBarColor(ui::COLORREF colour);
  bool IsDragging() const { return dragging_; }

 protected:
  void OnEraseBackground(ui::Painter&) override {}
  void OnPaint(ui::Painter& p) override;
  void OnLButtonDown(ui::WPARAM keys, ui::Point p) override;
  void OnMouseMove(ui::WPARAM keys, ui::Point p) override;
  void OnLButtonUp(ui::WPARAM keys, ui::Point p) override;
  void OnCaptureChanged(ui::Window*) override;

 private:
  void Track(int x);
  void EndDrag();
  void Report();

  int max_ = 100;
  int min_ = 0;
  int pos_ = 0;
  int thumb_ = 0;
  ui::COLORREF bar_ = 0x00FFFF;
  ui::COLORREF background_ = 0x000000;
  bool dragging_ = false;
};

}  // namespace mgr
