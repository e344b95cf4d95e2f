#include "manager/ui/menu_xp.h"

#include <algorithm>

#include "ui/painter.h"
#include "ui/system_look.h"

namespace mgr {

using ui::Painter;
using ui::Rect;

CMenuXP::CMenuXP()
    : font_(ui::MenuFont()),
      boldFont_(ui::Font::Create("DejaVu Sans", ui::MenuFont().Height(), 0, ui::FW_BOLD)),
      menuColour_(ui::GetSysColor(ui::COLOR_MENU)),
      selectionColour_(ui::GetSysColor(ui::COLOR_HIGHLIGHT)),
      textColour_(ui::GetSysColor(ui::COLOR_MENUTEXT)),
      selectedTextColour_(ui::GetSysColor(ui::COLOR_HIGHLIGHTTEXT)),
      greyTextColour_(ui::GetSysColor(ui::COLOR_GRAYTEXT)),
      iconColumnColour_(ui::GetSysColor(ui::COLOR_MENU)) {
  SetDrawer(this);
}

// Items go with the menu; sub-menus are deleted by the menu base (virtually, so a CMenuXP
// sub-menu frees its own items).
CMenuXP::~CMenuXP() = default;

unsigned CMenuXP::TakeBreak() {
  const unsigned flag = pendingBreak_ ? MF_MENUBARBREAK_NOBAR : 0;
  pendingBreak_ = false;
  return flag;
}

CMenuXPItem* CMenuXP::Keep(CMenuXPItem* item) {
  items_.emplace_back(item);
  return item;
}

bool CMenuXP::AppendODMenu(unsigned flags, CMenuXPItem* item, const Accel* accel) {
  if (!item) return false;
  Keep(item);
  flags |= MF_OWNERDRAW | TakeBreak();
  if (accel) {
    const std::string shortcut = CAccelKeyText(*accel).Text();
    if (!shortcut.empty()) item->m_text += "\t" + shortcut;
  }
  Append(flags, static_cast<ui::UINT>(item->m_id), item->m_text, item->m_icon, reinterpret_cast<std::uintptr_t>(item));
  return true;
}

bool CMenuXP::AppendODPopup(unsigned flags, CMenuXP* submenu, CMenuXPItem* item) {
  if (!submenu || !item) {
    delete submenu;
    delete item;
    return false;
  }
  Keep(item);
  AppendPopup(flags | ui::MF_POPUP | MF_OWNERDRAW | TakeBreak(), submenu, item->m_text, item->m_icon,
              reinterpret_cast<std::uintptr_t>(item));
  return true;
}

bool CMenuXP::AppendSeparator() {
  auto* item = Keep(new CMenuXPSeparator);
  Append(ui::MF_SEPARATOR | MF_OWNERDRAW, 0, {}, {}, reinterpret_cast<std::uintptr_t>(item));
  return true;
}

bool CMenuXP::AddSideBar(CMenuXPItem* item) {
  if (!item) return false;
  Keep(item);
  item->m_sideBar = true;
  Append(ui::MF_SEPARATOR | MF_OWNERDRAW, static_cast<ui::UINT>(item->m_id), {}, {},
         reinterpret_cast<std::uintptr_t>(item));
  sideBar_ = item;
  pendingBreak_ = true;  // the next entry opens the column beside the bar
  return true;
}

// Only this menu's own items are looked at: foreign data is never dereferenced.
const CMenuXPItem* CMenuXP::ItemOf(std::uintptr_t data) const {
  for (const auto& item : items_)
    if (reinterpret_cast<std::uintptr_t>(item.get()) == data)
      return item->m_signature == CMenuXPItem::kSignature ? item.get() : nullptr;
  return nullptr;
}

ui::Size CMenuXP::Measure(const ui::MenuEntry& entry) {
  const CMenuXPItem* item = ItemOf(entry.data);
  if (!item) return {0, 0};
  if (item->m_sideBar) return {item->m_size, 0};
  if (item->m_separator) return {0, ui::GetSystemMetrics(ui::SM_CYMENUCHECK) / 2};
  ui::MemorySurface screen(1, 1);
  Painter p(screen);
  p.SetFont(boldFont_);
  const ui::Size text = p.MeasureText(entry.text);
  const int height = std::max(item->m_size + 4, text.cy);
  const int width = item->m_button ? height : 2 * item->m_size + text.cx + 12;
  // Windows adds the check-mark width to a measured entry and the menu took it off again
  // beforehand; the window layer adds nothing, so nothing is taken off here.
  return {width, height};
}

int CMenuXP::SideBarWidth() const { return sideBar_ ? sideBar_->m_size : 0; }

void CMenuXP::DrawSideBar(Painter& p, const Rect& r) {
  if (sideBar_) DrawSideBarFill(p, r, sideBar_->m_text);
}

void CMenuXP::Draw(Painter& p, const ui::MenuEntry& entry, const Rect& r, unsigned state) {
  const CMenuXPItem* item = ItemOf(entry.data);
  if (!item || item->m_sideBar) return;  // the bar is drawn down the whole column
  if (item->m_separator) {
    DrawSeparatorEntry(p, *item, r);
    return;
  }
  // The entry's own text carries its shortcut; the menu entry's flags carry its state.
  CMenuXPItem shown(item->m_id, entry.text, item->m_icon, item->m_size, false, item->m_button);
  DrawEntry(p, shown, r, state);
}

void CMenuXP::DrawSeparatorEntry(Painter& p, const CMenuXPItem& item, const Rect& r) {
  DrawBackground(p, r, false, false);
  const int mid = r.top + r.Height() / 2;
  p.DrawEdge({r.left, mid, r.right, mid + 2}, ui::Edge::Etched);
  if (style_ == kFlatStyle) p.FillRect({r.left, r.top, r.left + item.m_size + 4, r.bottom}, iconColumnColour_);
}

void CMenuXP::DrawEntry(Painter& p, const CMenuXPItem& item, const Rect& r, unsigned state) {
  const bool selected = state & ui::ODS_SELECTED;
  const bool grey = state & ui::ODS_GRAYED;
  const bool checked = state & ui::ODS_CHECKED;
  const bool isDefault = state & ui::ODS_DEFAULT;
  DrawBackground(p, r, selected, grey);
  const Rect column{r.left, r.top, r.left + r.Height(), r.bottom};
  if (style_ == kFlatStyle) DrawIconArea(p, column, selected, grey);
  const Rect iconRect = item.m_button ? r : column;
  const bool hasIcon = !item.m_icon.IsNull();
  if (hasIcon || checked) DrawButton(p, iconRect, selected, grey, checked);
  const Rect inner = iconRect.Inflated(-2, -2);
  if (hasIcon) DrawIcon(p, inner, item.m_icon, selected, grey, checked);
  else if (checked) DrawCheckMark(p, inner);
  if (item.m_button) return;
  const Rect text{column.right + 2, r.top, r.right - item.m_size, r.bottom};
  DrawItemText(p, text, item.m_text, selected, grey, isDefault);
}

void CMenuXP::DrawBackground(Painter& p, const Rect& r, bool selected, bool grey) {
  ui::COLORREF fill = selectionColour_;
  if (!selected || (grey && style_ == kFlatStyle)) fill = menuColour_;
  p.FillRect(r, fill);
  if (style_ == kFlatStyle && selected && !grey) p.FrameRect(r, 0x000000);
}

void CMenuXP::DrawIconArea(Painter& p, const Rect& r, bool selected, bool grey) {
  if (selected && !grey) return;
  p.FillRect(r, iconColumnColour_);
}

void CMenuXP::DrawButton(Painter& p, const Rect& r, bool selected, bool grey, bool checked) {
  if (style_ == kFlatStyle) {
    if (checked && !grey && !selected) {
      p.FillRect(r, selectionColour_);
      p.FrameRect(r, 0x000000);
    }
    return;
  }
  p.FillRect(r, checked && !selected ? ui::GetSysColor(ui::COLOR_BTNHIGHLIGHT) : menuColour_);
  if (!grey && (selected || checked)) p.DrawEdge(r, checked ? ui::Edge::SunkenThin : ui::Edge::RaisedThin);
}

void CMenuXP::DrawIcon(Painter& p, const Rect& r, const ui::Bitmap& icon, bool selected, bool grey, bool checked) {
  const Rect src{0, 0, icon.Width(), icon.Height()};
  if (grey) {  // embossed: highlight below right, shadow in place
    p.StretchBitmap(icon.Silhouette(ui::GetSysColor(ui::COLOR_BTNHIGHLIGHT)), src, r.Offset(1, 1));
    p.StretchBitmap(icon.Silhouette(ui::GetSysColor(ui::COLOR_BTNSHADOW)), src, r);
    return;
  }
  if (style_ == kFlatStyle && selected && !checked) {  // lifted over its own shadow
    const ui::Bitmap shadow = icon.Silhouette(ui::GetSysColor(ui::COLOR_BTNSHADOW));
    p.StretchBitmap(shadow, src, r.Offset(1, 1));
    p.StretchBitmap(shadow, src, r);
    p.StretchBitmap(icon, src, r.Offset(-1, -1));
    return;
  }
  p.StretchBitmap(icon, src, r);
}

void CMenuXP::DrawCheckMark(Painter& p, const Rect& r) {
  // A 3-pixel-thick tick in an 8 x 8 box in the middle.
  const int x = r.left + (r.Width() - 8) / 2, y = r.top + (r.Height() - 8) / 2;
  p.SetPen(0x000000, 1);
  for (int t = 0; t < 3; ++t) {
    p.MoveTo(x, y + 2 + t);
    p.LineTo(x + 2, y + 4 + t);
    p.LineTo(x + 8, y - 2 + t);
  }
}

void CMenuXP::DrawItemText(Painter& p, const Rect& r, const std::string& text, bool selected, bool grey,
                           bool isDefault) {
  p.SetFont(isDefault ? boldFont_ : font_);
  p.SetTransparent(true);
  if (grey) {
    if (!(selected && style_ == kClassicStyle)) {
      p.SetTextColor(selectedTextColour_);
      DrawTabbedText(p, r.Offset(1, 1), text);
    }
    p.SetTextColor(greyTextColour_);
  } else {
    p.SetTextColor(selected ? selectedTextColour_ : textColour_);
  }
  DrawTabbedText(p, r, text);
}

void CMenuXP::DrawTabbedText(Painter& p, const Rect& r, const std::string& text) {
  const auto tab = text.find('\t');
  p.DrawText(text.substr(0, tab), r, ui::DT_LEFT | ui::DT_VCENTER | ui::DT_SINGLELINE);
  if (tab != std::string::npos && tab != 0)
    p.DrawText(text.substr(tab + 1), r, ui::DT_RIGHT | ui::DT_VCENTER | ui::DT_SINGLELINE);
}

void CMenuXP::DrawSideBarFill(Painter& p, const Rect& r, const std::string& title) {
  // The gradient runs from the start colour at the bottom to the end colour at the top, one
  // band per step, slightly wider than the bar.
  p.GradientBands({r.left, r.top, r.right + 3, r.bottom}, kSideBarStart, kSideBarEnd, 256,
                  ui::GradientDirection::BottomToTop);
  p.SetFont(ui::Font::Create("Arial", 16, 0, ui::FW_BOLD));
  p.SetTextColor(0xFFFFFF);
  p.SetTransparent(true);
  p.DrawTextRotated(r.left + 2, r.bottom - 4, title, 900);
}

}  // namespace mgr
