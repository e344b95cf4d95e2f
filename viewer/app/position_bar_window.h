#pragma once
// The play-speed bar of the main window (CPositionBar): draws the bar of viewer::PositionBar and
// asks its parent with WM_POSITION_BAR, synchronously, as the rules say.
#include "ui/window.h"
#include "viewer/core/position_bar.h"

namespace viewer::app {

class CPositionBar : public ui::Window {
 public:
  CPositionBar(ui::Window* parent, int id);
  viewer::PositionBar& bar() { return bar_; }
  void SetRange(int minimum, int maximum);
  void SetPos(int position);
  int GetPos() const { return bar_.GetPos(); }
  void SetTickStep(int step) { bar_.SetTickStep(step); }

 protected:
  void OnEraseBackground(ui::Painter& p) override;
  void OnPaint(ui::Painter& p) override;
  void OnLButtonDown(ui::WPARAM, ui::Point p) override;
  void OnLButtonUp(ui::WPARAM, ui::Point p) override;
  void OnLButtonDblClk(ui::WPARAM, ui::Point p) override;
  void OnMouseMove(ui::WPARAM, ui::Point p) override;
  void OnMouseLeave() override { bar_.MouseLeave(); }

 private:
  void apply(const viewer::PositionBar::Effect& e);

  viewer::PositionBar bar_;
};

}  // namespace viewer::app
