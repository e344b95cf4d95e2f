#include "manager/ui/color_label.h"

namespace mgr {

CColorLabel::CColorLabel(ui::Window* parent, int id, std::uint32_t align) : CColorStatic(parent, id, 1, align) {
  SetFont(LabelFont());
}

ui::Font CColorLabel::LabelFont() { return ui::Font::Create("MS Sans Serif", 10, 7, 700); }

}  // namespace mgr
