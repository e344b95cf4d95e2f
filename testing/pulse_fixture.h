#pragma once
// A test with its own PulseAudio daemon whose null sink is kept playing, and a recorder of the
// sink's monitor; skips when no daemon can be started.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "testing/pulse_daemon.h"

namespace zpt::test {

class PulseSinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    daemon_ = std::make_unique<PulseDaemon>();
    if (!daemon_->ok()) GTEST_SKIP() << daemon_->why();
    // Silence keeps the null sink running, so new streams start at once rather than when
    // the idle sink next wakes up.
    keepAlive_ = std::make_unique<Background>(
        "pacat --playback --raw --rate=8000 --channels=1 --format=s16le --latency-msec=20 /dev/zero");
    std::this_thread::sleep_for(std::chrono::milliseconds(2200));
  }
  void TearDown() override { keepAlive_.reset(); }
  // Records the null sink's monitor at `rate` into a file until stopped.
  std::unique_ptr<Background> recordMonitor(uint32_t rate, const std::string& name) {
    auto r = std::make_unique<Background>("parec --device=zptnull.monitor --rate=" + std::to_string(rate) +
                                          " --channels=1 --format=s16le --raw --latency-msec=20 > " + file(name));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // connected before the sound starts
    return r;
  }
  std::string file(const std::string& name) const { return daemon_->file(name); }
  std::unique_ptr<PulseDaemon> daemon_;
  std::unique_ptr<Background> keepAlive_;
};

}  // namespace zpt::test
