#pragma once
// The event bar under a screen (CMotionEvent): the spans of the recording's index in red
// (motion) and blue (digital input), a thumb to drag or click from event to event; a jump is
// sent to the parent as WM_EVENTBAR_JUMP with the address of position / maximum.
#include <memory>

#include "ui/window.h"
#include "viewer/core/event_bar.h"
#include "viewer/core/event_bar_mouse.h"

namespace viewer::app {

class CMotionEvent : public ui::Window {
 public:
  CMotionEvent(ui::Window* parent, int id);
  // 1 when the recording's index had frames (Windows-form path).
  int SetIndexFile(const std::string& recordingPath);
  void Clear();
  bool SetPos(std::int64_t frame);
  const viewer::EventBar& bar() const { return bar_; }

 protected:
  void OnEraseBackground(ui::Painter&) override {}
  void OnPaint(ui::Painter& p) override;
  void OnSize(int w, int h) override { mouse_.resize(w, h); }
  void OnLButtonDown(ui::WPARAM, ui::Point p) override { apply(mouse_.press(p.x, p.y)); }
  void OnLButtonUp(ui::WPARAM, ui::Point p) override { apply(mouse_.release(p.x, p.y)); }
  void OnLButtonDblClk(ui::WPARAM, ui::Point p) override { apply(mouse_.doubleClick(p.x, p.y)); }
  void OnMouseMove(ui::WPARAM, ui::Point p) override;

 private:
  void apply(const viewer::BarMouseResult& r);

  viewer::EventBar bar_;
  viewer::EventBarMouse mouse_;
};

}  // namespace viewer::app
