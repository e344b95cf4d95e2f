#include "main_model.h"

#include <algorithm>
#include <cstdio>

#include "language_table.h"
#include "topqm/topq_constants.h"

namespace mqt {
namespace {

std::string avPorts(const topq::TopqDeviceRecord& r) {
  const auto& p = r.streamPorts;
  if (p[0] == 0) return "-";
  std::string s = std::to_string(p[0]);
  if (p[1] != 0) s += " / " + std::to_string(p[1]);
  if (p[1] != 0 && p[2] != 0) s += " / " + std::to_string(p[2]);
  return s;
}

std::string number(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%4d", n);
  return buf;
}

}  // namespace

bool MainModel::SetMode(int m) {
  if (m < kIdle || m > kDeviceJob) return false;
  if (m == kIdle && mode_ == kIpJob) {
    changed_.Clear();
    outstanding_ = 0;
  }
  if (m == kIdle && mode_ == kFirmwarePanel) jobs_.Clear();
  mode_ = m;
  return true;
}

void MainModel::SetChecked(int row, bool on) {
  if (row >= 0 && row < static_cast<int>(rows_.size())) rows_[static_cast<std::size_t>(row)].checked = on;
}

void MainModel::SetAllChecked(bool on) {
  for (Row& r : rows_) r.checked = on;
}

std::vector<int> MainModel::CheckedRows() const {
  std::vector<int> out;
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].checked) out.push_back(static_cast<int>(i));
  return out;
}

void MainModel::Clear() {
  rows_.clear();
  devices_.Clear();
  changed_.Clear();
  jobs_.Clear();
  outstanding_ = 0;
  selectedMac_.reset();
  mode_ = kIdle;
}

int MainModel::rowOfMac(const Mac& mac) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].record.mac == mac) return static_cast<int>(i);
  return -1;
}

void MainModel::Select(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) selectedMac_.reset();
  else selectedMac_ = rows_[static_cast<std::size_t>(row)].record.mac;
  markSelection();
}

int MainModel::selectedRow() const { return selectedMac_ ? rowOfMac(*selectedMac_) : -1; }

const topq::TopqDeviceRecord* MainModel::selected() const {
  const int r = selectedRow();
  return r < 0 ? nullptr : &rows_[static_cast<std::size_t>(r)].record;
}

void MainModel::markSelection() {
  const int sel = selectedRow();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    Cell& c = rows_[i].cells[kColNo];
    if (static_cast<int>(i) == sel) {
      c.fg = kWhite;
      c.bg = kSelectionBlue;
    } else {
      c.fg.reset();
      c.bg.reset();
    }
  }
}

void MainModel::fillRow(Row& row, const topq::TopqDeviceRecord& r) {
  row.record = r;
  row.cells[kColModel].text = r.modelName;
  row.cells[kColMac].text = MacListText(r.mac);
  row.cells[kColIp].text = FormatIpv4(r.sender);
  row.cells[kColWeb].text = r.webPort ? std::to_string(r.webPort) : "-";
  row.cells[kColAv].text = avPorts(r);
}

void MainModel::renumber() {
  devices_.Clear();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    rows_[i].cells[kColNo].text = number(static_cast<int>(i) + 1);
    devices_.Append(static_cast<int>(i), rows_[i].record);
  }
}

void MainModel::state(int row, const std::string& text, Colour fg, Colour bg, const std::string& tip) {
  Cell& c = rows_[static_cast<std::size_t>(row)].cells[kColState];
  c.text = text;
  c.fg = fg;
  c.bg = bg;
  c.progress = -1;
  c.tip = tip;
}

void MainModel::rewriteRow(int row, const topq::TopqDeviceRecord& r) {
  Row& target = rows_[static_cast<std::size_t>(row)];
  fillRow(target, r);
  target.cells[kColIp].fg = kBlack;
  target.cells[kColIp].bg = kWhite;
  if (DeviceNode* n = devices_.Find(row)) n->record = r;
}

void MainModel::markCollisions(int row, bool changedText) {
  const auto& sender = rows_[static_cast<std::size_t>(row)].record.sender;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (static_cast<int>(i) == row || rows_[i].record.sender != sender) continue;
    for (int r : {row, static_cast<int>(i)}) {
      rows_[static_cast<std::size_t>(r)].cells[kColIp].fg = kWhite;
      rows_[static_cast<std::size_t>(r)].cells[kColIp].bg = kRed;
    }
    state(row, LangText(changedText ? 41 : 39), kWhite, kRed);
    state(static_cast<int>(i), LangText(39), kWhite, kRed);
  }
}

void MainModel::SortBy(int column) {
  if (column <= kColNo || column >= kColumns || rows_.empty()) return;
  sortDescending_ = column == sortColumn_ ? !sortDescending_ : false;
  sortColumn_ = column;
  const bool desc = sortDescending_;
  std::stable_sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) {
    if (column == kColWeb) return desc ? a.record.webPort > b.record.webPort : a.record.webPort < b.record.webPort;
    const std::string& x = a.cells[static_cast<std::size_t>(column)].text;
    const std::string& y = b.cells[static_cast<std::size_t>(column)].text;
    return desc ? x > y : x < y;
  });
  renumber();
  markSelection();
}

