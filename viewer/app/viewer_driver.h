#pragma once
// Runs the driver's steps on the real main window, one after the other on the event loop, and
// prints what they did as "key=value" lines; quits the application when done.
#include <QObject>
#include <QTimer>

#include <chrono>

#include "driver_options.h"

namespace viewer::app {

class CQMXViewerDlg;

class ViewerDriver : public QObject {
 public:
  ViewerDriver(CQMXViewerDlg& window, DriverOptions options);
  void start();
  int exitCode() const { return exitCode_; }

 private:
  void next();
  // Runs one step; the milliseconds to wait before the next (the step may keep going meanwhile).
  int run(const DriverStep& s);
  void tickPlay();
  void printState(int screen);
  void printIndex(int screen);
  std::string windowsPath(const std::string& path) const;
  int screenOf(const DriverStep& s) const;
  void waitShown(int screen, std::int64_t before);

  CQMXViewerDlg& w_;
  DriverOptions options_;
  std::size_t step_ = 0;
  int exitCode_ = 0;
  QTimer timer_;
  std::chrono::steady_clock::time_point playEnd_;
  bool playing_ = false;
  bool playToEnd_ = false;
  std::chrono::steady_clock::time_point stoppedSince_{};
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace viewer::app
