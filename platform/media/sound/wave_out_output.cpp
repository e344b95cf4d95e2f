#include "media/sound/wave_out_output.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/result.h"
#include "audio/sound_server.h"
#include "audio/wave_out.h"

namespace media {
namespace {

class WaveOutOutput : public AudioOutput {
 public:
  WaveOutOutput() {
    for (std::size_t i = 0; i < kBlocks; ++i) {
      slots_[i].data.resize(kBlockBytes);
      slots_[i].block.user = &slots_[i];
    }
  }
  ~WaveOutOutput() override { close(); }

  bool open(int rate, int channels, int bits) override {
    audio::PcmFormat f;
    f.sampleRate = std::uint32_t(rate);
    f.channels = std::uint16_t(channels);
    f.bitsPerSample = std::uint16_t(bits);
    if (!f.valid() || audio::outputDeviceCount() <= 0) return false;
    int rc = out_.open(f, [this](audio::WaveBlock& b) {
      std::lock_guard lock(mutex_);
      static_cast<Slot*>(b.user)->busy = false;
      freed_.notify_all();
    });
    return rc == audio::kOk;
  }

  bool write(const std::uint8_t* data, std::size_t size) override {
    while (size) {
      Slot* slot = nullptr;
      {
        std::unique_lock lock(mutex_);
        // Bounded: a device that stops taking sound must not hold the renderer for ever.
        if (!freed_.wait_for(lock, std::chrono::seconds(2), [&] { return freeSlot() != nullptr; })) return false;
        slot = freeSlot();
        slot->busy = true;
      }
      std::size_t n = std::min(size, kBlockBytes);
      std::memcpy(slot->data.data(), data, n);
      slot->block.data = slot->data.data();
      slot->block.length = std::uint32_t(n);
      slot->block.flags = 0;
      if (out_.write(&slot->block) != audio::kOk) {
        std::lock_guard lock(mutex_);
        slot->busy = false;
        return false;
      }
      written_ += n;
      data += n;
      size -= n;
    }
    return true;
  }

  void setVolume(long hundredthsDb) override {
    auto v = std::uint32_t(volumeToGain(hundredthsDb) * 0xFFFF + 0.5);
    (void)out_.setVolume(v | (v << 16));  // fails only while closed: nothing plays
  }
  void flush() override {
    (void)out_.reset();  // fails only while closed: nothing to flush
    written_ = out_.playedBytes();
  }
  void waitPlayed(int timeoutMs) override {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    {
      std::unique_lock lock(mutex_);
      freed_.wait_until(lock, end, [&] {
        return std::none_of(std::begin(slots_), std::end(slots_), [](const Slot& s) { return s.busy; });
      });
    }
    // Every block has gone to the server, which still holds up to its latency's worth of sound
    // (the output's buffer is 100 ms); its clock says when that has been heard.
    const auto heard = std::min(end, std::chrono::steady_clock::now() + std::chrono::milliseconds(200));
    while (out_.playedBytes() < written_ && std::chrono::steady_clock::now() < heard)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  void close() override {
    (void)out_.close();  // closed already is closed
    std::lock_guard lock(mutex_);
    for (auto& s : slots_) s.busy = false;
    freed_.notify_all();
  }

 private:
  static constexpr std::size_t kBlocks = 8;
  static constexpr std::size_t kBlockBytes = 8192;
  struct Slot {
    std::vector<std::uint8_t> data;
    audio::WaveBlock block;
    bool busy = false;
  };
  Slot* freeSlot() {
    for (auto& s : slots_)
      if (!s.busy) return &s;
    return nullptr;
  }

  std::mutex mutex_;
  std::condition_variable freed_;
  Slot slots_[kBlocks];
  std::uint64_t written_ = 0;  // bytes handed to the device (the renderer's thread)
  audio::WaveOut out_;         // last: closed before the slots go
};

}  // namespace

std::unique_ptr<AudioOutput> createWaveOutOutput() { return std::make_unique<WaveOutOutput>(); }

}  // namespace media
