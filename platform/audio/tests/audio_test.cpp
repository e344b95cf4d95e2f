#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

#include "audio/capture_stream.h"
#include "audio/play_sound.h"
#include "audio/sound_server.h"
#include "audio/wave_in.h"
#include "audio/wave_out.h"
#include "testing/pulse_fixture.h"

using namespace zpt::test;
using namespace std::chrono_literals;

namespace {

class Pulse : public PulseSinkTest {};

std::vector<uint8_t> bytesOf(const std::vector<int16_t>& s) {
  std::vector<uint8_t> b(s.size() * 2);
  std::memcpy(b.data(), s.data(), b.size());  // test host is little-endian, as the format
  return b;
}

// Collects the blocks a device hands back.
struct Returned {
  std::mutex m;
  std::condition_variable cv;
  std::vector<audio::WaveBlock*> blocks;
  void add(audio::WaveBlock& b) {
    std::lock_guard l(m);
    blocks.push_back(&b);
    cv.notify_all();
  }
  bool waitFor(size_t n, std::chrono::milliseconds t) {
    std::unique_lock l(m);
    return cv.wait_for(l, t, [&] { return blocks.size() >= n; });
  }
};

TEST(NoSoundServer, CountsAreZeroAndDevicesRefuse) {
  setenv("PULSE_SERVER", "unix:/nonexistent/zpt/native", 1);
  EXPECT_EQ(0, audio::outputDeviceCount());
  EXPECT_EQ(0, audio::inputDeviceCount());
  EXPECT_EQ(0, audio::mixerDeviceCount());
  audio::WaveOut out;
  EXPECT_EQ(audio::kNoDevice, out.open({8000, 1, 16}, nullptr));
  EXPECT_EQ(audio::kNoDevice, audio::WaveOut::query({8000, 1, 16}));
  audio::WaveIn in;
  EXPECT_EQ(audio::kNoDevice, in.open({8000, 1, 16}, nullptr));
  audio::CaptureStream cap;
  EXPECT_EQ(audio::kNoDevice, cap.start({11025, 1, 16}, 2304, 16));
  const std::string wav =
      (std::filesystem::temp_directory_path() / ("zpt_nosrv_" + std::to_string(getpid()) + ".wav")).string();
  writeWav(wav, 8000, sine(8000, 440, 0.1, 1000));
  EXPECT_FALSE(audio::playSoundAsync(wav));
  std::remove(wav.c_str());
}

TEST(Formats, BadFormatsAndCallsAreRefused) {
  audio::WaveOut out;
  EXPECT_EQ(audio::kBadFormat, out.open({8000, 3, 16}, nullptr));
  EXPECT_EQ(audio::kBadFormat, out.open({8000, 1, 24}, nullptr));
  EXPECT_EQ(audio::kBadFormat, out.open({10, 1, 16}, nullptr));
  audio::WaveBlock b;
  EXPECT_EQ(audio::kNotOpen, out.write(&b));
  EXPECT_EQ(audio::kNotOpen, out.reset());
  audio::CaptureStream cap;
  EXPECT_EQ(audio::kInvalid, cap.start({8000, 1, 16}, 3, 16));  // not whole frames
  EXPECT_EQ(audio::kInvalid, cap.start({8000, 1, 16}, 320, 1));
}

TEST_F(Pulse, DeviceCountsSeeTheServer) {
  EXPECT_EQ(1, audio::outputDeviceCount());
  EXPECT_GE(audio::inputDeviceCount(), 1);  // the sink's monitor
  EXPECT_EQ(1, audio::mixerDeviceCount());
  EXPECT_EQ(audio::kOk, audio::WaveOut::query({8000, 1, 16}));
}

// The sound queued as one block of 1600 bytes (100 ms at 8 kHz) after another.
void writeInBlocks(audio::WaveOut& out, const std::vector<uint8_t>& sound, std::vector<audio::WaveBlock>& blocks) {
  for (size_t i = 0; i < blocks.size(); ++i) {
    blocks[i].data = const_cast<uint8_t*>(sound.data()) + i * 1600;
    blocks[i].length = 1600;
    ASSERT_EQ(audio::kOk, out.write(&blocks[i]));
  }
}

struct VolumeCase {
  uint32_t volume;
  double gain;
};

class WaveOutLevel : public Pulse, public testing::WithParamInterface<VolumeCase> {};

// One second of a 1 kHz tone in ten blocks is heard whole, at the level the volume gives,
// and every block comes back once, in order.
TEST_P(WaveOutLevel, PlayedSoundIsReadBackFromTheMonitor) {
  auto rec = recordMonitor(8000, "played.raw");
  const auto tone = bytesOf(sine(8000, 1000, 1.0, 10000));
  std::vector<audio::WaveBlock> blocks(10);
  Returned back;
  audio::WaveOut out;
  ASSERT_EQ(audio::kOk, out.open({8000, 1, 16}, [&](audio::WaveBlock& b) { back.add(b); }));
  ASSERT_EQ(audio::kOk, out.setVolume(GetParam().volume));
  ASSERT_NO_FATAL_FAILURE(writeInBlocks(out, tone, blocks));
  EXPECT_EQ(audio::kInvalid, out.write(&blocks[0]));  // already queued
  ASSERT_TRUE(back.waitFor(10, 5s));
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(&blocks[i], back.blocks[i]);
    EXPECT_EQ(audio::kBlockDone, blocks[i].flags);
  }
  EXPECT_LE(out.playedBytes(), 16000u);
  EXPECT_GE(out.playedBytes(), 16000u - 8000u * 2 * 250 / 1000);  // at most the server's buffer behind
  EXPECT_EQ(audio::kOk, out.close());                             // lets the last of it play out
  std::this_thread::sleep_for(300ms);
  rec->stop();
  const auto heard = readSamples(file("played.raw"));
  const Level level = levelOf(heard, static_cast<int>(2000 * GetParam().gain));
  std::printf("played 8000 samples at gain %.2f: heard %zu loud samples, rms %.0f\n", GetParam().gain,
              level.loudSamples, level.rms);
  EXPECT_NEAR(8000.0, double(level.loudSamples), 960.0);  // room for a busy machine
  EXPECT_NEAR(7071.0 * GetParam().gain, level.rms, 7071.0 * GetParam().gain * 0.1);
  EXPECT_NEAR(2000.0, zeroCrossingsPerSecond(heard, 8000, static_cast<int>(2000 * GetParam().gain)), 60.0);
}

