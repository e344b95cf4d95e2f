#include "gallery_output.h"

#include <QImage>

#include <cstdio>

#include "manager/ui/ctrl_messages.h"
#include "ui/dialog.h"

namespace gallery {

void PrintLine(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '"' || c == '\\') out += std::string("\\") + c;
    else out += c;
  }
  return out + "\"";
}

void PrintRect(const std::string& name, const ui::Rect& r) {
  PrintLine("rect name=" + name + " x=" + std::to_string(r.left) + " y=" + std::to_string(r.top) +
            " w=" + std::to_string(r.Width()) + " h=" + std::to_string(r.Height()));
}

void PrintRect(const std::string& name, const ui::Window* w, const ui::Window* root) {
  const ui::Point tl = root->ScreenToClient(w->ClientToScreen({0, 0}));
  PrintRect(name, ui::Rect::FromXYWH(tl.x, tl.y, w->width(), w->height()));
}

void PrintDialog(const ui::Window* d) {
  PrintLine("dialog caption=" + Quoted(d->windowTitle().toStdString()) + " width=" + std::to_string(d->width()) +
            " height=" + std::to_string(d->height()));
}

std::string MessageName(ui::UINT msg) {
  switch (msg) {
    case mgr::WM_CTRL_CLICKED: return "WM_CTRL_CLICKED";
    case mgr::WM_CTRL_HOLD: return "WM_CTRL_HOLD";
    case mgr::WM_CTRL_LBUTTONDOWN: return "WM_CTRL_LBUTTONDOWN";
    case mgr::WM_SLIDER_POS: return "WM_SLIDER_POS";
    case mgr::WM_SERIAL_DATA: return "WM_SERIAL_DATA";
    case mgr::WM_CTRL_RCLICKED: return "WM_CTRL_RCLICKED";
    case mgr::WM_CTRL_SPARE: return "WM_CTRL_SPARE";
    case mgr::WM_CTRL_HOVER: return "WM_CTRL_HOVER";
    default: return std::to_string(msg);
  }
}

int PrintingPrompter::Ask(ui::Window*, const std::string& text, const std::string& caption, unsigned) {
  PrintLine("box caption=" + Quoted(caption) + " text=" + Quoted(text));
  return ui::IDOK;
}

int NumberingPrompter::Ask(ui::Window*, const std::string& text, const std::string& caption, unsigned) {
  PrintLine("box number=" + std::to_string(++count_) + " caption=" + Quoted(caption) + " text=" + Quoted(text));
  return ui::IDOK;
}

bool SaveScreenshot(ui::Window* w, const std::string& path) {
  const QImage img = w->grab().toImage();
  return img.save(QString::fromStdString(path), "PNG");
}

}  // namespace gallery
