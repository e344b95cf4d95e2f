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
        if (device.write(&b) == audio::kOk) return true;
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
        } else {
            slot = (readIndex + kSlots - 1) % kSlots;  // behind: repeat the last sound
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
        // Started with nothing at the device (a start with few slots, or blocks lost to a
        // device error): no callback would ever come to take this one, so hand it over here.
        if (s.started.load() && s.inFlight() == 0) {
            const int slot = s.readIndex;
            s.readIndex = (s.readIndex + 1) % kSlots;
            --s.queued;
            if (!s.send(0, slot)) result_ = audio::kNoDevice;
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
