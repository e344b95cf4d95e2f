#include "viewer/core/wave_out_player.h"

#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/wave_out.h"

namespace viewer {

struct CWaveOutPlayer::State {
  audio::WaveOut device;
  std::vector<std::uint8_t> data = std::vector<std::uint8_t>(std::size_t{kSlots} * kSlotBytes);
  std::array<std::uint32_t, kSlots> length{};
  std::array<audio::WaveBlock, kSlots> header{};
  std::array<int, kSlots> slotOfHeader{};

  std::mutex mutex;  // read index, queued count, holds
  int readIndex = 0;
  int queued = 0;
  std::array<int, kSlots> holds{};  // blocks at the device that carry the slot
  std::vector<int> idle;            // headers back from the device with nothing to refill them
  bool draining = false;            // the last sound is to be heard once, not repeated
  std::uint64_t handedBytes = 0;    // sound given to the device
  std::atomic<bool> started{false};
  std::atomic<bool> playing{false};
  std::atomic<bool> open{false};
  std::uint64_t repeats = 0;

  std::uint8_t* slotData(int slot) { return data.data() + std::size_t(slot) * kSlotBytes; }

  int inFlight() const {
    int n = 0;
    for (int h : holds) n += h;
    return n;
  }

  // Puts a slot into a block and hands it over; under the mutex.
  bool send(int h, int slot) {
    audio::WaveBlock& b = header[h];
    b.data = slotData(slot);
    b.length = length[slot];
    b.flags = 0;
    slotOfHeader[h] = slot;
    ++holds[slot];
    if (device.write(&b) == audio::kOk) {
      handedBytes += b.length;
      return true;
    }
    --holds[slot];
    b = audio::WaveBlock{};
    return false;
  }

