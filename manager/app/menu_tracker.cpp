#include "menu_tracker.h"

#include "manager/ui/menu_xp.h"
#include "ui/messaging.h"

namespace mgr {
namespace {

constexpr ui::COLORREF kSelectionColour = 0xFF9966;

std::function<void(const MenuEntries&)>& Observer() {
  static std::function<void(const MenuEntries&)> observer;
  return observer;
}

void Fill(CMenuXP& menu, const MenuEntries& entries) {
  menu.SetMenuStyle(CMenuXP::kFlatStyle);
  menu.SetSelectedBarColor(kSelectionColour);
  for (const MenuSpec& m : entries) {
    switch (m.kind) {
      case MenuSpec::Separator: menu.AppendSeparator(); break;
      case MenuSpec::Title: menu.AppendODMenu(ui::MF_DISABLED, new CMenuXPItem(0, m.text, {}, 20)); break;
      case MenuSpec::Submenu: {
        auto* sub = new CMenuXP;
        Fill(*sub, m.items);
        menu.AppendODPopup(0, sub, new CMenuXPItem(0, m.text, MenuIcon(m.icon)));
        break;
      }
      case MenuSpec::Item: {
        unsigned flags = 0;
        if (m.grey) flags |= ui::MF_GRAYED;
        if (m.checked) flags |= ui::MF_CHECKED;
        menu.AppendODMenu(flags, new CMenuXPItem(m.id, m.text, MenuIcon(m.icon)));
        break;
      }
    }
  }
}

}  // namespace

ui::Bitmap MenuIcon(int resource) { return resource > 0 ? ui::Bitmap::FromResource(resource) : ui::Bitmap(); }

void SetMenuObserver(std::function<void(const MenuEntries&)> observer) { Observer() = std::move(observer); }

ui::UINT TrackMenu(const MenuEntries& entries, ui::Point screen, ui::Window* owner, ui::Window* commandTarget) {
  if (entries.empty()) return 0;
  if (Observer()) Observer()(entries);
  CMenuXP menu;
  Fill(menu, entries);
  const ui::UINT chosen = menu.Track(screen, owner, ui::TPM_RETURNCMD);
  const MenuSpec* entry = chosen ? FindMenuEntry(entries, static_cast<int>(chosen)) : nullptr;
  if (entry == nullptr || entry->grey) return 0;  // a greyed entry chooses nothing
  if (commandTarget) commandTarget->Send(ui::WM_COMMAND, chosen, 0);
  return chosen;
}

}  // namespace mgr
