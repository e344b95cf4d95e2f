// The main window's workers and their reports.
#include <memory>

#include "main_dialog.h"
#include "management/core/device_job.h"
#include "management/core/language_table.h"
#include "management/core/scan_pass.h"
#include "management/core/setting_job.h"
#include "setting_dialog.h"
#include "ui/choice_controls.h"
#include "ui/message_box.h"
#include "window_events.h"

namespace mqtui {

using mqt::LangText;

namespace {
constexpr const char* kCaption = "MQTManagement";

// Every worker body runs inside a guard: an exception is posted as a report, never lost.
template <class F>
win::Worker::Body guarded(std::shared_ptr<WindowEvents> events, const char* what, F body) {
  return [events, what, body](const win::StopToken& stop) {
    try {
      body(*events, stop);
    } catch (...) {
      events->WorkerError(what);
    }
  };
}
}  // namespace

bool MainDialog::startScan() {
  if (!scan_) scan_ = std::make_unique<win::Worker>("mqt-scan");
  scan_->Stop(std::chrono::milliseconds(3000));
  auto events = std::make_shared<WindowEvents>(hwnd());
  return scan_->Start(guarded(events, "[ERROR] TopqThreadProc : TopqThreadProcRun",
                              [](WindowEvents& ev, const win::StopToken& stop) { mqt::RunScanPass(ev, stop.Flag()); }));
}

bool MainDialog::WorkersIdle() const {
  for (const auto* w : {&scan_, &setting_, &job_})
    if (*w && (*w)->Running()) return false;
  return model_.mode() == mqt::kIdle || model_.mode() == mqt::kFirmwarePanel;
}

void MainDialog::stopWorkers() {
  for (auto* w : {&scan_, &setting_, &job_})
    if (*w) (*w)->Stop(std::chrono::milliseconds(3000));
}

void MainDialog::OnTimer(std::uint32_t id) {
  if (id != 0) return;
  startScan();
  (void)SetTimer(0, 3000);  // on our own live window: it cannot fail
}

void MainDialog::onIpSetting() {
  if (model_.mode() != mqt::kIdle) return;
  auto rows = model_.SettingRows();
  if (rows.empty()) {
    ui::MessageBox(this, LangText(28), kCaption, ui::MB_OK);
    return;
  }
  mqt::SettingChoice choice;
  if (!scripted_) {
    SettingDialog dialog(this, settingsPath_);
    if (dialog.DoModal() != ui::IDOK) return;
    choice = dialog.choice();
  } else {
    mqt::ManagementSettings s;
    mqt::LoadManagementSettings(settingsPath_, s);
    choice = {!scriptedIpFile_.empty(), scriptedIpFile_, true, s.startIp, s.endIp, s.netmask, s.gateway, s.dns};
  }
  if (choice.fileForm && choice.fileName.empty()) return;
  if (ui::MessageBox(this, LangText(49), kCaption, ui::MB_OKCANCEL | ui::MB_ICONQUESTION) != ui::IDOK) return;
  mqt::SettingJob job;
  if (!askLogin(false, job.user, job.password)) return;
  const mqt::SettingPlan plan = mqt::PlanSettings(rows, choice);
  if (!plan.error.empty()) {
    ui::MessageBox(this, plan.error, kCaption, ui::MB_OK | ui::MB_ICONERROR);
    return;
  }
  for (int row : plan.noAddress)
    model_.OnSettingResult({row,
                            model_.rows()[static_cast<std::size_t>(row)].record,
                            {},
                            mqt::kSettingRefusedHere,
                            "no address left in the range"});
  job.targets = plan.targets;
  if (scan_) scan_->Stop(std::chrono::milliseconds(3000));
  if (!setting_) setting_ = std::make_unique<win::Worker>("mqt-setting");
  auto events = std::make_shared<WindowEvents>(hwnd());
  const bool started = setting_->Start(
      guarded(events, "[ERROR] MqtSettingThreadProc : MqtSettingThreadProcRun",
              [job](WindowEvents& ev, const win::StopToken& stop) { mqt::RunSettingJob(job, ev, stop.Flag()); }));
  if (!started) {
    ui::MessageBox(this, "Error, internal", kCaption, ui::MB_OKCANCEL | ui::MB_ICONERROR);
    return;
  }
  setMode(mqt::kIpJob);
}

void MainDialog::onStartJob(bool update) {
  if (model_.mode() == mqt::kDeviceJob) {
    ui::MessageBox(this, LangText(57), kCaption, ui::MB_OK);
    return;
  }
  if (model_.CheckedRows().empty()) {
    ui::MessageBox(this, LangText(28), kCaption, ui::MB_OK);
    onCancelPanel();
    return;
  }
  const std::string id = GetItemText(1055), password = GetItemText(1056);
  if (id.empty()) return void(ui::MessageBox(this, LangText(34), kCaption, ui::MB_OK)), Item(1055)->setFocus();
  if (password.empty()) return void(ui::MessageBox(this, LangText(35), kCaption, ui::MB_OK)), Item(1056)->setFocus();
  if (update && packagePath_.empty()) return void(ui::MessageBox(this, LangText(56), kCaption, ui::MB_OK));
  const int type = ItemAs<ui::ComboBox>(1066)->GetCurSel();
  mqt::DeviceJobConfig c;
  if (!mqt::DeviceTypePrompt(type, c.prompt))
    return void(ui::MessageBox(this, "Choose the device type first.", kCaption, ui::MB_OK | ui::MB_ICONERROR));
  if (ui::MessageBox(this, LangText(update ? 50 : 60), kCaption, ui::MB_OKCANCEL | ui::MB_ICONQUESTION) != ui::IDOK)
    return;
  std::string why;
  mqt::DeleteDeviceTools(tools_);
  if (!mqt::WriteDeviceTools(type, update, tools_, &why))
    return void(ui::MessageBox(this, why, kCaption, ui::MB_OK | ui::MB_ICONERROR));
  c.kind = update ? mqt::JobKind::Update : mqt::JobKind::Factory;
  c.devices = model_.StartDeviceJob();
  c.user = id;
  c.password = password;
  c.version = GetItemText(1061);
  c.factoryAfter = update && IsChecked(1062);
  c.serverPath = tools_.server;
  c.toolPath = tools_.upgrade;
  c.factoryToolPath = tools_.factory;
  c.packagePath = packagePath_;
  c.tickMs = update ? 8000 : 1000;
  c.limitTicks = update ? settings_.updateTimeoutTicks : settings_.factoryTimeoutTicks;
  if (scan_) scan_->Stop(std::chrono::milliseconds(3000));
  if (!job_) job_ = std::make_unique<win::Worker>("mqt-job");
  auto events = std::make_shared<WindowEvents>(hwnd());
  const char* what = update ? "[ERROR] MqtUpdateManagerThreadProc : MqtUpdateManagerThreadProcRun"
                            : "[ERROR] MqtFactoryDefaultThreadProc : MqtFactoryDefaultThreadProcRun";
  if (!job_->Start(guarded(events, what, [c](WindowEvents& ev, const win::StopToken& stop) {
        mqt::RunDeviceJob(c, ev, stop.Flag());
      }))) {
    ui::MessageBox(this, "Error, internal", kCaption, ui::MB_OKCANCEL | ui::MB_ICONERROR);
    return;
  }
  setMode(mqt::kDeviceJob);
  savePanel();
}

ui::LRESULT MainDialog::OnMessage(ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp) {
  if (msg >= WM_MQT_DEVICE_FOUND && msg <= WM_MQT_WORKER_ERROR) return onWorkerMessage(msg, wp, lp);
  return 0;
}

ui::LRESULT MainDialog::onWorkerMessage(ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp) {
  switch (msg) {
    case WM_MQT_DEVICE_FOUND: {
      std::unique_ptr<topq::TopqDeviceRecord> r(reinterpret_cast<topq::TopqDeviceRecord*>(lp));
      model_.OnDeviceFound(*r);
      break;
    }
    case WM_MQT_SCAN_DONE: model_.OnScanDone(); break;
    case WM_MQT_SETTING_RESULT: {
      std::unique_ptr<mqt::SettingOutcome> o(reinterpret_cast<mqt::SettingOutcome*>(lp));
      model_.OnSettingResult(*o);
      break;
    }
    case WM_MQT_SETTING_DONE:
      model_.OnSettingDone();
      if (model_.mode() == mqt::kIpJob) {
        startScan();
        (void)SetTimer(0, 3000);  // on our own live window: it cannot fail
      }
      break;
    case WM_MQT_UPDATE_STATUS:
    case WM_MQT_FACTORY_STATUS: {
      std::unique_ptr<JobNotice> n(reinterpret_cast<JobNotice*>(lp));
      model_.OnJobStatus(msg == WM_MQT_UPDATE_STATUS ? mqt::JobKind::Update : mqt::JobKind::Factory, n->mac, n->status,
                         n->detail);
      break;
    }
    case WM_MQT_DEVICE_BACK: {
      std::unique_ptr<topq::TopqDeviceRecord> r(reinterpret_cast<topq::TopqDeviceRecord*>(lp));
      model_.OnDeviceBack(static_cast<mqt::JobKind>(wp), *r);
      break;
    }
    case WM_MQT_UPDATE_DONE:
    case WM_MQT_FACTORY_DONE: {
      const auto kind = msg == WM_MQT_UPDATE_DONE ? mqt::JobKind::Update : mqt::JobKind::Factory;
      const std::string text = model_.OnJobDone(kind, static_cast<int>(wp), static_cast<int>(lp));
      mqt::DeleteDeviceTools(tools_);
      setMode(mqt::kIdle);
      ui::MessageBox(this, text, kCaption, ui::MB_OK | (lp == 0 ? ui::MB_ICONINFORMATION : ui::MB_ICONWARNING));
      break;
    }
    case WM_MQT_WORKER_ERROR: {
      std::unique_ptr<std::string> t(reinterpret_cast<std::string*>(lp));
      ui::MessageBox(this, *t, kCaption, ui::MB_OK | ui::MB_ICONERROR);
      break;
    }
    default: break;
  }
  if (!model_.WantsRescanTimer()) (void)KillTimer(0);  // on our own live window: it cannot fail
  layout();
  return 0;
}

void MainDialog::OnDestroy() {
  (void)KillTimer(0);  // on our own window, still live in OnDestroy
  stopWorkers();
  mqt::DeleteDeviceTools(tools_);
  mqt::DestroyLanguageTable();
  ui::Dialog::OnDestroy();
}

}  // namespace mqtui
