#pragma once
// A NotifyHost driven by poll(): stands in for the notify window in tests.
#include <chrono>
#include <optional>
#include <set>
#include <vector>

#include "topqm/discovery_module.h"
#include "topqm/notify_host.h"

namespace topq::testing {

class PollHost : public topqm::NotifyHost {
 public:
  bool watchSocket(int fd) override;
  void unwatchSocket(int fd) override { fds_.erase(fd); }
  void armSearchTimer(unsigned milliseconds) override;
  void killSearchTimer() override { timer_.reset(); }
  void notify(const TopqNotifyRecord::Bytes& record) override { records.push_back(TopqNotifyRecord::decode(record)); }

  // Delivers socket readiness and the timer to the module for a while.
  void runFor(topqm::DiscoveryModule& module, std::chrono::milliseconds duration);
  // Runs until count records came in or the time is up.
  void runUntil(topqm::DiscoveryModule& module, std::size_t count, std::chrono::milliseconds limit);

  bool timerArmed() const { return timer_.has_value(); }
  std::vector<TopqNotifyRecord> records;
  bool failWatch = false;

 private:
  bool step(topqm::DiscoveryModule& module, std::chrono::steady_clock::time_point end);
  std::set<int> fds_;
  std::optional<std::chrono::steady_clock::time_point> timer_;
};

}  // namespace topq::testing
