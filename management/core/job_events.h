// What the workers report. The window's implementation posts each report as a heap block to
// the window (the WM_MQT_* messages); the headless job tool prints them. Workers never touch
// the window's lists or records: they work on copies and report.
#pragma once

#include <string>

#include "device_job_status.h"
#include "mac_text.h"
#include "topq_client.h"

namespace mqt {

// Results of one device of the IP-setting job besides the ack's result byte (0 applied,
// 2 refused credentials, other values refused settings, -1 an invalid ack).
constexpr int kSettingNoAck = kNoAck;      // nothing came within 1 s
constexpr int kSettingNotSent = -100;      // the command could not be sent
constexpr int kSettingRefusedHere = -101;  // ID or password not allowed, no address left

struct SettingOutcome {
  int row = -1;
  topq::TopqDeviceRecord record;  // the device's record with the new settings written in
  NetworkChange change;
  int result = kSettingNoAck;
  std::string detail;
};

class JobEvents {
 public:
  virtual ~JobEvents() = default;
  virtual void DeviceFound(const topq::TopqDeviceRecord& record) = 0;  // WM_MQT_DEVICE_FOUND
  virtual void ScanDone() = 0;                                         // WM_MQT_SCAN_DONE
  virtual void SettingResult(const SettingOutcome& outcome) = 0;
  virtual void SettingDone() = 0;  // WM_MQT_SETTING_DONE
  // WM_MQT_UPDATE_STATUS / WM_MQT_FACTORY_STATUS, with the reason of a failure in words.
  virtual void JobStatus(JobKind kind, const Mac& mac, int status, const std::string& detail) = 0;
  // A device of the job answered again (its row takes this answer's address).
  virtual void DeviceBack(JobKind kind, const topq::TopqDeviceRecord& answer) = 0;
  virtual void JobDone(JobKind kind, int completed, int failed) = 0;  // WM_MQT_UPDATE_DONE ...
  // A failure of the worker itself (a socket that cannot be had, an exception).
  virtual void WorkerError(const std::string& text) = 0;
};

}  // namespace mqt
