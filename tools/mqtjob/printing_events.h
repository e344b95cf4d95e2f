#pragma once
// JobEvents of the job tool: every report becomes a line on standard output.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "management/core/job_events.h"

namespace mqtjob {

std::string quoted(const std::string& text);
std::string deviceLine(const topq::TopqDeviceRecord& r);

class PrintingEvents : public mqt::JobEvents {
 public:
  void DeviceFound(const topq::TopqDeviceRecord& r) override;
  void ScanDone() override {}
  void SettingResult(const mqt::SettingOutcome& o) override;
  void SettingDone() override {}
  void JobStatus(mqt::JobKind kind, const mqt::Mac& mac, int status, const std::string& detail) override;
  void DeviceBack(mqt::JobKind, const topq::TopqDeviceRecord& r) override;
  void JobDone(mqt::JobKind, int completed, int failed) override;
  void WorkerError(const std::string& text) override;

  // Devices by MAC in the order they first answered (the device list of a scan).
  std::vector<topq::TopqDeviceRecord> found;
  std::vector<mqt::SettingOutcome> settings;
  int errors = 0;
  bool quietFound = false;  // collect answers without printing them

 private:
  std::mutex m_;
};

}  // namespace mqtjob
