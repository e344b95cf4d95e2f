#include "window_events.h"

#include "ui/messaging.h"

namespace mqtui {

template <class T>
void WindowEvents::post(ui::UINT msg, ui::WPARAM wp, T* block) {
  // A window that is gone hears nothing; the drop handler frees the block then.
  (void)ui::PostMessage(window_, msg, wp, reinterpret_cast<ui::LPARAM>(block),
                        [block](ui::UINT, ui::WPARAM, ui::LPARAM) { delete block; });
}

void WindowEvents::DeviceFound(const topq::TopqDeviceRecord& r) {
  post(WM_MQT_DEVICE_FOUND, 0, new topq::TopqDeviceRecord(r));
}
void WindowEvents::ScanDone() { (void)ui::PostMessage(window_, WM_MQT_SCAN_DONE, 0, 0); }
void WindowEvents::SettingResult(const mqt::SettingOutcome& o) {
  post(WM_MQT_SETTING_RESULT, 0, new mqt::SettingOutcome(o));
}
void WindowEvents::SettingDone() { (void)ui::PostMessage(window_, WM_MQT_SETTING_DONE, 0, 0); }
void WindowEvents::JobStatus(mqt::JobKind kind, const mqt::Mac& mac, int status, const std::string& detail) {
  post(kind == mqt::JobKind::Update ? WM_MQT_UPDATE_STATUS : WM_MQT_FACTORY_STATUS, 0,
       new JobNotice{mac, status, detail});
}
void WindowEvents::DeviceBack(mqt::JobKind kind, const topq::TopqDeviceRecord& r) {
  post(WM_MQT_DEVICE_BACK, static_cast<ui::WPARAM>(kind), new topq::TopqDeviceRecord(r));
}
void WindowEvents::JobDone(mqt::JobKind kind, int completed, int failed) {
  (void)ui::PostMessage(window_, kind == mqt::JobKind::Update ? WM_MQT_UPDATE_DONE : WM_MQT_FACTORY_DONE,
                        static_cast<ui::WPARAM>(completed), static_cast<ui::LPARAM>(failed));
}
void WindowEvents::WorkerError(const std::string& text) { post(WM_MQT_WORKER_ERROR, 0, new std::string(text)); }

}  // namespace mqtui
