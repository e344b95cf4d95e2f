#include "script_driver.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <chrono>
#include <cstdio>

#include "ui/ip_address_control.h"
#include "ui/message_loop.h"

namespace mqtprogram {
namespace {

std::string colourText(const std::optional<mqt::Colour>& c) {
  if (!c) return "-";
  char buf[8];
  std::snprintf(buf, sizeof buf, "%06X", *c);
  return buf;
}

bool waitIdle(mqtui::MainDialog& w, int timeoutS) {
  return ui::RunMessagesUntil([&] { return w.WorkersIdle(); }, timeoutS * 1000);
}

bool act(mqtui::MainDialog& w, const std::string& a, const ScriptOptions& o) {
  const auto colon = a.find(':');
  const std::string verb = a.substr(0, colon);
  const std::string arg = colon == std::string::npos ? "" : a.substr(colon + 1);
  if (verb == "discover") w.Press(1000);
  else if (verb == "clear") w.Press(1001);
  else if (verb == "arp") w.Press(1003);
  else if (verb == "ipsetting") w.Press(1004);
  else if (verb == "apply") {
    mqt::Ipv4 ip{};
    if (!arg.empty() && mqt::ParseIpv4(arg, ip)) w.ItemAs<ui::IpAddressControl>(102)->SetAddress(ip);
    w.Press(1027);
  } else if (verb == "check-all") {
    for (std::size_t i = 0; i < w.model().rows().size(); ++i) w.CheckRow(static_cast<int>(i), true);
  } else if (verb == "check") w.CheckRow(std::atoi(arg.c_str()), true);
  else if (verb == "uncheck") w.CheckRow(std::atoi(arg.c_str()), false);
  else if (verb == "select") w.ClickRow(std::atoi(arg.c_str()));
  else if (verb == "sort") w.SortColumn(std::atoi(arg.c_str()));
  else if (verb == "firmware") w.Press(1005);
  else if (verb == "update" || verb == "factory") {
    w.SetPanel(o.user, o.password, o.type, o.package, o.version, o.factory);
    w.Press(verb == "update" ? 1063 : 1067);
  } else if (verb == "cancel") w.Press(1064);
  else if (verb == "wait") ui::RunMessagesFor(std::atoi(arg.c_str()));
  else if (verb == "screenshot") return w.grab().toImage().save(QString::fromStdString(arg), "PNG");
  else return false;
  return true;
}

}  // namespace

int RunScript(mqtui::MainDialog& w, const ScriptOptions& o, RecordingPrompter&) {
  w.SetScriptedLogin(o.user, o.password);
  w.SetScriptedIpFile(o.ipFile);
  ui::RunMessagesFor(200);
  for (const std::string& step : o.actions) {
    // "&action" does not wait for the window to be idle afterwards (a picture mid-job).
    const bool noWait = !step.empty() && step[0] == '&';
    const std::string a = noWait ? step.substr(1) : step;
    if (!act(w, a, o)) {
      std::fprintf(stderr, "MQTManagement: cannot do %s\n", a.c_str());
      return 1;
    }
    ui::RunMessagesFor(50);
    if (!noWait && !waitIdle(w, o.timeoutS)) {
      std::fprintf(stderr, "MQTManagement: %s did not end in time\n", a.c_str());
      return 1;
    }
  }
  ui::RunMessagesFor(200);
  if (!o.screenshot.empty() && !w.grab().toImage().save(QString::fromStdString(o.screenshot), "PNG")) return 1;
  return 0;
}

void PrintReport(const mqtui::MainDialog& w, const RecordingPrompter& p) {
  std::printf("mode=%d\nrows=%zu\n", w.model().mode(), w.model().rows().size());
  for (std::size_t i = 0; i < w.model().rows().size(); ++i) {
    const mqt::Row& r = w.model().rows()[i];
    const mqt::Cell& st = r.cells[mqt::kColState];
    std::printf("row=%zu mac=%s ip=%s web=%s state=\"%s\" state_bg=%s ip_bg=%s progress=%d\n", i,
                mqt::MacFileText(r.record.mac).c_str(), r.cells[mqt::kColIp].text.c_str(),
                r.cells[mqt::kColWeb].text.c_str(), st.text.c_str(), colourText(st.bg).c_str(),
                colourText(r.cells[mqt::kColIp].bg).c_str(), st.progress);
  }
  for (const std::string& b : p.boxes) {
    std::string one = b;
    for (char& c : one)
      if (c == '\n') c = ' ';
    std::printf("box=\"%s\"\n", one.c_str());
  }
  std::fflush(stdout);
}

}  // namespace mqtprogram
