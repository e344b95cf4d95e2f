// The IP-setting job (MqtSettingThreadProcRun): one network-setting command per planned
// device, each followed by up to 1 s for its ack.
#pragma once

#include <atomic>
#include <string>

#include "job_events.h"
#include "setting_plan.h"

namespace mqt {

struct SettingJob {
  std::vector<SettingTarget> targets;
  std::string user, password;  // asked as Apply asks them
  int ackMs = 1000;
};

// Reports each device's outcome, then SettingDone.
void RunSettingJob(const SettingJob& job, JobEvents& events, const std::atomic<bool>& stop);

}  // namespace mqt
