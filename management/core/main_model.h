// The main window's state without the window: its mode (0 idle, 1 scanning, 2 waiting for a
// device changed by Apply, 3 IP-setting job, 4 firmware panel, 5 update or factory job), the
// device rows with their cells (texts, colours, progress), the three device lists, the
// selection (kept by MAC), sorting, collision marks and what each worker report does. The
// window only mirrors the rows into its list control; it alone calls this class.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "device_job.h"
#include "device_list.h"
#include "job_events.h"
#include "setting_plan.h"

namespace mqt {

using Colour = std::uint32_t;  // 0x00BBGGRR
constexpr Colour kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0x0000FF, kYellow = 0x00FFFF, kGreen = 0x00FF00,
                 kSelectionBlue = 0xC56A31;

struct Cell {
  std::string text;
  std::optional<Colour> fg, bg;  // none: the list's own
  int progress = -1;             // 0..100: a progress bar in the cell
  std::string tip;               // the reason of a failure, shown as the cell's tool tip
};

constexpr int kColumns = 7;  // No., Model name, MAC, IP, Web port, AV port, State
enum Column { kColNo, kColModel, kColMac, kColIp, kColWeb, kColAv, kColState };

struct Row {
  topq::TopqDeviceRecord record;
  bool checked = false;
  std::array<Cell, kColumns> cells;
};

enum Mode { kIdle = 0, kScanning = 1, kApplyWait = 2, kIpJob = 3, kFirmwarePanel = 4, kDeviceJob = 5 };

class MainModel {
 public:
  int mode() const { return mode_; }
  // Mode change with its side effects on the lists; false for a value outside 0..5.
  bool SetMode(int m);
  // Timer 0 (a discovery pass every 3 s) lives in modes 2 and 3.
  bool WantsRescanTimer() const { return mode_ == kApplyWait || mode_ == kIpJob; }

  const std::vector<Row>& rows() const { return rows_; }
  void SetChecked(int row, bool on);
  void SetAllChecked(bool on);
  std::vector<int> CheckedRows() const;

  // Clear: every row, the three lists, the selection; mode 0.
  void Clear();
  // A click on a row (or on nothing: -1).
  void Select(int row);
  int selectedRow() const;
  const topq::TopqDeviceRecord* selected() const;
  // Sorts by a column (not 0), ascending and descending in turn; the web port by number.
  void SortBy(int column);

  // Apply was acknowledged for the selected device: its State cell says so, mode 2.
  void ApplyAcknowledged(const Mac& mac);
  // The IP-setting job's input: copies of the checked rows.
  std::vector<SettingRow> SettingRows() const;
  // The devices of an update or factory job (the job list is filled from the checked rows).
  std::vector<DeviceJobTarget> StartDeviceJob();

  // The workers' reports, on the window's thread.
  void OnDeviceFound(const topq::TopqDeviceRecord& r);
  void OnScanDone();
  void OnSettingResult(const SettingOutcome& o);
  void OnSettingDone();
  void OnJobStatus(JobKind kind, const Mac& mac, int status, const std::string& detail);
  void OnDeviceBack(JobKind kind, const topq::TopqDeviceRecord& r);
  // The end box's text: completion only when every device completed.
  std::string OnJobDone(JobKind kind, int completed, int failed);

  const DeviceList& devices() const { return devices_; }
  const DeviceList& changed() const { return changed_; }
  const DeviceList& jobs() const { return jobs_; }
  int outstanding() const { return outstanding_; }

 private:
  int rowOfMac(const Mac& mac) const;
  void fillRow(Row& row, const topq::TopqDeviceRecord& r);
  void rewriteRow(int row, const topq::TopqDeviceRecord& r);
  void markCollisions(int row, bool changedText);
  void state(int row, const std::string& text, Colour fg, Colour bg, const std::string& tip = {});
  void renumber();
  void markSelection();

  int mode_ = kIdle;
  std::vector<Row> rows_;
  DeviceList devices_, changed_, jobs_;
  int outstanding_ = 0;
  std::optional<Mac> selectedMac_;
  Mac appliedMac_{};
  int sortColumn_ = -1;
  bool sortDescending_ = false;
};

}  // namespace mqt
