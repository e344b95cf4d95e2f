#include "db_viewer_dialog.h"

#include <cstdio>

#include "management/core/ip_file.h"
#include "ui/report_list.h"

namespace mqtui {
namespace {

ui::DialogTemplate viewerTemplate() {
  using ui::ControlKind;
  using ui::Rect;
  return {"DB Viewer",
          700,
          420,
          {
              {1046, ControlKind::ReportList, Rect::FromXYWH(10, 10, 680, 360), "", 0},
              {ui::IDOK, ControlKind::Button, Rect::FromXYWH(530, 382, 75, 26), "OK", ui::BS_DEFPUSHBUTTON},
              {ui::IDCANCEL, ControlKind::Button, Rect::FromXYWH(615, 382, 75, 26), "Cancel", 0},
          }};
}

}  // namespace

DbViewerDialog::DbViewerDialog(ui::Window* parent, std::string fileName)
    : ui::Dialog(viewerTemplate(), parent), fileName_(std::move(fileName)) {}

bool DbViewerDialog::OnInitDialog() {
  auto* list = ItemAs<ui::ReportList>(1046);
  list->SetGridLines(true);
  list->SetFullRowSelect(true);
  const char* names[] = {"No.", "MAC address", "Type", "IP address", "Subnet mask", "Gateway", "DNS", "State"};
  const int widths[] = {6, 13, 5, 10, 10, 10, 10, 15};
  const int unit = (680 - 20) / 64;
  for (int c = 0; c < 8; ++c) list->InsertColumn(c, names[c], widths[c] * unit);
  int n = 0;
  for (const mqt::IpFileLine& l : mqt::ReadIpFile(fileName_)) {
    char no[16];
    std::snprintf(no, sizeof no, "%4d", ++n);
    const int row = list->InsertItem(list->GetItemCount(), no);
    const std::string cells[] = {l.mac,    l.isStatic ? "STATIC" : "DHCP", l.ipText, l.netmaskText, l.gatewayText,
                                 l.dnsText};
    for (int c = 0; c < 6; ++c) list->SetItemText(row, c + 1, cells[c]);
  }
  return true;
}

}  // namespace mqtui
