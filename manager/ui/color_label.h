#pragma once
// A coloured label with the small bold label font (the camera panel's value fields).
#include "manager/ui/color_static.h"

namespace mgr {

class CColorLabel : public CColorStatic {
 public:
  CColorLabel(ui::Window* parent, int id, std::uint32_t align = 0);
  static ui::Font LabelFont();
};

}  // namespace mgr
