#include "manager/ui/main_window_parts.h"

#include "manager/ui/hold_button.h"
#include "manager/ui/notify_button.h"
#include "manager/ui/standin_button.h"
#include "ui/messaging.h"
#include "ui/painter.h"

namespace mgr {
namespace {

PartsFactory*& installed() {
  static PartsFactory* f = nullptr;
  return f;
}

// A bar filled to its position, in its colour.
class StandInGauge : public ui::Window {
 public:
  StandInGauge(ui::Window* parent, int id) : ui::Window(parent, id) {}
  void Set(long long range, long long position, ui::COLORREF colour) {
    range_ = range, position_ = position, colour_ = colour;
    Invalidate();
  }

 protected:
  void OnPaint(ui::Painter& p) override {
    const ui::Rect r = ClientRect();
    p.FillRect(r, ui::Rgb(0x10, 0x10, 0x10));
    if (range_ > 0) {
      const long long w = r.Width() * (position_ < 0 ? 0 : position_ > range_ ? range_ : position_) / range_;
      p.FillRect(ui::Rect::FromXYWH(0, 0, static_cast<int>(w), r.Height()), colour_);
    }
    p.FrameRect(r, ui::Rgb(0x80, 0x80, 0x80));
  }

 private:
  long long range_ = 0, position_ = 0;
  ui::COLORREF colour_ = 0x00FDFF;
};

}  // namespace

PartsFactory& Parts() {
  static PartsFactory standIns;
  return installed() ? *installed() : standIns;
}

void SetParts(PartsFactory* factory) { installed() = factory; }

ui::Window* PartsFactory::MakeButton(ui::Window* parent, int id, const std::string& text, ButtonKind kind) {
  switch (kind) {
    case ButtonKind::Hold: {
      auto* b = new CHoldButton(parent, id, true);
      b->SetMovement(true);
      return b;
    }
    case ButtonKind::NotifyDown: return new CNotifyButton(parent, id, text);
    case ButtonKind::Click: break;
  }
  return new StandInButton(parent, id, text, kind);
}

ui::Window* PartsFactory::MakeGauge(ui::Window* parent, int id) { return new StandInGauge(parent, id); }

void PartsFactory::SetGauge(ui::Window* gauge, long long range, long long position, ui::COLORREF colour) {
  if (auto* g = dynamic_cast<StandInGauge*>(gauge)) g->Set(range, position, colour);
}

}  // namespace mgr
