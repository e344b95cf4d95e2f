#pragma once
// The manager's pop-up menu: every entry is drawn by the menu from its own item objects, in a
// flat ("XP") style with an icon column and a framed selection, or a classic style with raised
// and sunken icon buttons; icons, embossed disabled icons, a tick, right-aligned shortcut texts
// and an optional side bar with a gradient and turned title. The menu owns the items appended
// to it and its sub-menus. Entries whose data is not one of its items are neither measured,
// drawn nor freed by it.
#include <memory>
#include <string>
#include <vector>

#include "manager/ui/accel_key_text.h"
#include "manager/ui/menu_xp_item.h"
#include "ui/color.h"
#include "ui/font.h"
#include "ui/popup_menu.h"

namespace mgr {

constexpr unsigned MF_OWNERDRAW = 0x0100;
constexpr unsigned MF_MENUBARBREAK_NOBAR = 0x0040;  // MF_MENUBREAK: a new column without a bar line

class CMenuXP : public ui::PopupMenu, public ui::MenuDrawer {
 public:
  enum Style { kClassicStyle = 0, kFlatStyle = 2 };
  static constexpr ui::COLORREF kSideBarStart = 0xC00000;
  static constexpr ui::COLORREF kSideBarEnd = 0x000000;

  CMenuXP();
  ~CMenuXP() override;

  static const char* RuntimeClassName() { return "CMenuXP"; }
  virtual bool IsKindOf(const std::string& className) const { return className == RuntimeClassName(); }

  void SetMenuStyle(Style style) { style_ = style; }
  Style MenuStyle() const { return style_; }
  void SetSelectedBarColor(ui::COLORREF colour) { selectionColour_ = colour; }
  void SetIconAreaColor(ui::COLORREF colour) { iconColumnColour_ = colour; }

  // The menu takes the item (and the sub-menu); accel may be null.
  bool AppendODMenu(unsigned flags, CMenuXPItem* item, const Accel* accel = nullptr);
  bool AppendODPopup(unsigned flags, CMenuXP* submenu, CMenuXPItem* item);
  bool AppendSeparator();
  bool AddSideBar(CMenuXPItem* item);

  // The item behind an entry's data, when it is one of this menu's; else null.
  const CMenuXPItem* ItemOf(std::uintptr_t data) const;

  // The drawer callbacks (the owner-draw measure and draw requests).
  ui::Size Measure(const ui::MenuEntry& entry) override;
  void Draw(ui::Painter& p, const ui::MenuEntry& entry, const ui::Rect& r, unsigned state) override;
  int SideBarWidth() const override;
  void DrawSideBar(ui::Painter& p, const ui::Rect& r) override;

 protected:
  // The drawing steps of Draw, each replaceable.
  virtual void DrawBackground(ui::Painter& p, const ui::Rect& r, bool selected, bool grey);
  virtual void DrawButton(ui::Painter& p, const ui::Rect& r, bool selected, bool grey, bool checked);
  virtual void DrawIcon(ui::Painter& p, const ui::Rect& r, const ui::Bitmap& icon, bool selected, bool grey,
                        bool checked);
  virtual void DrawSideBarFill(ui::Painter& p, const ui::Rect& r, const std::string& title);
  virtual void DrawItemText(ui::Painter& p, const ui::Rect& r, const std::string& text, bool selected, bool grey,
                            bool isDefault);
  virtual void DrawCheckMark(ui::Painter& p, const ui::Rect& r);
  virtual void DrawTabbedText(ui::Painter& p, const ui::Rect& r, const std::string& text);
  virtual void DrawIconArea(ui::Painter& p, const ui::Rect& r, bool selected, bool grey);

 private:
  unsigned TakeBreak();
  CMenuXPItem* Keep(CMenuXPItem* item);
  void DrawEntry(ui::Painter& p, const CMenuXPItem& item, const ui::Rect& r, unsigned state);
  void DrawSeparatorEntry(ui::Painter& p, const CMenuXPItem& item, const ui::Rect& r);

  ui::Font font_;
  ui::Font boldFont_;
  ui::COLORREF menuColour_;
  ui::COLORREF selectionColour_;
  ui::COLORREF textColour_;
  ui::COLORREF selectedTextColour_;
  ui::COLORREF greyTextColour_;
  ui::COLORREF iconColumnColour_;
  bool pendingBreak_ = false;
  Style style_ = kClassicStyle;
  std::vector<std::unique_ptr<CMenuXPItem>> items_;
  const CMenuXPItem* sideBar_ = nullptr;
};

}  // namespace mgr
