// The painter test card: colour references, edges, lines, pie, banded gradient with
// turned text, ellipsis, stretched bitmap and a picture of the owner-drawn menu,
// painted off-screen and copied in one piece.
#pragma once

#include <QImage>

#include "ui/bitmap.h"
#include "ui/window.h"

namespace gallery {

class TestCard : public ui::Window {
 public:
  TestCard(ui::Window* parent, QImage menuPicture);

 protected:
  void OnPaint(ui::Painter& p) override;

 private:
  QImage menu_;
};

// An 8 x 8 checker board with a red corner, to show stretching.
ui::Bitmap Checker();
// An icon strip of `count` 16 x 16 cells in different colours.
ui::Bitmap IconStrip(int count);

}  // namespace gallery
