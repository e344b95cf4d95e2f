#include "ui/small_icons.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cctype>

#include "ui/painter.h"

namespace ui {
namespace {

// A page with a folded corner; lines of text when `text`.
void DrawPage(Painter& p, int x, bool text) {
  p.FillPolygon({{x + 3, 1}, {x + 10, 1}, {x + 13, 4}, {x + 13, 15}, {x + 3, 15}}, 0x808080);
  p.FillPolygon({{x + 4, 2}, {x + 10, 2}, {x + 12, 4}, {x + 12, 14}, {x + 4, 14}}, 0xFFFFFF);
  p.FillRect({x + 10, 2, x + 11, 5}, 0x808080);
  p.FillRect({x + 10, 4, x + 13, 5}, 0x808080);
  if (text)
    for (int y = 6; y <= 12; y += 2) p.FillRect({x + 5, y, x + 11, y + 1}, 0x800000);
}

void DrawFolder(Painter& p, int x) {
  p.FillRect({x + 1, 3, x + 7, 5}, 0x0080C0);
  p.FillRect({x + 1, 5, x + 15, 14}, 0x0080C0);
  p.FillRect({x + 2, 6, x + 14, 13}, 0x00D0FF);
}

// A drive box with its light; `kind` adds the network pipe or the eject bar.
void DrawDrive(Painter& p, int x, int kind) {
  const int top = kind == 1 ? 3 : 6;
  p.FillRect({x + 1, top, x + 15, top + 7}, 0x404040);
  p.FillRect({x + 2, top + 1, x + 14, top + 6}, 0xC0C0C0);
  p.FillRect({x + 2, top + 4, x + 14, top + 5}, 0x808080);
  p.FillRect({x + 11, top + 2, x + 13, top + 3}, 0x00C000);
  if (kind == 1) {  // network: a pipe down to a line
    p.FillRect({x + 7, top + 7, x + 9, 14}, 0x404040);
    p.FillRect({x + 2, 14, x + 14, 15}, 0x404040);
  } else if (kind == 2) {  // removable: a slot
    p.FillRect({x + 4, top + 2, x + 10, top + 3}, 0x000000);
  } else if (kind == 3) {  // optical: a disc above the box
    p.FillEllipse({x + 4, 0, x + 12, 6}, 0xE0E0E0);
    p.FillRect({x + 7, 2, x + 9, 4}, 0x808080);
  }
}

QImage MakeStrip() {
  QImage img(kSmallIconSize * kSmallIconCount, kSmallIconSize, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  {
    Painter p(&img);
    DrawPage(p, kIconFile * kSmallIconSize, false);
    DrawPage(p, kIconTextFile * kSmallIconSize, true);
    DrawFolder(p, kIconFolder * kSmallIconSize);
    DrawDrive(p, kIconFixedDrive * kSmallIconSize, 0);
    DrawDrive(p, kIconRemoteDrive * kSmallIconSize, 1);
    DrawDrive(p, kIconRemovableDrive * kSmallIconSize, 2);
    DrawDrive(p, kIconOpticalDrive * kSmallIconSize, 3);
  }
  return img;
}

}  // namespace

const Bitmap& SmallIconList() {
  static const Bitmap* strip = new Bitmap(MakeStrip());
  return *strip;
}

Bitmap SmallIcon(int index) {
  if (index < 0 || index >= kSmallIconCount) return {};
  return SmallIconList().Cell(index, kSmallIconSize);
}

int SmallIconIndexForDrive(unsigned driveType) {
  switch (driveType) {
    case 2: return kIconRemovableDrive;
    case 3: return kIconFixedDrive;
    case 4: return kIconRemoteDrive;
    case 5: return kIconOpticalDrive;
    case 6: return kIconFixedDrive;  // a RAM disk
    default: return -1;
  }
}

int SmallIconIndexForFile(const std::string& name) {
  if (!name.empty() && (name.back() == '/' || name.back() == '\\')) return kIconFolder;
  const auto dot = name.find_last_of('.');
  if (dot == std::string::npos) return kIconFile;
  std::string ext = name.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".txt" || ext == ".log" ? kIconTextFile : kIconFile;
}

}  // namespace ui
