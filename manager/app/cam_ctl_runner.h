#pragma once
// Runs camera-control scripts (manager/core/camera_moves.h) on a view's control: each step at
// once or after its pause, the pauses as timers of a message window, so the user-interface
// thread never sleeps. A script keeps to the view it started on; a step whose view no longer
// plays is dropped with the rest of its script.
#include <cstdint>
#include <functional>
#include <map>

#include "manager/core/camera_moves.h"
#include "ui/message.h"

namespace mgr {

class CLiveViewCell;

class CamCtlRunner {
 public:
  // cellOf: the cell of a view number; runPad: runs the PTZ pad modally, IDOK or another end.
  CamCtlRunner(std::function<CLiveViewCell*(int view)> cellOf, std::function<int()> runPad);
  ~CamCtlRunner();
  CamCtlRunner(const CamCtlRunner&) = delete;
  CamCtlRunner& operator=(const CamCtlRunner&) = delete;

  void Run(int view, CamCtlScript script);
  // Scripts still waiting for a pause (tests, shutdown).
  int Pending() const { return static_cast<int>(jobs_.size()); }
  // Drops every waiting script (the window is closing).
  void Cancel();

 private:
  struct Job {
    int view;
    CamCtlScript steps;
    std::size_t next = 0;
  };
  // Runs the job's steps from `next` until one wants a pause (the first one's is over when its
  // timer fired); true when the job is done.
  bool Advance(Job& job, bool timerFired);
  void Arm(std::uint32_t id, const Job& job);

  std::function<CLiveViewCell*(int)> cellOf_;
  std::function<int()> runPad_;
  ui::HWND timerWindow_ = 0;
  std::uint32_t nextId_ = 1;
  std::map<std::uint32_t, Job> jobs_;
};

}  // namespace mgr
