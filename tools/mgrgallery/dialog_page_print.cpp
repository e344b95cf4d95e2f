#include "dialog_page_print.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "gallery_output.h"
#include "manager/app/live_view_cell.h"
#include "manager/app/qmx_manager_dlg.h"
#include "manager/core/cam_info.h"
#include "manager/core/settings_files.h"
#include "manager/ui/ctrl_messages.h"
#include "manager/ui/text_button.h"
#include "ui/control.h"
#include "ui/report_list.h"

namespace gallery {
namespace {

std::string Demangled(const std::type_info& t) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
  std::string out = status == 0 && name ? name.get() : t.name();
  if (const auto colons = out.rfind("::"); colons != std::string::npos) out = out.substr(colons + 2);
  return out;
}

// The kind a user sees: the widget's (button, edit, combo, ...) or the skinned control's class.
std::string KindOf(ui::Window* w) {
  if (auto* c = dynamic_cast<ui::Control*>(w); c && c->inner()) {
    std::string k = c->inner()->metaObject()->className();
    if (!k.empty() && k[0] == 'Q') k = k.substr(1);
    for (char& ch : k) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return k;
  }
  return Demangled(typeid(*w));
}

// The text as shown: a masked edit shows its mask, never the password.
std::string ShownText(ui::Window* w) {
  if (auto* c = dynamic_cast<ui::Control*>(w))
    if (auto* edit = qobject_cast<QLineEdit*>(c->inner())) return edit->displayText().toStdString();
  return w->Text();
}

std::string Hex(std::uint64_t v, int digits) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%0*llx", digits, static_cast<unsigned long long>(v));
  return text;
}

}  // namespace

std::vector<std::string> ControlLines(ui::Window* dialog) {
  std::vector<std::string> lines;
  for (QObject* o : dialog->findChildren<QObject*>()) {
    auto* w = dynamic_cast<ui::Window*>(o);
    if (!w || w->id() == 0 || w->IsDestroyed() || !w->isVisibleTo(dialog)) continue;
    lines.push_back("control id=" + std::to_string(w->id()) + " kind=" + KindOf(w) + " text=" + Quoted(ShownText(w)) +
                    " enabled=" + (w->isEnabled() ? "1" : "0"));
  }
  return lines;
}

std::vector<std::string> PageStateLines(const std::string& page, ui::Window* dialog) {
  std::vector<std::string> lines;
  if (page == "addserver" || page == "modifyserver") {
    auto* d = dynamic_cast<ui::Dialog*>(dialog);
    auto* list = d ? d->ItemAs<ui::ReportList>(1004) : nullptr;
    for (int r = 0; list && r < list->GetItemCount(); ++r)
      lines.push_back("row index=" + std::to_string(r) + " type=" + Quoted(list->GetItemText(r, 0)) +
                      " address=" + Quoted(list->GetItemText(r, 1)) + " name=" + Quoted(list->GetItemText(r, 2)) +
                      " audio=" + Quoted(list->GetItemText(r, 3)) + " code=" + std::to_string(list->GetItemData(r)));
  }
  if (page == "talkchannel") {
    for (QObject* o : dialog->findChildren<QObject*>()) {
      auto* cell = dynamic_cast<mgr::CTextButton*>(o);
      if (!cell || !cell->isVisibleTo(dialog)) continue;
      const QRect g = cell->geometry();
      lines.push_back("cell id=" + std::to_string(cell->id()) + " x=" + std::to_string(g.x()) + " y=" +
                      std::to_string(g.y()) + " w=" + std::to_string(g.width()) + " h=" + std::to_string(g.height()) +
                      " enabled=" + (cell->IsCellEnabled() ? "1" : "0") + " colour=" + Hex(cell->FaceColor(), 6));
    }
  }
  return lines;
}

void PrintMainMessage(ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp) {
  // A control object in lParam prints as "control" (its address means nothing outside).
  const bool object =
      msg == mgr::WM_CTRL_LBUTTONDOWN || msg == mgr::WM_CTRL_RCLICKED || static_cast<std::uint64_t>(lp) > 0xFFFFFFFFull;
  PrintLine("main msg=" + MessageName(msg) + " id=" + std::to_string(wp) +
            " lparam=" + (object ? std::string("control") : Hex(static_cast<std::uint64_t>(lp) & 0xFFFFFFFFull, 8)));
}

void PrintViews(mgr::CQMXManagerDlg& main, int views) {
  for (int v = 0; v < views && v < 16; ++v) {
    mgr::CLiveViewCell* c = main.Cell(v);
    if (!c) continue;
    PrintLine("view index=" + std::to_string(v) + " state=" + std::to_string(c->State()) +
              " bitrate=" + std::to_string(c->GetMPEG4BitRate()) + " width=" + std::to_string(c->GetFrameWidth()) +
              " height=" + std::to_string(c->GetFrameHeight()));
  }
}

void PrintFilesAnew(const std::string& folder, int instance, mgr::CQMXManagerDlg& main, int keeperStarts) {
  mgr::ManagerSettings s;
  mgr::LoadSettings(folder, instance, s);
  for (int slot = 0; slot < mgr::kMaxCameras; ++slot) {
    const mgr::CCamInfo* c = s.cameras[static_cast<std::size_t>(slot)].get();
    if (!c) continue;
    PrintLine("camera slot=" + std::to_string(slot) + " alias=" + Quoted(c->GetAlias()) +
              " address=" + Quoted(c->GetAddress()) + " port=" + std::to_string(c->GetPort()) +
              " channels=" + std::to_string(c->GetChannel()) + " id=" + Quoted(c->GetID()) +
              " model_code=" + std::to_string(c->m_modelCode) + " model_number=" + std::to_string(c->m_modelNumber) +
              " fps=" + std::to_string(c->GetFps()) + " protocol=" + std::to_string(c->m_protocol) +
              " output=" + std::to_string(c->m_outputType) + " mic_port=" + std::to_string(c->m_micPort) +
              " speaker_port=" + std::to_string(c->m_speakerPort) +
              " enable_audio=" + std::to_string(c->m_enableAudio) + " enable_mic=" + std::to_string(c->m_enableMic) +
              " enable_speaker=" + std::to_string(c->m_enableSpeaker));
  }
  const auto& secure = main.Secure();
  const mgr::SerialChoice& serial = main.SerialOptions();
  PrintLine(
      "settings timer_interval=" + std::to_string(s.node.timerInterval) +
      " storage_limit=" + std::to_string(s.node.storageLimit) + " delete_unit=" + std::to_string(s.node.deleteUnit) +
      " com_open=" + std::to_string(s.node.comOpen) + " serial_port=" + std::to_string(s.node.serialPort) + " baud=" +
      std::to_string(
          mgr::kBaudRates[serial.baudIndex >= 0 && serial.baudIndex < 6 ? static_cast<std::size_t>(serial.baudIndex)
                                                                        : 1]) +
      " password_enabled=" + std::to_string(secure.IsEnablePasswd ? secure.IsEnablePasswd() : -1) +
      " save_folder=" + Quoted(s.ini.saveFolder) + " keeper_starts=" + std::to_string(keeperStarts));
}

}  // namespace gallery
