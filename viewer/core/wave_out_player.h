#pragma once
// Wave-output player: a ring of 100 PCM slots. The player thread fills the slot at the write
// index and commits it; once more than 9 wait, the device is opened and every waiting slot goes
// to it, each in its own block. From then on each block that comes back is refilled from the
// ring by the device thread; when none waits, the block waits for the next slot while the device
// still holds others to play, and only the last one goes out again with the last slot (the
// player thread is behind), so the device repeats the last sound instead of falling idle.
//
// A slot still held by the device, or a full ring, is never handed out for writing: GetSlot
// answers kSlotBusy and the caller drops that chunk.
#include <cstdint>
#include <memory>

#include "viewer/core/wave_out_base.h"

namespace viewer {

class CWaveOutPlayer : public CWaveOutBase {
 public:
  static constexpr int kSlots = 100;
  static constexpr std::uint32_t kSlotBytes = 10240;
  static constexpr int kInvalidParam = 11;  // a missing out argument
  static constexpr int kSlotBusy = 33;      // no free slot: the device still holds it

  CWaveOutPlayer();
  ~CWaveOutPlayer();
  CWaveOutPlayer(const CWaveOutPlayer&) = delete;
  CWaveOutPlayer& operator=(const CWaveOutPlayer&) = delete;

  // The slot at the write index: its data (kSlotBytes of room) and its length to set.
  int GetSlot(std::uint8_t** data, std::uint32_t** length);
  // The slot at the write index is filled: queue it (its length cut to the slot and to whole
  // sample frames; an empty slot is not queued) and start once more than 9 wait.
  void Commit();
  // Opens the device and hands it every waiting slot; whether both worked.
  bool Start();
  // Plays what is queued to its end without repeating it and waits (bounded) until the device
  // has played it; whether everything went.
  bool Drain(int timeoutMs);
  // Silences and closes the device; waiting slots stay queued.
  void Stop();

  bool started() const;
  bool playing() const;
  bool isOpen() const;
  int queued() const;
  int writeIndex() const { return writeIndex_; }
  // How many blocks have gone to the device again with an earlier slot (player behind).
  std::uint64_t repeats() const;

  struct State;

 private:
  bool open();

  std::shared_ptr<State> state_;  // shared with the device thread's callback
  int writeIndex_ = 0;            // the player thread's
};

}  // namespace viewer
