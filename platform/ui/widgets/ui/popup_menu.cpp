#include "ui/popup_menu.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>

#include "ui/messaging.h"
#include "ui/painter.h"
#include "ui/window.h"

namespace ui {
namespace {

MenuChooser& chooser() {
  static auto* c = new MenuChooser;
  return *c;
}

// The entry behind a Qt menu row: its text carries the entry's index.
const MenuEntry* EntryOf(const PopupMenu& m, const QString& text) {
  bool ok = false;
  const int i = text.toInt(&ok);
  if (!ok || i < 0 || i >= static_cast<int>(m.Entries().size())) return nullptr;
  return &m.Entries()[i];
}

// Hands measuring and painting of every entry to the menu's drawer.
class OwnerDrawStyle final : public QProxyStyle {
 public:
  explicit OwnerDrawStyle(const PopupMenu& menu) : QProxyStyle(QStringLiteral("Fusion")), menu_(menu) {}

  void drawControl(ControlElement el, const QStyleOption* opt, QPainter* p, const QWidget* w) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(opt);
    const MenuEntry* entry = item ? EntryOf(menu_, item->text.section('\t', 0, 0)) : nullptr;
    if (el != CE_MenuItem || !entry) {
      QProxyStyle::drawControl(el, opt, p, w);
      return;
    }
    unsigned state = 0;
    if (opt->state & State_Selected) state |= ODS_SELECTED;
    if (entry->flags & (MF_GRAYED | MF_DISABLED)) state |= ODS_GRAYED;
    if (entry->flags & MF_CHECKED) state |= ODS_CHECKED;
    if (entry->flags & MF_DEFAULT) state |= ODS_DEFAULT;
    Painter painter(*p);
    menu_.Drawer()->Draw(painter, *entry, Rect::FromQRect(opt->rect), state);
  }

  QSize sizeFromContents(ContentsType ct, const QStyleOption* opt, const QSize& size, const QWidget* w) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(opt);
    const MenuEntry* entry = item ? EntryOf(menu_, item->text.section('\t', 0, 0)) : nullptr;
    if (ct != CT_MenuItem || !entry) return QProxyStyle::sizeFromContents(ct, opt, size, w);
    // A drawer's arithmetic may come out below zero (a separator made narrower than nothing).
    const Size s = menu_.Drawer()->Measure(*entry);
    return QSize(std::max(0, s.cx), std::max(0, s.cy));
  }

  void drawPrimitive(PrimitiveElement el, const QStyleOption* opt, QPainter* p, const QWidget* w) const override {
    QProxyStyle::drawPrimitive(el, opt, p, w);
    const int bar = menu_.Drawer()->SideBarWidth();
    if (el == PE_PanelMenu && bar > 0) {
      Painter painter(*p);
      const QRect r = opt->rect;
      menu_.Drawer()->DrawSideBar(painter, Rect::FromXYWH(r.x() + 1, r.y() + 1, bar, r.height() - 2));
    }
  }

  int pixelMetric(PixelMetric m, const QStyleOption* opt, const QWidget* w) const override {
    if (m == PM_MenuPanelWidth || m == PM_MenuHMargin || m == PM_MenuVMargin) return 1;
    return QProxyStyle::pixelMetric(m, opt, w);
  }

 private:
  const PopupMenu& menu_;
};

}  // namespace

PopupMenu::PopupMenu() = default;

PopupMenu::~PopupMenu() {
  for (auto& e : entries_) delete e.submenu;
}

void PopupMenu::Append(unsigned flags, UINT id, const std::string& text, const Bitmap& icon, std::uintptr_t data) {
  entries_.push_back(MenuEntry{id, flags, text, icon, data, nullptr});
}

void PopupMenu::AppendPopup(unsigned flags, PopupMenu* submenu, const std::string& text, const Bitmap& icon,
                            std::uintptr_t data) {
  entries_.push_back(MenuEntry{0, flags | MF_POPUP, text, icon, data, submenu});
}

void PopupMenu::AppendSeparator() { entries_.push_back(MenuEntry{0, MF_SEPARATOR, {}, {}, 0, nullptr}); }

bool PopupMenu::CheckItem(UINT id, bool checked) {
  for (auto& e : entries_)
    if (e.id == id && !(e.flags & (MF_SEPARATOR | MF_POPUP))) {
      e.flags = checked ? (e.flags | MF_CHECKED) : (e.flags & ~MF_CHECKED);
      return true;
    }
  return false;
}

bool PopupMenu::EnableItem(UINT id, bool enabled) {
  for (auto& e : entries_)
    if (e.id == id && !(e.flags & MF_SEPARATOR)) {
      e.flags = enabled ? (e.flags & ~(MF_GRAYED | MF_DISABLED)) : (e.flags | MF_GRAYED);
      return true;
    }
  return false;
}

std::unique_ptr<QMenu> PopupMenu::BuildQMenu() const {
  auto menu = std::make_unique<QMenu>();
  if (drawer_) {
    auto* style = new OwnerDrawStyle(*this);
    style->setParent(menu.get());
    menu->setStyle(style);
    if (const int bar = drawer_->SideBarWidth(); bar > 0) menu->setContentsMargins(bar, 0, 0, 0);
  }
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const MenuEntry& e = entries_[i];
    // Owner-drawn rows carry their index as text; the drawer shows the real text.
    const QString label = drawer_ ? QString::number(i) : QString::fromStdString(e.text);
    QAction* a = nullptr;
    if (e.flags & MF_SEPARATOR && !drawer_) {
      menu->addSeparator();
      continue;
    }
    if ((e.flags & MF_POPUP) && e.submenu) {
      QMenu* sub = e.submenu->BuildQMenu().release();
      sub->setParent(menu.get(), sub->windowFlags());
      sub->setTitle(label);
      a = menu->addMenu(sub);
    } else {
      a = menu->addAction(label);
      a->setData(static_cast<uint>(e.id));
      if (e.flags & MF_SEPARATOR) a->setEnabled(false);
    }
    if (!e.icon.IsNull() && !drawer_) a->setIcon(QIcon(QPixmap::fromImage(e.icon.image())));
    a->setCheckable(e.flags & MF_CHECKED);
    a->setChecked(e.flags & MF_CHECKED);
    if (e.flags & (MF_GRAYED | MF_DISABLED)) a->setEnabled(false);
  }
  return menu;
}

UINT PopupMenu::Track(Point screen, Window* owner, unsigned flags) {
  UINT id = 0;
  if (chooser()) {
    id = chooser()(*this, screen);
  } else {
    auto menu = BuildQMenu();
    if (QAction* chosen = menu->exec(ToQPoint(screen))) id = chosen->data().toUInt();
  }
  if (id && owner && !(flags & TPM_RETURNCMD))
    (void)PostMessage(owner->hwnd(), WM_COMMAND, id, 0);  // an owner that is gone takes no command
  return id;
}

void SetMenuChooser(MenuChooser c) { chooser() = std::move(c); }

}  // namespace ui
