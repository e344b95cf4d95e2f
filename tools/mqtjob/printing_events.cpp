#include "printing_events.h"

#include <cstdio>

#include "management/core/language_table.h"

namespace mqtjob {

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += (c == '\n' || c == '\r') ? ' ' : c;
  }
  return out + "\"";
}

std::string deviceLine(const topq::TopqDeviceRecord& r) {
  const std::string web = r.webPort ? std::to_string(r.webPort) : "-";
  return "device mac=" + mqt::MacFileText(r.mac) + " ip=" + mqt::FormatIpv4(r.sender) + " web=" + web;
}

void PrintingEvents::DeviceFound(const topq::TopqDeviceRecord& r) {
  std::lock_guard<std::mutex> hold(m_);
  for (const auto& f : found)
    if (f.mac == r.mac) return;
  found.push_back(r);
  if (!quietFound) std::printf("%s\n", deviceLine(r).c_str());
}

void PrintingEvents::SettingResult(const mqt::SettingOutcome& o) {
  std::lock_guard<std::mutex> hold(m_);
  settings.push_back(o);
}

void PrintingEvents::JobStatus(mqt::JobKind kind, const mqt::Mac& mac, int status, const std::string& detail) {
  std::lock_guard<std::mutex> hold(m_);
  std::string text = mqt::JobStatusText(kind, status);
  if (!detail.empty()) text += (text.empty() ? "" : ": ") + detail;
  std::printf("status mac=%s code=%d text=%s\n", mqt::MacFileText(mac).c_str(), status, quoted(text).c_str());
  std::fflush(stdout);
}

void PrintingEvents::DeviceBack(mqt::JobKind, const topq::TopqDeviceRecord& r) {
  std::lock_guard<std::mutex> hold(m_);
  std::printf("%s\n", deviceLine(r).c_str());
}

void PrintingEvents::JobDone(mqt::JobKind, int completed, int failed) {
  std::lock_guard<std::mutex> hold(m_);
  std::printf("done completed=%d failed=%d\n", completed, failed);
  std::fflush(stdout);
}

void PrintingEvents::WorkerError(const std::string& text) {
  std::lock_guard<std::mutex> hold(m_);
  ++errors;
  std::printf("error text=%s\n", quoted(text).c_str());
  std::fflush(stdout);
}

}  // namespace mqtjob
