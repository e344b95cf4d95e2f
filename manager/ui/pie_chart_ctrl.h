#pragma once
// A pie chart with a title, a legend and percentage labels, turned with the mouse: the
// recording-options dialogs show a drive's free and used space with it. Angles are whole
// degrees from straight up, growing clockwise.
#include <memory>
#include <string>
#include <vector>

#include "ui/font.h"
#include "ui/window.h"

namespace mgr {

class CPieChartCtrl : public ui::Window {
 public:
  static constexpr const char* kClassName = "PIE_CHART_CTRL";
  static constexpr ui::COLORREF kCircleColour = 0xFF0000;
  static constexpr ui::COLORREF kLineColour = 0x000000;

  struct Slice {
    ui::COLORREF fill;
    ui::COLORREF text;
    int span;  // degrees
    std::string label;
  };

  CPieChartCtrl(ui::Window* parent, int id);

  // 1, or 0 when the slice could not be kept (it is then dropped).
  int AddSlice(ui::COLORREF fill, ui::COLORREF text, int span, const std::string& label);
  void RemoveAll();
  void SetTitle(const std::string& title);
  const std::string& Title() const { return title_; }
  const std::vector<std::unique_ptr<Slice>>& Slices() const { return slices_; }
  int StartAngle() const { return startAngle_; }
  void SetStartAngle(int degrees) {
    startAngle_ = degrees;
    Invalidate();
  }
  // The square the circle is drawn in (client coordinates).
  ui::Rect PieSquare();

  // The point at an angle on the circle of the square (factor 1) or at 0.6 of the radius.
  static ui::Point PointOnCircle(const ui::Rect& square, int angle, double factor);
  static int NormaliseAngle(int angle);

  // Paints the chart into p as the window does (benchmarks and pictures).
  void PaintChart(ui::Painter& p);

 protected:
  void OnEraseBackground(ui::Painter&) override {}
  void OnPaint(ui::Painter& p) override;
  void OnSize(int, int) override { Layout(); }
  void OnLButtonDown(ui::WPARAM keys, ui::Point p) override;
  void OnMouseMove(ui::WPARAM keys, ui::Point p) override;
  void OnLButtonUp(ui::WPARAM keys, ui::Point p) override;
  void OnCaptureChanged(ui::Window*) override { dragging_ = false; }

 private:
  void Layout();
  void DrawLegend(ui::Painter& p);

  int startAngle_ = 0;
  std::vector<std::unique_ptr<Slice>> slices_;
  ui::Font titleFont_;
  ui::Font legendFont_;
  std::string title_;
  int titleHeight_ = 0;
  bool dragging_ = false;
  ui::Point last_;
  ui::Rect square_;
};

// Registers the "PIE_CHART_CTRL" class (cross cursor, light grey background) once per process,
// so a pie chart can also be made by class name; the constructor calls it.
void RegisterPieChartClass();

}  // namespace mgr
