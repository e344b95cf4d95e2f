// JobEvents that keep everything reported, for the tests.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "management/core/job_events.h"

namespace mqt::testing {

struct StatusReport {
  JobKind kind;
  Mac mac;
  int status;
  std::string detail;
};

class RecordingEvents : public JobEvents {
 public:
  void DeviceFound(const topq::TopqDeviceRecord& r) override { lock(), found.push_back(r); }
  void ScanDone() override { lock(), ++scanDone; }
  void SettingResult(const SettingOutcome& o) override { lock(), settings.push_back(o); }
  void SettingDone() override { lock(), ++settingDone; }
  void JobStatus(JobKind k, const Mac& m, int s, const std::string& d) override {
    lock(), statuses.push_back({k, m, s, d});
  }
  void DeviceBack(JobKind, const topq::TopqDeviceRecord& r) override { lock(), back.push_back(r); }
  void JobDone(JobKind, int c, int f) override { lock(), completed = c, failed = f, ++jobDone; }
  void WorkerError(const std::string& t) override { lock(), errors.push_back(t); }

  std::vector<topq::TopqDeviceRecord> found, back;
  std::vector<SettingOutcome> settings;
  std::vector<StatusReport> statuses;
  std::vector<std::string> errors;
  int scanDone = 0, settingDone = 0, jobDone = 0, completed = -1, failed = -1;

 private:
  std::unique_lock<std::mutex> lock() { return std::unique_lock<std::mutex>(m_); }
  std::mutex m_;
};

}  // namespace mqt::testing
