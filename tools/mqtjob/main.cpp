// mqtjob: the management tool's jobs without windows, for tests and scripts.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <map>
#include <set>
#include <thread>

#include "job_options.h"
#include "management/core/device_job.h"
#include "management/core/device_tools.h"
#include "management/core/language_table.h"
#include "management/core/management_settings.h"
#include "management/core/scan_pass.h"
#include "management/core/setting_job.h"
#include "printing_events.h"
#include "topqm/topq_constants.h"

namespace {

using mqtjob::JobOptions;
using mqtjob::PrintingEvents;
using Clock = std::chrono::steady_clock;

std::atomic<bool> g_stop{false};
void onSignal(int) { g_stop = true; }

void status(const mqt::Mac& mac, int code, const std::string& text) {
  std::printf("status mac=%s code=%d text=%s\n", mqt::MacFileText(mac).c_str(), code, mqtjob::quoted(text).c_str());
  std::fflush(stdout);
}

// Scan passes until one adds no device (at least two, at most six).
std::vector<topq::TopqDeviceRecord> discover(bool print) {
  PrintingEvents ev;
  ev.quietFound = !print;
  std::size_t before = 0;
  for (int pass = 0; pass < 6 && !g_stop; ++pass) {
    mqt::RunScanPass(ev, g_stop);
    if (pass >= 1 && ev.found.size() == before) break;
    before = ev.found.size();
  }
  return ev.found;
}

std::vector<topq::TopqDeviceRecord> selected(std::vector<topq::TopqDeviceRecord> found, const JobOptions& o) {
  if (!o.macs.empty()) {
    std::set<mqt::Mac> wanted;
    for (const std::string& m : o.macs) {
      mqt::Mac mac{};
      if (mqt::ParseMac(m, mac)) wanted.insert(mac);
    }
    std::erase_if(found, [&](const topq::TopqDeviceRecord& r) { return wanted.count(r.mac) == 0; });
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.mac < b.mac; });
  return found;
}

