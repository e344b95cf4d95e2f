#pragma once
// The layout buttons of the camera panel: picture statics of which one is checked. The group's
// selection is one program-wide control id; a release unchecks the selected button among its
// siblings, reports the click (also when it was itself the selected one) and checks itself.
#include "manager/ui/image_static.h"

namespace mgr {

class CImageRadioStatic : public CImageStatic {
 public:
  using CImageStatic::CImageStatic;
  // The selected control id of the group, 0 for none.
  static int GroupSelection();
  static void SetGroupSelection(int id);

 protected:
  void OnLButtonUp(ui::WPARAM keys, ui::Point p) override;
};

}  // namespace mgr
