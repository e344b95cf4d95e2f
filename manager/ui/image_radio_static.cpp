#include "manager/ui/image_radio_static.h"

namespace mgr {
namespace {
int groupSelection = 0;
}  // namespace

int CImageRadioStatic::GroupSelection() { return groupSelection; }
void CImageRadioStatic::SetGroupSelection(int id) { groupSelection = id; }

void CImageRadioStatic::OnLButtonUp(ui::WPARAM keys, ui::Point p) {
  if (groupSelection != 0) {
    if (ui::Window* parent = ParentWindow())
      for (QObject* child : parent->children())
        if (auto* other = dynamic_cast<CImageStatic*>(child); other && other->id() == groupSelection)
          other->SetImageState(0);
  }
  CImageStatic::OnLButtonUp(keys, p);
  SetImageState(1);
  groupSelection = id();
}

}  // namespace mgr
