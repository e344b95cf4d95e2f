// The controls page: every control of the kit in one window, wired to the gallery's main window.
#include <QApplication>

#include "gallery_main.h"
#include "gallery_output.h"
#include "manager/core/drive_space_view.h"
#include "manager/ui/audio_image_button.h"
#include "manager/ui/color_frame_static.h"
#include "manager/ui/color_label.h"
#include "manager/ui/disk_gauge.h"
#include "manager/ui/drive_combo_box_ex.h"
#include "manager/ui/ellipsis_label.h"
#include "manager/ui/hold_button.h"
#include "manager/ui/image_radio_static.h"
#include "manager/ui/logo_static.h"
#include "manager/ui/mute_image_button.h"
#include "manager/ui/notify_button.h"
#include "manager/ui/pie_chart_ctrl.h"
#include "manager/ui/popup_list_static.h"
#include "manager/ui/slider_wnd.h"
#include "manager/ui/sort_list_ctrl.h"
#include "manager/ui/storage_bar.h"
#include "manager/ui/switch_image_button.h"
#include "manager/ui/text_button.h"
#include "pages.h"
#include "ui/bitmap.h"
#include "ui/text_controls.h"

namespace gallery {
namespace {

ui::Bitmap Picture(const char* name) { return ui::Bitmap::FromFile(std::string(":/gallery/") + name + ".png"); }

void Place(NamedControls& named, const std::string& name, ui::Window* w, int x, int y, int width, int height) {
  w->MoveWindow(x, y, width, height);
  named[name] = w;
}

void AddButtons(GalleryMain& main, NamedControls& n) {
  auto* pan = new mgr::CHoldButton(&main, 1043, true);
  pan->SetMovement(true);
  pan->SetPtzMove(5, -3, 0);
  pan->SetBitmaps(Picture("hold_normal"), Picture("hold_pressed"));
  Place(n, "hold_pan", pan, 10, 10, 40, 30);
  auto* focus = new mgr::CHoldButton(&main, 1047, false);
  focus->SetMovement(true);
  focus->SetPtzValue(-1);
  focus->SetBitmaps(Picture("hold_normal"), Picture("hold_pressed"));
  Place(n, "hold_focus", focus, 60, 10, 40, 30);
  const ui::Bitmap b0 = Picture("button_normal"), b1 = Picture("button_pressed"), b2 = Picture("button_second");
  auto* caption = new mgr::CSwitchImageButton(&main, 1036);
  caption->SetBitmaps(b0, b1, b2);
  Place(n, "caption", caption, 110, 10, 40, 30);
  auto* mic = new mgr::CAudioImageButton(&main, 1071);
  mic->SetBitmaps(b0, b1, b2);
  Place(n, "microphone", mic, 160, 10, 40, 30);
  auto* speaker = new mgr::CMuteImageButton(&main, 1070);
  speaker->SetBitmaps(b0, b1, b2, 0);
  Place(n, "speaker", speaker, 210, 10, 40, 30);
  Place(n, "reconnect", new mgr::CNotifyButton(&main, 1501, "Click here to Cancel"), 10, 50, 140, 26);
  auto* cell = new mgr::CTextButton(&main, 6119);
  cell->SetPosition(160, 50, 60, 20);
  cell->SetText("CH1");
  n["cell_1"] = cell;
  auto* checked = new mgr::CTextButton(&main, 6120);
  checked->SetPosition(226, 50, 60, 20);
  checked->SetText("CH2");
  checked->SetChecked(true);
  n["cell_2"] = checked;
  const ui::Bitmap s0 = Picture("static_normal"), s1 = Picture("static_pressed"), s2 = Picture("static_checked");
  for (int i = 0; i < 2; ++i) {
    auto* layout = new mgr::CImageRadioStatic(&main, 1020 + i);
    layout->SetImages(s0, s0, s1, s0, s2);
    Place(n, "layout_" + std::to_string(i + 1), layout, 10 + 50 * i, 86, 40, 30);
  }
}

void AddGauges(GalleryMain& main, NamedControls& n) {
  auto* time = new mgr::CColorStatic(&main, 1027, 0, ui::SS_CENTER);
  time->SetText("PM 03:58:41");
  Place(n, "time_bar", time, 110, 86, 180, 20);
  auto* gauge = new mgr::CDiskGauge(&main, 1053);
  Place(n, "gauge", gauge, 10, 126, 200, 36);
  gauge->CreateLabel();
  gauge->SetText("C:");
  gauge->SetFreeSpace(1023.9);
  auto* bar = new mgr::CStorageBar(&main, 1054);
  Place(n, "storage_bar", bar, 10, 166, 200, 10);
  bar->SetPos(62);
  auto* slider = new mgr::CSliderWnd(&main, 1046);
  Place(n, "slider", slider, 10, 186, 254, 12);
  slider->SetRange(1, 127);
  slider->SetPos(64);
  auto* list = new mgr::CPopupListStatic(&main, 1061);
  Place(n, "bitrate", list, 10, 206, 70, 16);
  list->SetText("1.5M");
  for (const char* t : {"512K", "1M", "1.5M", "2M"}) list->List()->AddString(t);
  auto* label = new mgr::CColorLabel(&main, 1062);
  label->SetText("D1");
  Place(n, "label", label, 90, 206, 70, 16);
  auto* frame = new mgr::CColorFrameStatic(&main, 1063);
  frame->SetColor(0x0AFF05);
  Place(n, "frame", frame, 170, 206, 90, 4);
  auto* path = new mgr::CEllipsisLabel(&main, 1064, ui::DT_LEFT | ui::DT_SINGLELINE, true);
  path->SetText("C:\\save\\2012\\04\\12\\192.168.1.10-1852-1-20120412_181931-20120412_182431.avi");
  Place(n, "path", path, 10, 230, 250, 16);
  auto* logo = new mgr::CLogoStatic(&main, 1065);
  Place(n, "logo", logo, 10, 252, 232, 46);
  logo->LoadLogo();
}

void AddWidgets(GalleryMain& main, NamedControls& n, int pieAngle) {
  auto* full = new mgr::CPieChartCtrl(&main, 1001);
  const mgr::DriveSpaceView v = mgr::MakeDriveSpaceView(0, 20480);
  full->AddSlice(mgr::kFreeSliceColour, mgr::kFreeSliceText, v.freeSpan, "Free");
  full->AddSlice(mgr::kUsedSliceColour, mgr::kUsedSliceText, v.usedSpan, "Used");
  full->SetTitle(v.title);
  Place(n, "pie_full", full, 300, 10, 180, 156);
  auto* odd = new mgr::CPieChartCtrl(&main, 1002);
  odd->AddSlice(0x00A000, 0x00FFFF, 359, "Most");  // yellow label text
  odd->AddSlice(0x0000A0, 0x00FF00, 1, "Least");   // green label text
  Place(n, "pie_359", odd, 490, 10, 180, 156);
  auto* turned = new mgr::CPieChartCtrl(&main, 1003);
  turned->AddSlice(mgr::kFreeSliceColour, mgr::kFreeSliceText, 90, "Free");
  turned->AddSlice(mgr::kUsedSliceColour, mgr::kUsedSliceText, 270, "Used");
  turned->SetStartAngle(pieAngle);
  Place(n, "pie_drag", turned, 680, 10, 180, 156);
  auto* drives = new mgr::CDriveComboBoxEx(&main, 1035);
  Place(n, "drives", drives, 300, 176, 180, 24);
  drives->FillDrives();
  auto* list = new mgr::CSortListCtrl(&main, 6094);
  list->SetColumnSet(mgr::CSortListCtrl::kScheduleColumns);
  list->Subclass(nullptr, 528);
  const char* rows[][5] = {{"Yard", "CH #1", "MON", "08:00:00", "2.5Hrs"},
                           {"gate", "CH #2", "TUE", "22:00:00", "4.0Hrs"},
                           {"Barn", "CH #1", "", "2027/01/04-15:00:00", "24Hrs"}};
  for (int r = 0; r < 3; ++r) {
    list->InsertItem(r, rows[r][0], r == 0 ? 4 : r == 1 ? 3 : 7);
    for (int c = 1; c < 5; ++c) list->SetItemText(r, c, rows[r][c]);
  }
  Place(n, "schedule_list", list, 300, 210, 560, 140);
}

}  // namespace

int RunControlsPage(const Options& o) {
  GalleryMain main({o.captionOn, o.micOn, o.mute, 0});
  main.MoveWindow(40, 40, 880, 370);
  NamedControls named;
  AddButtons(main, named);
  AddGauges(main, named);
  AddWidgets(main, named, o.pieAngle);
  main.ShowWindow(true);
  main.activateWindow();
  QApplication::processEvents();
  for (const Action& a : o.steps)
    if (!ApplyAction(a, &main, named)) PrintLine("step failed: " + a.verb + ":" + a.target);
  if (o.layout) {
    const ui::Point origin = main.ClientToScreen({0, 0});
    PrintLine("window x=" + std::to_string(origin.x) + " y=" + std::to_string(origin.y));
    for (const auto& [name, w] : named) PrintRect(name, w, &main);
  }
  if (!o.screenshot.empty() && !SaveScreenshot(&main, o.screenshot)) return 1;
  return o.stay ? StayOpen(&main) : 0;
}

}  // namespace gallery
