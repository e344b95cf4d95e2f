#pragma once
// The main window's storage bar: a bar of the used part of a range, in its colour over grey.
// Presses go on to the drive gauge (control 1053) beside it.
#include "ui/window.h"

namespace mgr {

class CStorageBar : public ui::Window {
 public:
  static constexpr int kGaugeId = 1053;
  static constexpr ui::COLORREF kEmptyColour = 0x7D7D7D;

  CStorageBar(ui::Window* parent, int id);
  // False, changing nothing, when maximum <= minimum (no bar can be drawn for it).
  bool SetRange(int minimum, int maximum);
  // Accepted only inside the range, ends included.
  bool SetPos(int pos);
  int GetPos() const { return pos_; }
  void SetBkColor(ui::COLORREF c) {
    background_ = c;
    Invalidate();
  }
  void SetBarColor(ui::COLORREF c) {
    bar_ = c;
    Invalidate();
  }
  double PixelsPerUnit() const;
  ui::Rect InnerRect() const { return ClientRect().Inflated(-1, -1); }

 protected:
  void OnEraseBackground(ui::Painter& p) override;
  void OnPaint(ui::Painter& p) override;
  void OnLButtonDown(ui::WPARAM, ui::Point) override { Forward(ui::WM_LBUTTONDOWN); }
  void OnLButtonUp(ui::WPARAM, ui::Point) override { Forward(ui::WM_LBUTTONUP); }

 private:
  void Forward(ui::UINT msg);
  int pos_ = 0;
  int max_ = 100;
  int min_ = 0;
  ui::COLORREF background_ = 0x000000;
  ui::COLORREF bar_ = 0x00FFFF;
};

}  // namespace mgr