INSTANTIATE_TEST_SUITE_P(Volumes, WaveOutLevel,
                         testing::Values(VolumeCase{0xFFFFFFFF, 1.0}, VolumeCase{0x80008000, 0.5},
                                         VolumeCase{0x40004000, 0.25}));

TEST_F(Pulse, ResetHandsBackEveryBlockAndStopsTheSound) {
  auto rec = recordMonitor(8000, "reset.raw");
  const auto tone = bytesOf(sine(8000, 500, 2.0, 8000));
  std::vector<audio::WaveBlock> blocks(20);
  Returned back;
  audio::WaveOut out;
  ASSERT_EQ(audio::kOk, out.open({8000, 1, 16}, [&](audio::WaveBlock& b) { back.add(b); }));
  ASSERT_NO_FATAL_FAILURE(writeInBlocks(out, tone, blocks));
  std::this_thread::sleep_for(400ms);
  ASSERT_EQ(audio::kOk, out.reset());
  EXPECT_EQ(20u, back.blocks.size());  // all back by the time reset returns
  EXPECT_EQ(0u, out.queued());
  EXPECT_EQ(audio::kOk, out.close());
  std::this_thread::sleep_for(200ms);
  rec->stop();
  const Level level = levelOf(readSamples(file("reset.raw")), 2000);
  EXPECT_LT(level.loudSamples, 8000u);  // well short of the two seconds queued
}