void MainModel::ApplyAcknowledged(const Mac& mac) {
  appliedMac_ = mac;
  const int row = rowOfMac(mac);
  if (row >= 0) state(row, LangText(42), kBlack, kYellow);
  SetMode(kApplyWait);
}

std::vector<SettingRow> MainModel::SettingRows() const {
  std::vector<SettingRow> out;
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].checked) out.push_back({static_cast<int>(i), rows_[i].record});
  return out;
}

std::vector<DeviceJobTarget> MainModel::StartDeviceJob() {
  jobs_.Clear();
  std::vector<DeviceJobTarget> out;
  int k = 0;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (!rows_[i].checked) continue;
    jobs_.Append(k, static_cast<int>(i), rows_[i].record);
    out.push_back({k++, static_cast<int>(i), rows_[i].record});
  }
  return out;
}

void MainModel::OnDeviceFound(const topq::TopqDeviceRecord& r) {
  if (mode_ == kScanning) {
    if (rowOfMac(r.mac) >= 0) return;
    Row row;
    fillRow(row, r);
    row.cells[kColNo].text = number(static_cast<int>(rows_.size()) + 1);
    rows_.push_back(std::move(row));
    devices_.Append(static_cast<int>(rows_.size()) - 1, r);
    markCollisions(static_cast<int>(rows_.size()) - 1, false);
  } else if (mode_ == kApplyWait) {
    const int row = rowOfMac(r.mac);
    if (r.mac != appliedMac_ || row < 0) return;
    rewriteRow(row, r);
    state(row, LangText(40), kBlack, kGreen);
    markCollisions(row, true);
    SetMode(kIdle);
  } else if (mode_ == kIpJob) {
    for (DeviceNode& n : changed_.nodes()) {
      if (n.record.mac != r.mac) continue;
      const int row = rowOfMac(r.mac);
      if (row >= 0) {
        rewriteRow(row, r);
        state(row, LangText(40), kBlack, kGreen);
      }
      n.record.mac = {};  // matches no more
      if (--outstanding_ == 0) SetMode(kIdle);
    }
  }
}

void MainModel::OnScanDone() {
  if (mode_ == kScanning) SetMode(kIdle);
}

void MainModel::OnSettingResult(const SettingOutcome& o) {
  const int row = rowOfMac(o.record.mac);
  if (o.result == 0) {
    changed_.Append(changed_.Count(), o.record);
    ++outstanding_;
    if (row >= 0) {
      rows_[static_cast<std::size_t>(row)].record = o.record;
      if (DeviceNode* n = devices_.Find(row)) n->record = o.record;
    }
    return;
  }
  if (row < 0) return;
  std::string text = o.result == topq::TOPQ_RESULT_AUTH                         ? LangText(37)
                     : o.result == kSettingNoAck || o.result == kSettingNotSent ? LangText(36)
                     : o.result == kSettingRefusedHere                          ? o.detail
                                                                                : LangText(38);
  const auto nl = text.find('\n');
  state(row, nl == std::string::npos ? text : text.substr(0, nl), kWhite, kRed, o.detail);
}

void MainModel::OnSettingDone() {
  for (const DeviceNode& n : changed_.nodes()) {
    const int row = rowOfMac(n.record.mac);
    if (row >= 0) state(row, LangText(42), kBlack, kYellow);
  }
  if (outstanding_ == 0) SetMode(kIdle);  // nothing was acknowledged: nothing to wait for
}

void MainModel::OnJobStatus(JobKind kind, const Mac& mac, int status, const std::string& detail) {
  const int row = rowOfMac(mac);
  for (DeviceNode& n : jobs_.nodes())
    if (n.record.mac == mac) n.status = status;
  if (row < 0) return;
  Cell& c = rows_[static_cast<std::size_t>(row)].cells[kColState];
  if (status == status::kInit) {
    state(row, JobStatusText(kind, status), kBlack, kYellow);
  } else if (status > 0 && status < status::kComplete) {
    c.text.clear();
    c.fg.reset();
    c.bg.reset();
    c.tip.clear();
    c.progress = status == status::kSent ? 0 : status;
  } else if (status == status::kComplete) {
    state(row, JobStatusText(kind, status), kBlack, kGreen);
  } else {
    state(row, JobStatusText(kind, status), kWhite, kRed, detail);
  }
}

void MainModel::OnDeviceBack(JobKind, const topq::TopqDeviceRecord& r) {
  const int row = rowOfMac(r.mac);
  if (row < 0) return;
  const Cell keep = rows_[static_cast<std::size_t>(row)].cells[kColState];
  rewriteRow(row, r);
  rows_[static_cast<std::size_t>(row)].cells[kColState] = keep;
  markCollisions(row, true);
}

std::string MainModel::OnJobDone(JobKind kind, int completed, int failed) {
  SetMode(kIdle);
  if (failed == 0 && completed > 0) return LangText(kind == JobKind::Update ? 58 : 61);
  const char* job = kind == JobKind::Update ? "Update" : "FactoryDefault";
  return std::string(job) + " finished: " + std::to_string(failed) + " of " + std::to_string(completed + failed) +
         " devices failed.";
}

}  // namespace mqt
