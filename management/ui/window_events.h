// The workers' reports as messages to the main window: each posted with a heap block that the
// window frees (and that a dropped post frees too).
#pragma once

#include "management/core/job_events.h"
#include "ui/message.h"

namespace mqtui {

constexpr ui::UINT WM_MQT_DEVICE_FOUND = 1025;  // lParam: topq::TopqDeviceRecord*
constexpr ui::UINT WM_MQT_SCAN_DONE = 1026;
constexpr ui::UINT WM_MQT_SETTING_DONE = 1027;
constexpr ui::UINT WM_MQT_UPDATE_STATUS = 1028;  // lParam: JobNotice*
constexpr ui::UINT WM_MQT_UPDATE_DONE = 1029;    // wParam completed, lParam failed
constexpr ui::UINT WM_MQT_FACTORY_STATUS = 1030;
constexpr ui::UINT WM_MQT_FACTORY_DONE = 1031;
constexpr ui::UINT WM_MQT_SETTING_RESULT = 1032;  // lParam: mqt::SettingOutcome*
constexpr ui::UINT WM_MQT_DEVICE_BACK = 1033;     // wParam JobKind, lParam: topq::TopqDeviceRecord*
constexpr ui::UINT WM_MQT_WORKER_ERROR = 1034;    // lParam: std::string*

struct JobNotice {
  mqt::Mac mac{};
  int status = 0;
  std::string detail;
};

class WindowEvents : public mqt::JobEvents {
 public:
  explicit WindowEvents(ui::HWND window) : window_(window) {}
  void DeviceFound(const topq::TopqDeviceRecord& r) override;
  void ScanDone() override;
  void SettingResult(const mqt::SettingOutcome& o) override;
  void SettingDone() override;
  void JobStatus(mqt::JobKind kind, const mqt::Mac& mac, int status, const std::string& detail) override;
  void DeviceBack(mqt::JobKind kind, const topq::TopqDeviceRecord& r) override;
  void JobDone(mqt::JobKind kind, int completed, int failed) override;
  void WorkerError(const std::string& text) override;

 private:
  template <class T>
  void post(ui::UINT msg, ui::WPARAM wp, T* block);
  ui::HWND window_;
};

}  // namespace mqtui
