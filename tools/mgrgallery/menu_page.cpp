// The menu page: the owner-drawn menu in both styles, shown as the view wall's menu is, side
// by side in one picture.
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>

#include "gallery_main.h"
#include "gallery_output.h"
#include "manager/ui/menu_xp.h"
#include "pages.h"
#include "ui/keys.h"

namespace gallery {
namespace {

constexpr int kSideBarWidth = 24;

std::unique_ptr<mgr::CMenuXP> MakeMenu(bool flat) {
  auto m = std::make_unique<mgr::CMenuXP>();
  if (flat) {
    m->SetMenuStyle(mgr::CMenuXP::kFlatStyle);
    m->SetSelectedBarColor(0xFF9966);
    m->AddSideBar(new mgr::CMenuXPItem(1, "QMX Manager", {}, kSideBarWidth));
  }
  const ui::Bitmap icon = ui::Bitmap::FromFile(":/gallery/button_second.png").Cell(0, 16);
  const mgr::Accel f5{mgr::FVIRTKEY | mgr::FCONTROL, ui::VK_F1 + 4, 32779};
  m->AppendODMenu(ui::MF_DEFAULT, new mgr::CMenuXPItem(32779, "Normal Screen", icon), &f5);
  m->AppendODMenu(ui::MF_CHECKED, new mgr::CMenuXPItem(32768, "Lock Full Screen"));
  m->AppendODMenu(ui::MF_GRAYED, new mgr::CMenuXPItem(32777, "Stop REC.", icon));
  m->AppendSeparator();
  auto* sub = new mgr::CMenuXP;
  sub->SetMenuStyle(flat ? mgr::CMenuXP::kFlatStyle : mgr::CMenuXP::kClassicStyle);
  sub->AppendODMenu(0, new mgr::CMenuXPItem(32769, "Caption On"));
  sub->AppendODMenu(0, new mgr::CMenuXPItem(32770, "Caption Off"));
  m->AppendODPopup(0, sub, new mgr::CMenuXPItem(0, " Caption "));
  m->AppendODMenu(0, new mgr::CMenuXPItem(32780, "\tStarts with a tab"));
  return m;
}

QImage MenuPicture(const mgr::CMenuXP& m) {
  auto q = m.BuildQMenu();
  q->adjustSize();
  q->ensurePolished();
  // The first entry selected, as the pointer over it shows it.
  if (!q->actions().isEmpty()) q->setActiveAction(q->actions().value(m.SideBarWidth() > 0 ? 1 : 0));
  return q->grab().toImage();
}

}  // namespace

int RunMenuPage(const Options& o) {
  GalleryMain main({});
  const auto flat = MakeMenu(true), classic = MakeMenu(false);
  const QImage a = MenuPicture(*flat), b = MenuPicture(*classic);
  QImage both(a.width() + 20 + b.width(), std::max(a.height(), b.height()), QImage::Format_RGB32);
  both.fill(Qt::white);
  {
    QPainter p(&both);
    p.drawImage(0, 0, a);
    p.drawImage(a.width() + 20, 0, b);
  }
  if (o.layout) {
    PrintRect("menu_flat", ui::Rect::FromXYWH(0, 0, a.width(), a.height()));
    PrintRect("menu_classic", ui::Rect::FromXYWH(a.width() + 20, 0, b.width(), b.height()));
    // The bar as the menu layer places it: one pixel in from the frame.
    PrintRect("sidebar_flat", ui::Rect::FromXYWH(1, 1, kSideBarWidth, a.height() - 2));
  }
  if (!o.screenshot.empty() && !both.save(QString::fromStdString(o.screenshot), "PNG")) return 1;
  if (o.stay) {
    auto q = flat->BuildQMenu();
    q->popup(QPoint(100, 100));
    return StayOpen(&main);
  }
  return 0;
}

}  // namespace gallery
