// The wave-output player into a private PulseAudio null sink, read back from its monitor.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "testing/pulse_fixture.h"
#include "viewer/core/wave_out_player.h"

using namespace zpt::test;
using namespace std::chrono_literals;

namespace viewer {
namespace {

TEST(WavePlayerArguments, MissingOutArgumentsAndNoServer) {
  CWaveOutPlayer p;
  std::uint8_t* data = nullptr;
  std::uint32_t* length = nullptr;
  EXPECT_EQ(CWaveOutPlayer::kInvalidParam, p.GetSlot(nullptr, &length));
  EXPECT_EQ(CWaveOutPlayer::kInvalidParam, p.GetSlot(&data, nullptr));
  EXPECT_EQ(0, p.GetSlot(&data, &length));
  *length = 0;
  p.Commit();  // nothing to play: not queued
  EXPECT_EQ(0, p.queued());
  EXPECT_EQ(0, p.writeIndex());
  p.SetFormat(8000, 16, 1);
  EXPECT_EQ(2u, p.format().blockAlign());
  EXPECT_EQ(16000u, p.format().bytesPerSecond());
}

class WavePlayer : public PulseSinkTest {
 protected:
  // Fills the next slot with 100 ms of the tone, from sample `at`.
  static bool commitTone(CWaveOutPlayer& p, const std::vector<int16_t>& tone, std::size_t at) {
    std::uint8_t* data = nullptr;
    std::uint32_t* length = nullptr;
    if (p.GetSlot(&data, &length) != 0) return false;
    std::memcpy(data, tone.data() + at, 1600);
    *length = 1600;
    p.Commit();
    return true;
  }
};

// Nothing goes to the device until the tenth slot; then all ten play without a gap.
TEST_F(WavePlayer, StartsAtTheTenthSlotAndPlaysThemAll) {
  auto rec = recordMonitor(8000, "ten.raw");
  const auto tone = sine(8000, 1000, 1.0, 10000);
  CWaveOutPlayer p;
  p.SetFormat(8000, 16, 1);
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(commitTone(p, tone, std::size_t(i) * 800));
  EXPECT_FALSE(p.started());
  EXPECT_FALSE(p.isOpen());
  EXPECT_EQ(9, p.queued());
  ASSERT_TRUE(commitTone(p, tone, 9 * 800));
  EXPECT_TRUE(p.started()) << p.result();
  EXPECT_TRUE(p.playing());
  EXPECT_EQ(0, p.queued());  // all ten handed over at once
  std::this_thread::sleep_for(900ms);
  p.Stop();
  EXPECT_FALSE(p.playing());
  std::this_thread::sleep_for(300ms);
  rec->stop();
  const auto heard = readSamples(file("ten.raw"));
  const Level level = levelOf(heard, 2000);
  EXPECT_GT(level.loudSamples, 6000u);
  EXPECT_NEAR(7071.0, level.rms, 900.0);
  EXPECT_NEAR(2000.0, zeroCrossingsPerSecond(heard, 8000, 2000), 80.0);
}

// With no new slots the device repeats the last one rather than falling silent.
TEST_F(WavePlayer, RepeatsTheLastSlotWhenThePlayerFallsBehind) {
  auto rec = recordMonitor(8000, "behind.raw");
  const auto tone = sine(8000, 500, 1.0, 8000);
  CWaveOutPlayer p;
  p.SetFormat(8000, 16, 1);
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(commitTone(p, tone, std::size_t(i) * 800));
  ASSERT_TRUE(p.started()) << p.result();
  std::this_thread::sleep_for(2500ms);  // one second queued, two and a half heard
  EXPECT_GT(p.repeats(), 5u);
  p.Stop();
  std::this_thread::sleep_for(200ms);
  rec->stop();
  const Level level = levelOf(readSamples(file("behind.raw")), 2000);
  EXPECT_GT(level.loudSamples, 15000u);  // sound well past the second that was queued
}

// A player thread far ahead fills the ring; slots the device still holds are never handed out.
TEST_F(WavePlayer, AFullRingRefusesSlotsInsteadOfOverwritingThem) {
  const auto tone = sine(8000, 500, 1.0, 8000);
  CWaveOutPlayer p;
  p.SetFormat(8000, 16, 1);
  int committed = 0;
  while (committed < 200 && commitTone(p, tone, std::size_t(committed % 10) * 800)) ++committed;
  ASSERT_TRUE(p.started()) << p.result();
  // Ten went to the device at the start; the other 90 wait.
  EXPECT_EQ(100, committed);
  EXPECT_EQ(90, p.queued());
  std::uint8_t* data = nullptr;
  std::uint32_t* length = nullptr;
  EXPECT_EQ(CWaveOutPlayer::kSlotBusy, p.GetSlot(&data, &length));
  // Once the device has taken some back, slots free up again.
  bool freed = false;
  for (int i = 0; i < 100 && !freed; ++i) {
    std::this_thread::sleep_for(20ms);
    freed = p.GetSlot(&data, &length) == 0;
  }
  EXPECT_TRUE(freed);
  p.Stop();
}

// A start with nothing queued still plays what is committed afterwards.
TEST_F(WavePlayer, AnEarlyStartStillPlaysLaterSlots) {
  auto rec = recordMonitor(8000, "early.raw");
  const auto tone = sine(8000, 1000, 1.0, 10000);
  CWaveOutPlayer p;
  p.SetFormat(8000, 16, 1);
  ASSERT_TRUE(p.Start()) << p.result();
  ASSERT_TRUE(p.playing());
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(commitTone(p, tone, std::size_t(i) * 800));
    std::this_thread::sleep_for(100ms);
  }
  std::this_thread::sleep_for(300ms);
  p.Stop();
  std::this_thread::sleep_for(200ms);
  rec->stop();
  const Level level = levelOf(readSamples(file("early.raw")), 2000);
  EXPECT_GT(level.loudSamples, 3000u);
}

}  // namespace
}  // namespace viewer