// The window's timer 0: a discovery pass every 3 s until every MAC answered again.
std::map<mqt::Mac, topq::TopqDeviceRecord> waitSeenAgain(const std::set<mqt::Mac>& macs, double limitS) {
  std::map<mqt::Mac, topq::TopqDeviceRecord> seen;
  const auto end = Clock::now() + std::chrono::milliseconds(static_cast<long>(limitS * 1000));
  while (!g_stop && seen.size() < macs.size() && Clock::now() < end) {
    const auto pass = Clock::now();
    PrintingEvents ev;
    ev.quietFound = true;
    mqt::RunScanPass(ev, g_stop);
    for (const auto& r : ev.found)
      if (macs.count(r.mac)) seen[r.mac] = r;
    while (!g_stop && seen.size() < macs.size() && Clock::now() - pass < std::chrono::seconds(3))
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return seen;
}

mqt::ManagementSettings loadSettings() {
  mqt::ManagementSettings s;
  mqt::LoadManagementSettings(mqt::ManagementSettingsPath(), s);
  return s;
}

mqt::Ipv4 orElse(const std::string& text, const mqt::Ipv4& fallback) {
  mqt::Ipv4 a = fallback;
  if (!text.empty()) mqt::ParseIpv4(text, a);
  return a;
}

std::string settingRefusal(int result, const std::string& detail) {
  if (result == topq::TOPQ_RESULT_AUTH) return mqt::LangText(37);
  if (result == mqt::kSettingNoAck) return "no answer";
  if (result == mqt::kSettingNotSent) return mqt::LangText(36) + " " + detail;
  if (result == mqt::kSettingRefusedHere) return detail;
  return mqt::LangText(38);
}

// After the acknowledged ones answered again: their new lines, or a failure each.
int reportSeenAgain(const std::vector<topq::TopqDeviceRecord>& acked, double limitS, int failed) {
  std::set<mqt::Mac> macs;
  for (const auto& r : acked) macs.insert(r.mac);
  int completed = 0;
  if (!macs.empty()) {
    const auto seen = waitSeenAgain(macs, limitS);
    for (const auto& r : acked) {
      auto it = seen.find(r.mac);
      if (it == seen.end()) {
        status(r.mac, mqt::status::kTimeout, "not seen again");
        ++failed;
        continue;
      }
      std::printf("%s\n", mqtjob::deviceLine(it->second).c_str());
      status(r.mac, 0, mqt::LangText(40));
      ++completed;
    }
  }
  std::printf("done completed=%d failed=%d\n", completed, failed);
  return failed == 0 ? 0 : 1;
}

int apply(const JobOptions& o, const mqt::ManagementSettings& s) {
  mqt::Mac mac{};
  if (!mqt::ParseMac(o.applyMac, mac)) return std::fprintf(stderr, "mqtjob: bad MAC %s\n", o.applyMac.c_str()), 2;
  const auto found = discover(true);
  auto it = std::find_if(found.begin(), found.end(), [&](const auto& r) { return r.mac == mac; });
  if (it == found.end()) return status(mac, -1, "not found"), 1;
  mqt::NetworkChange change{o.dhcp ? 0 : 1, orElse(o.ip, it->ip), orElse(o.netmask, it->netmask),
                            orElse(o.gateway, it->gateway), orElse(o.dns, it->dns)};
  mqt::SettingJob job;
  job.user = o.userGiven ? o.user : s.deviceId;
  job.password = o.passwordGiven ? o.password : s.devicePassword;
  mqt::SettingTarget t{0, *it, change};
  job.targets.push_back(t);
  PrintingEvents ev;
  mqt::RunSettingJob(job, ev, g_stop);
  if (ev.settings.empty()) return 1;
  const mqt::SettingOutcome& out = ev.settings.front();
  if (out.result == mqt::kSettingNoAck) std::printf("ack=none\n");
  else if (out.result >= -1) std::printf("ack=%d\n", out.result);
  if (out.result != 0) {
    status(mac, out.result, settingRefusal(out.result, out.detail));
    std::printf("done completed=0 failed=1\n");
    return 1;
  }
  status(mac, 1, mqt::LangText(42));
  return reportSeenAgain({*it}, o.limitSeconds > 0 ? o.limitSeconds : 30, 0);
}

int ipJob(const JobOptions& o, const mqt::ManagementSettings& s) {
  const auto rowsFound = selected(discover(true), o);
  std::printf("found=%zu\n", rowsFound.size());
  std::vector<mqt::SettingRow> rows;
  for (std::size_t i = 0; i < rowsFound.size(); ++i) rows.push_back({static_cast<int>(i), rowsFound[i]});
  mqt::SettingChoice choice;
  choice.fileForm = o.action == mqtjob::Action::IpFile;
  choice.fileName = o.ipFile;
  choice.staticIp = !o.dhcp;
  const topq::TopqDeviceRecord any = rowsFound.empty() ? topq::TopqDeviceRecord{} : rowsFound.front();
  choice.start = orElse(o.ipRangeStart, {});
  choice.end = orElse(o.ipRangeEnd, {choice.start[0], choice.start[1], choice.start[2], 254});
  choice.netmask = orElse(o.netmask, any.netmask);
  choice.gateway = orElse(o.gateway, any.gateway);
  choice.dns = orElse(o.dns, any.dns);
  const mqt::SettingPlan plan = mqt::PlanSettings(rows, choice);
  if (!plan.error.empty()) return std::printf("error text=%s\n", mqtjob::quoted(plan.error).c_str()), 1;
  int failed = 0;
  for (int row : plan.noAddress)
    status(rowsFound[static_cast<std::size_t>(row)].mac, mqt::kSettingRefusedHere, "no address left in the range"),
        ++failed;
  mqt::SettingJob job{plan.targets, o.userGiven ? o.user : s.deviceId, o.passwordGiven ? o.password : s.devicePassword,
                      1000};
  PrintingEvents ev;
  mqt::RunSettingJob(job, ev, g_stop);
  std::vector<topq::TopqDeviceRecord> acked;
  for (const auto& out : ev.settings) {
    if (out.result == 0) {
      acked.push_back(out.record);
      status(out.record.mac, 1, mqt::LangText(42));
    } else {
      status(out.record.mac, out.result, settingRefusal(out.result, out.detail));
      ++failed;
    }
  }
  return reportSeenAgain(acked, o.limitSeconds > 0 ? o.limitSeconds : 30, failed);
}

int deviceJob(const JobOptions& o, const mqt::ManagementSettings& s) {
  const int code = o.type == "TUVA" ? 0 : o.type == "KIRVAN" ? 1 : -1;
  mqt::DeviceJobConfig c;
  if (!mqt::DeviceTypePrompt(code, c.prompt)) {
    std::fprintf(stderr, "mqtjob: a device job needs --type TUVA or KIRVAN\n");
    return 2;
  }
  const bool update = o.action == mqtjob::Action::Update;
  c.kind = update ? mqt::JobKind::Update : mqt::JobKind::Factory;
  const auto rows = selected(discover(true), o);
  std::printf("found=%zu\n", rows.size());
  if (rows.empty()) return std::printf("done completed=0 failed=0\n"), 1;
  mqt::DeviceToolFiles tools;
  std::string why;
  if (!mqt::WriteDeviceTools(code, update, tools, &why))
    return std::printf("error text=%s\n", mqtjob::quoted(why).c_str()), 1;
  for (std::size_t i = 0; i < rows.size(); ++i)
    c.devices.push_back({static_cast<int>(i), static_cast<int>(i), rows[i]});
  c.user = o.userGiven ? o.user : s.beforeId;
  c.password = o.passwordGiven ? o.password : s.beforePassword;
  c.version = o.version;
  c.factoryAfter = o.factory;
  c.serverPath = tools.server;
  c.toolPath = tools.upgrade;
  c.factoryToolPath = tools.factory;
  c.packagePath = o.package;
  c.tickMs = update ? 8000 : 1000;
  c.limitTicks = update ? s.updateTimeoutTicks : s.factoryTimeoutTicks;
  if (o.limitSeconds > 0) c.limitTicks = std::max(1, static_cast<int>(std::ceil(o.limitSeconds * 1000 / c.tickMs)));
  PrintingEvents ev;
  const mqt::DeviceJobResult r = mqt::RunDeviceJob(c, ev, g_stop);
  mqt::DeleteDeviceTools(tools);
  return r.failed == 0 && r.completed > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  int code = 0;
  const auto o = mqtjob::parseJobOptions(argc, argv, code);
  if (!o) return code;
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  mqt::ManagementSettings s;
  s.beforeId = s.deviceId;
  s.beforePassword = s.devicePassword;
  const mqt::ManagementSettings loaded = loadSettings();
  if (loaded.loaded) s = loaded;
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  switch (o->action) {
    case mqtjob::Action::Discover: {
      const auto found = selected(discover(true), *o);
      std::printf("found=%zu\n", found.size());
      return 0;
    }
    case mqtjob::Action::Apply: return apply(*o, s);
    case mqtjob::Action::IpRange:
    case mqtjob::Action::IpFile: return ipJob(*o, s);
    default: return deviceJob(*o, s);
  }
}
