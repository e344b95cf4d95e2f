#include "viewerctrl/caption_bar.h"

#include <algorithm>

#include "ui/painter.h"
#include "ui/system_look.h"

namespace zpt {

namespace {
constexpr ui::COLORREF kRed = 0x0000FF, kGreen = 0x78F0A5, kBlue = 0xFF0000, kGrey = 0x808080, kBlack = 0;
}

CCaptionBar::CCaptionBar(ui::Window* parent) : ui::Window(parent) { Create(); }

void CCaptionBar::SetText(const std::string& text) {
  if (text == Text()) return;
  ui::Window::SetText(text);
  Invalidate(false);
}

void CCaptionBar::ShowLamps(bool show) {
  if (lamps_ == show) return;
  lamps_ = show;
  Invalidate(false);
}

void CCaptionBar::lampChanged() {
  if (lamps_) Invalidate(false);
}

void CCaptionBar::SetMotionLamp(int channel, bool on) {
  if (channel < 1 || channel > 4 || motion_[channel - 1] == on) return;
  motion_[channel - 1] = on;
  lampChanged();
}

void CCaptionBar::SetSignalLamp(int channel, bool on) {
  if (channel < 1 || channel > 4 || signal_[channel - 1] == on) return;
  signal_[channel - 1] = on;
  lampChanged();
}

void CCaptionBar::SetInputLamp(int, bool on) {
  if (input_ == on) return;
  input_ = on;
  lampChanged();
}

void CCaptionBar::SetModel(const std::string& code) {
  model_ = code.substr(0, 4);
  Invalidate(false);
}

void CCaptionBar::OnSize(int width, int) {
  const int h = captionBarHeight(width);
  if (h == fontHeight_) return;
  fontHeight_ = h;
  font_ = ui::Font::Create("TIMESBD", h, 0, ui::FW_BOLD);
}

void CCaptionBar::OnPaint(ui::Painter& p) {
  const ui::Rect r = ClientRect();
  p.FillRect(r, ui::GetSysColor(ui::COLOR_BTNFACE));
  p.SetFont(font_);
  p.SetTransparent(true);
  p.SetTextColor(ui::GetSysColor(ui::COLOR_BTNTEXT));
  p.DrawText(Text(), r, ui::DT_LEFT | ui::DT_VCENTER | ui::DT_SINGLELINE | ui::DT_NOPREFIX);
  if (lamps_) paintLamps(p);
}

void CCaptionBar::paintLamps(ui::Painter& p) {
  const ui::Rect r = ClientRect();
  const bool four = isFourChannelModel(model_);
  const LampBlock b = lampBlock(r.Width(), r.Height(), four);
  const int s = r.Height() / 2;
  auto fill = [&](const LampRect& l, ui::COLORREF c) { p.FillRect({l.left, l.top, l.right, l.bottom}, c); };
  for (std::size_t c = 0; c < b.motion.size(); ++c) {
    fill(b.motion[c], motion_[c] ? kRed : kGrey);
    fill(b.signal[c], signal_[c] ? kGreen : kGrey);
    p.Line(b.motion[c].right, 0, b.motion[c].right, r.Height(), kBlack);  // between the columns
  }
  fill(b.input, input_ ? kBlue : kGrey);
  p.Line(b.left, 0, b.left, r.Height(), kBlack);
  p.Line(b.left, s, r.Width() - s, s, kBlack);
}

}  // namespace zpt