  void onDone(audio::WaveBlock& b) {
    std::lock_guard lock(mutex);
    const int h = static_cast<int>(&b - header.data());
    if (h < 0 || h >= kSlots) return;
    const int done = slotOfHeader[h];
    if (holds[done] > 0) --holds[done];
    if (!started.load() || !open.load()) return;
    int slot;
    if (queued > 0) {
      slot = readIndex;
      readIndex = (readIndex + 1) % kSlots;
      --queued;
    } else if (inFlight() > 0 || draining) {
      // Nothing new yet, but the device still has sound to play: this block waits for the
      // next slot instead of repeating one (a block comes back once it has gone to the
      // server, which may be long before it is heard).
      idle.push_back(h);
      return;
    } else {
      slot = (readIndex + kSlots - 1) % kSlots;  // behind, the device would fall idle: repeat the last sound
      ++repeats;
    }
    send(h, slot);
  }
};

CWaveOutPlayer::CWaveOutPlayer() : state_(std::make_shared<State>()) {}

CWaveOutPlayer::~CWaveOutPlayer() {
  Stop();
  (void)state_->device.close();  // breaks the callback's hold on the state; closed already is fine
}

int CWaveOutPlayer::GetSlot(std::uint8_t** data, std::uint32_t** length) {
  if (data == nullptr || length == nullptr) return kInvalidParam;
  std::lock_guard lock(state_->mutex);
  if (state_->queued >= kSlots || state_->holds[writeIndex_] > 0) return kSlotBusy;
  *data = state_->slotData(writeIndex_);
  *length = &state_->length[writeIndex_];
  return 0;
}

void CWaveOutPlayer::Commit() {
  std::uint32_t& len = state_->length[writeIndex_];
  if (len > kSlotBytes) len = kSlotBytes;
  const std::uint32_t align = format_.blockAlign() ? format_.blockAlign() : 1;
  len -= len % align;
  {
    std::lock_guard lock(state_->mutex);
    State& s = *state_;
    if (len == 0 || s.queued >= kSlots || s.holds[writeIndex_] > 0) return;
    ++s.queued;
    // A block waits for sound, or nothing is at the device at all (a start with few slots,
    // or blocks lost to a device error): no callback would come to take this one, so hand it
    // over here.
    if (s.started.load() && (!s.idle.empty() || s.inFlight() == 0)) {
      int h = 0;
      if (!s.idle.empty()) {
        h = s.idle.back();
        s.idle.pop_back();
      }
      const int slot = s.readIndex;
      s.readIndex = (s.readIndex + 1) % kSlots;
      --s.queued;
      if (!s.send(h, slot)) result_ = audio::kNoDevice;
    }
  }
  writeIndex_ = (writeIndex_ + 1) % kSlots;
  if (!state_->started.load() && queued() > 9) Start();
}

bool CWaveOutPlayer::open() {
  if (state_->open.load()) return true;
  result_ = audio::WaveOut::query(format_);
  if (result_ != audio::kOk) return false;
  // The callback keeps the state alive while the device thread runs, even past a timed-out close.
  result_ = state_->device.open(format_, [s = state_](audio::WaveBlock& b) { s->onDone(b); });
  if (result_ != audio::kOk) return false;
  state_->open.store(true);
  return true;
}

bool CWaveOutPlayer::Start() {
  if (state_->playing.load()) return true;
  if (!open()) return false;
  State& s = *state_;
  (void)s.device.reset();  // just opened: it cannot be closed
  std::lock_guard lock(s.mutex);
  s.idle.clear();
  s.draining = false;
  s.handedBytes = 0;
  for (int h = 0; s.queued > 0; ++h) {
    const int slot = s.readIndex;
    s.readIndex = (s.readIndex + 1) % kSlots;
    --s.queued;
    if (!s.send(h, slot)) {
      result_ = audio::kNoDevice;
      return false;
    }
  }
  s.started.store(true);
  s.playing.store(true);
  return true;
}

bool CWaveOutPlayer::Drain(int timeoutMs) {
  State& s = *state_;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  if (!s.started.load()) {
    if (queued() == 0) return true;
    Start();  // fewer than ten slots never started the device
  }
  {
    std::lock_guard lock(s.mutex);
    s.draining = true;
  }
  auto idleNow = [&] {
    std::lock_guard lock(s.mutex);
    return s.queued == 0 && s.inFlight() == 0;
  };
  while (!idleNow() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Every block has gone to the server; its clock tells when the server has played it too
  // (a busy machine's server takes a while over its last 100 ms or so; a stuck one is not
  // waited for long).
  std::uint64_t handed = 0;
  {
    std::lock_guard lock(s.mutex);
    handed = s.handedBytes;
  }
  const auto heard = std::min(end, std::chrono::steady_clock::now() + std::chrono::milliseconds(1000));
  while (s.device.playedBytes() < handed && std::chrono::steady_clock::now() < heard)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The device counts a drained stream as played while the sink still holds its last 100 ms or
  // so; a Stop now would cut that off.
  if (handed > 0) {
    const std::chrono::steady_clock::duration left = end - std::chrono::steady_clock::now();
    if (left > left.zero())
      std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(250)));
  }
  return idleNow();
}

void CWaveOutPlayer::Stop() {
  State& s = *state_;
  if (!s.started.load()) return;
  s.started.store(false);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  (void)s.device.reset();  // fails only while closed: nothing plays
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  s.playing.store(false);
  s.open.store(false);
  (void)s.device.close();  // closed already is closed
}

bool CWaveOutPlayer::started() const { return state_->started.load(); }
bool CWaveOutPlayer::playing() const { return state_->playing.load(); }
bool CWaveOutPlayer::isOpen() const { return state_->open.load(); }
int CWaveOutPlayer::queued() const {
  std::lock_guard lock(state_->mutex);
  return state_->queued;
}
std::uint64_t CWaveOutPlayer::repeats() const {
  std::lock_guard lock(state_->mutex);
  return state_->repeats;
}

}  // namespace viewer
