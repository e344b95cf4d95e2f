// The gallery window: a dialog built from a description with every control kind, a
// tab control hosting two child pages, the test card and the menu picture.
#pragma once

#include <memory>

#include "flat_menu_drawer.h"
#include "ui/dialog.h"
#include "ui/popup_menu.h"

namespace gallery {

class GalleryDialog : public ui::Dialog {
 public:
  GalleryDialog();
  ~GalleryDialog() override;

 protected:
  bool OnInitDialog() override;
  void OnCommand(int id, int code, ui::HWND from) override;
  void OnContextMenu(ui::Window*, ui::Point screen) override;

 private:
  void Fill();
  std::unique_ptr<ui::PopupMenu> BuildMenu();
  FlatMenuDrawer drawer_{"ZPT"};
  std::unique_ptr<ui::PopupMenu> menu_;
};

}  // namespace gallery