// The player's pattern: the done callback writes the next block itself, and when nothing new
// is ready writes the last one again, so the device never runs dry.
TEST_F(Pulse, DoneCallbackKeepsTheDeviceFed) {
  const auto tone = bytesOf(sine(8000, 1000, 0.1, 6000));
  audio::WaveBlock block{const_cast<uint8_t*>(tone.data()), 1600, 0, 0, nullptr};
  std::atomic<int> plays{0};
  audio::WaveOut out;
  ASSERT_EQ(audio::kOk, out.open({8000, 1, 16}, [&](audio::WaveBlock& b) {
    if (++plays < 8) {
      EXPECT_EQ(audio::kOk, out.write(&b));
    }
  }));
  auto rec = recordMonitor(8000, "fed.raw");
  ASSERT_EQ(audio::kOk, out.write(&block));
  for (int i = 0; i < 300 && plays < 8; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(8, plays.load());
  EXPECT_EQ(audio::kOk, out.close());
  std::this_thread::sleep_for(300ms);
  rec->stop();
  const Level level = levelOf(readSamples(file("fed.raw")), 1500);
  EXPECT_NEAR(6400.0, double(level.loudSamples), 800.0);  // eight blocks without a gap
}

class WaveInRates : public Pulse, public testing::WithParamInterface<uint32_t> {};

// What paplay plays into the sink is captured from its monitor in fixed-size blocks.
TEST_P(WaveInRates, CapturesWhatPaplayPlays) {
  const uint32_t rate = GetParam();
  writeWav(file("tone.wav"), rate, sine(rate, 440, 0.6, 9000));
  const uint32_t blockBytes = rate * 2 * 240 / 1000;  // 3840 bytes at 8000 Hz
  std::vector<std::vector<uint8_t>> memory(4, std::vector<uint8_t>(blockBytes));
  std::vector<audio::WaveBlock> blocks(4);
  std::mutex m;
  std::vector<int16_t> captured;
  std::vector<uint32_t> sizes;
  audio::WaveIn in;
  ASSERT_EQ(audio::kOk, in.open({rate, 1, 16}, [&](audio::WaveBlock& b) {
    {
      std::lock_guard l(m);
      sizes.push_back(b.bytesRecorded);
      const auto* p = reinterpret_cast<const int16_t*>(b.data);
      captured.insert(captured.end(), p, p + b.bytesRecorded / 2);
    }
    EXPECT_EQ(audio::kOk, in.addBuffer(&b));
  }));
  for (size_t i = 0; i < blocks.size(); ++i) {
    blocks[i].data = memory[i].data();
    blocks[i].length = blockBytes;
    ASSERT_EQ(audio::kOk, in.addBuffer(&blocks[i]));
  }
  ASSERT_EQ(audio::kOk, in.start());
  std::this_thread::sleep_for(300ms);
  ASSERT_EQ(0, run("paplay --device=zptnull " + file("tone.wav")));
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(audio::kOk, in.stop());
  EXPECT_EQ(audio::kOk, in.close());
  std::lock_guard l(m);
  ASSERT_GE(sizes.size(), 4u);
  for (size_t i = 0; i + 1 < sizes.size(); ++i) EXPECT_EQ(blockBytes, sizes[i]) << i;  // the last may be cut by stop
  const Level level = levelOf(captured, 2000);
  std::printf("capture at %u Hz: %zu loud samples, rms %.0f, %zu blocks\n", rate, level.loudSamples, level.rms,
              sizes.size());
  EXPECT_NEAR(0.6 * rate, double(level.loudSamples), 0.1 * rate);
  EXPECT_NEAR(6364.0, level.rms, 640.0);
  EXPECT_NEAR(880.0, zeroCrossingsPerSecond(captured, rate, 2000), 30.0);
}

INSTANTIATE_TEST_SUITE_P(Rates, WaveInRates, testing::Values(8000u, 11025u, 16000u, 32000u));

TEST_F(Pulse, ContinuousCaptureGivesWholeBlocks) {
  writeWav(file("tone.wav"), 11025, sine(11025, 300, 0.5, 9000));
  audio::CaptureStream cap;
  ASSERT_EQ(audio::kOk, cap.start({11025, 1, 16}, 2304, 16));
  EXPECT_EQ(audio::kAlreadyOpen, cap.start({11025, 1, 16}, 2304, 16));
  std::atomic<bool> done{false};
  std::thread player([&] {
    std::this_thread::sleep_for(300ms);
    run("paplay --device=zptnull " + file("tone.wav"));
    std::this_thread::sleep_for(400ms);
    done = true;
  });
  std::vector<int16_t> captured;
  std::vector<uint8_t> buf(2304 * 16);
  while (!done) {
    if (cap.waitReady(10) == 0) continue;
    const size_t n = cap.read(buf.data(), buf.size());
    EXPECT_EQ(0u, n % 2304);
    const auto* p = reinterpret_cast<const int16_t*>(buf.data());
    captured.insert(captured.end(), p, p + n / 2);
  }
  player.join();
  EXPECT_EQ(audio::kOk, cap.stop());
  EXPECT_EQ(0u, cap.overruns());
  const Level level = levelOf(captured, 2000);
  EXPECT_NEAR(0.5 * 11025, double(level.loudSamples), 600.0);
  EXPECT_NEAR(600.0, zeroCrossingsPerSecond(captured, 11025, 2000), 25.0);
}

TEST_F(Pulse, ContinuousCaptureOverwritesWhatTheReaderMisses) {
  audio::CaptureStream cap;
  ASSERT_EQ(audio::kOk, cap.start({8000, 1, 16}, 320, 4));  // 20 ms blocks, 80 ms of ring
  std::this_thread::sleep_for(600ms);
  EXPECT_GT(cap.overruns(), 0u);
  std::vector<uint8_t> buf(320 * 10);
  EXPECT_EQ(0u, cap.read(buf.data(), 319));               // never part of a block
  EXPECT_EQ(320u * 4, cap.read(buf.data(), buf.size()));  // the newest four blocks
  EXPECT_EQ(audio::kOk, cap.stop());
  EXPECT_EQ(audio::kNotOpen, cap.stop());
}

TEST_F(Pulse, PlaySoundPlaysTheFileAndANewOneReplacesIt) {
  writeWav(file("long.wav"), 16000, sine(16000, 700, 3.0, 8000));
  writeWav(file("short.wav"), 16000, sine(16000, 700, 0.3, 8000));
  auto rec = recordMonitor(16000, "sound.raw");
  ASSERT_TRUE(audio::playSoundAsync(file("long.wav")));
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(audio::playSoundAsync(file("short.wav")));  // returns at once
  std::this_thread::sleep_for(1000ms);
  rec->stop();
  const Level level = levelOf(readSamples(file("sound.raw")), 2000);
  // About 0.5 s of the first and 0.3 s of the second, not three seconds.
  EXPECT_GT(level.loudSamples, 16000u * 6 / 10);
  EXPECT_LT(level.loudSamples, 16000u * 12 / 10);
  EXPECT_FALSE(audio::playSoundAsync(file("missing.wav")));
  audio::stopSound();
}

}  // namespace
