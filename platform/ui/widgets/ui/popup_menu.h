// Pop-up menus with check marks, greyed entries, separators and sub-menus, tracked at
// a screen point. A drawer makes every entry owner-drawn (through a proxy style):
// it measures and paints each entry itself with the entry's state.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/bitmap.h"
#include "ui/geometry.h"
#include "ui/message.h"

class QMenu;

namespace ui {

class Painter;
class Window;

// Entry flags (the Windows values).
constexpr unsigned MF_STRING = 0x0000;
constexpr unsigned MF_GRAYED = 0x0001;
constexpr unsigned MF_DISABLED = 0x0002;
constexpr unsigned MF_CHECKED = 0x0008;
constexpr unsigned MF_POPUP = 0x0010;
constexpr unsigned MF_SEPARATOR = 0x0800;
constexpr unsigned MF_DEFAULT = 0x1000;
// Draw states handed to a drawer.
constexpr unsigned ODS_SELECTED = 0x0001;
constexpr unsigned ODS_GRAYED = 0x0002;
constexpr unsigned ODS_CHECKED = 0x0008;
constexpr unsigned ODS_DEFAULT = 0x0020;
// Tracking flags.
constexpr unsigned TPM_RETURNCMD = 0x0100;

class PopupMenu;

struct MenuEntry {
  UINT id = 0;
  unsigned flags = MF_STRING;
  std::string text;
  Bitmap icon;
  std::uintptr_t data = 0;
  PopupMenu* submenu = nullptr;  // owned by the menu
};

class MenuDrawer {
 public:
  virtual ~MenuDrawer() = default;
  // The entry's size as drawn; negative sizes count as 0.
  virtual Size Measure(const MenuEntry& entry) = 0;
  virtual void Draw(Painter& p, const MenuEntry& entry, const Rect& r, unsigned state) = 0;
  // A bar down the menu's left side, beside every entry (0: none).
  virtual int SideBarWidth() const { return 0; }
  virtual void DrawSideBar(Painter&, const Rect&) {}
};

class PopupMenu {
 public:
  PopupMenu();
  virtual ~PopupMenu();  // sub-menus may be of classes built on this one
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;

  void Append(unsigned flags, UINT id, const std::string& text, const Bitmap& icon = {}, std::uintptr_t data = 0);
  // The menu takes ownership of the sub-menu.
  void AppendPopup(unsigned flags, PopupMenu* submenu, const std::string& text, const Bitmap& icon = {},
                   std::uintptr_t data = 0);
  void AppendSeparator();
  bool CheckItem(UINT id, bool checked);
  bool EnableItem(UINT id, bool enabled);
  const std::vector<MenuEntry>& Entries() const { return entries_; }
  // The drawer stays the caller's; null: the style's own drawing.
  void SetDrawer(MenuDrawer* drawer) { drawer_ = drawer; }
  MenuDrawer* Drawer() const { return drawer_; }

  // Shows the menu at a screen point until a choice or dismissal. Returns the chosen
  // id (0: none). Without TPM_RETURNCMD the choice also goes to the owner as
  // WM_COMMAND (posted).
  UINT Track(Point screen, Window* owner, unsigned flags = 0);
  // Builds the Qt menu as Track shows it (also for pictures of it).
  std::unique_ptr<QMenu> BuildQMenu() const;

 private:
  std::vector<MenuEntry> entries_;
  MenuDrawer* drawer_ = nullptr;
};

// Tests replace the interactive tracking: the chooser gets the menu and the point and
// returns the id to act as chosen. Null restores the real menu.
using MenuChooser = std::function<UINT(const PopupMenu&, Point)>;
void SetMenuChooser(MenuChooser chooser);

}  // namespace ui
