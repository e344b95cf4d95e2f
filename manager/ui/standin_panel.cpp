// The camera control panel's stand-in: its layout buttons, full screen and caption switch as
// plain buttons, and the pan, tilt, zoom and focus hold buttons (CHoldButton), at the panel's places.
#include <map>

#include "ui/painter.h"
#include "manager/ui/main_window_parts.h"
#include "manager/ui/hold_button.h"
#include "manager/ui/standin_button.h"

namespace mgr {
namespace {

struct Place {
  int id;
  int x, y, w, h;
  const char* text;
  ButtonKind kind;
  int pan, tilt, zoom;  // the hold buttons' moves at the sliders' start (60)
};

constexpr Place kPlaces[] = {
    {1020, 40, 61, 30, 30, "1", ButtonKind::Click, 0, 0, 0},
    {1021, 76, 61, 30, 30, "4", ButtonKind::Click, 0, 0, 0},
    {1022, 111, 61, 30, 30, "7", ButtonKind::Click, 0, 0, 0},
    {1023, 146, 61, 30, 30, "9", ButtonKind::Click, 0, 0, 0},
    {1024, 40, 102, 30, 30, "10", ButtonKind::Click, 0, 0, 0},
    {1025, 76, 102, 30, 30, "13", ButtonKind::Click, 0, 0, 0},
    {1052, 111, 102, 30, 30, "16", ButtonKind::Click, 0, 0, 0},
    {1050, 146, 102, 30, 30, "Full", ButtonKind::Click, 0, 0, 0},
    {1036, 194, 24, 40, 25, "Cap", ButtonKind::Click, 0, 0, 0},
    {1041, 596, 57, 25, 23, "+", ButtonKind::Hold, 0, 0, 60},
    {1042, 596, 105, 25, 23, "-", ButtonKind::Hold, 0, 0, -60},
    {1049, 712, 57, 25, 23, "+", ButtonKind::Hold, 60, 0, 0},
    {1051, 712, 105, 25, 23, "-", ButtonKind::Hold, -60, 0, 0},
    {1043, 654, 58, 25, 23, "^", ButtonKind::Hold, 0, 60, 0},
    {1046, 654, 104, 25, 23, "v", ButtonKind::Hold, 0, -60, 0},
    {1044, 632, 80, 25, 23, "<", ButtonKind::Hold, -60, 0, 0},
    {1045, 680, 80, 25, 23, ">", ButtonKind::Hold, 60, 0, 0},
};

class StandInPanel : public ui::Window, public PanelParts {
 public:
  explicit StandInPanel(ui::Window* parent) : ui::Window(parent, 115) {
    MoveWindow(0, 590, 779, 177);
    for (const Place& p : kPlaces) {
      ui::Window* w = nullptr;
      if (p.kind == ButtonKind::Hold) {
        // A movement button: every start ends with one stop, wherever the press ends.
        auto* b = new CHoldButton(this, p.id, true);
        b->SetMovement(true);
        if (p.id == 1049 || p.id == 1051) b->SetPtzValue(p.pan);
        else b->SetPtzMove(p.pan, p.tilt, p.zoom);
        w = b;
      } else {
        w = new StandInButton(this, p.id, p.text, p.kind);
      }
      w->MoveWindow(p.x, p.y, p.w, p.h);
      buttons_[p.id] = w;
    }
  }
  ui::Window* Window() override { return this; }
  ui::Window* Button(int id) override {
    auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second;
  }
  void MarkLayoutButton(int id) override {
    for (int b : {1020, 1021, 1022, 1023, 1024, 1025, 1052})
      if (auto* w = dynamic_cast<StandInButton*>(Button(b))) w->SetMarked(b == id);
    marked_ = id;
  }
  int MarkedLayoutButton() const override { return marked_; }

 protected:
  void OnPaint(ui::Painter& p) override { p.FillRect(ClientRect(), ui::Rgb(0x20, 0x24, 0x2C)); }

 private:
  std::map<int, ui::Window*> buttons_;
  int marked_ = 0;
};

}  // namespace

PanelParts* PartsFactory::MakeCameraPanel(ui::Window* parent) { return new StandInPanel(parent); }

}  // namespace mgr
