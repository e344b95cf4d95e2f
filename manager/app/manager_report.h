#pragma once
// The scripted run's report: key=value lines on standard output, flushed at once, each event
// stamped with the seconds since start (t=S).
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace mgr {

class CQMXManagerDlg;

class ManagerReport {
 public:
  ManagerReport();
  double Seconds() const;
  void Line(const std::string& text);
  // "t=S cell=V event=E detail".
  void Event(int view, const std::string& event, const std::string& detail);
  // The clock timer's lateness: how much later than its period each tick came.
  void Tick(double lateMs) { lateness_.push_back(lateMs); }
  double TickPercentile(double p) const;
  double TickMax() const;
  // One line per cell: position, state, camera slot and channel, screen rectangle, fps,
  // tree picture, reconnect reason.
  void Cells(CQMXManagerDlg& dlg);

 private:
  std::chrono::steady_clock::time_point start_;
  std::vector<double> lateness_;
};

// A quoted value as the report writes texts: spaces kept, quotes and line ends escaped.
std::string Quoted(const std::string& text);

}  // namespace mgr
