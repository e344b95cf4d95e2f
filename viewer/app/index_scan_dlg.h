#pragma once
// The index scan dialog (214): shows "Please wait..." and the rebuild's progress while a worker
// rebuilds a recording's index; it cannot be left before the rebuild ends.
#include <memory>

#include "ui/dialog.h"
#include "viewer/core/index_scan_job.h"

namespace viewer::app {

class CIndexScanDlg : public ui::Dialog {
 public:
  CIndexScanDlg(ui::Window* parent, std::shared_ptr<viewer::CParser> parser);
  const viewer::RebuildResult& result() const { return result_; }

 protected:
  bool OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override;
  void OnClose() override;
  void OnSysCommand(ui::WPARAM) override {}
  ui::LRESULT OnMessage(ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp) override;

 private:
  std::shared_ptr<viewer::CParser> parser_;
  viewer::IndexScanJob job_;
  viewer::RebuildResult result_;
  bool done_ = false;
};

}  // namespace viewer::app
