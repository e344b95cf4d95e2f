#pragma once
// Outgoing messages of one session: ten fixed buffers of 5120 bytes in a FIFO. Not locked
// itself; the session guards it (and its socket) with one mutex.
#include <array>
#include <cstddef>
#include <cstdint>

namespace netlib {

class SendQueue {
 public:
  static constexpr std::size_t kSlots = 10;
  static constexpr std::size_t kSlotSize = 5120;
  static constexpr std::size_t kMaxQueuedAudio = 3;  // a fourth pushes out the oldest

  enum class Kind : std::uint8_t { Audio = 1, Control = 2 };

  struct Slot {
    std::array<std::uint8_t, kSlotSize> data{};
    std::size_t length = 0;
    Kind kind = Kind::Control;
    bool inUse = false;
  };

  // First free slot, reserved for the caller; null when all ten are in use.
  Slot* take();
  // Gives back a taken slot that was not enqueued.
  void giveBack(Slot* slot);
  // Appends a taken and filled slot. An audio upload beyond three queued ones first drops
  // the oldest queued upload whose sending has not begun.
  void enqueue(Slot* slot);
  // Sends the head's unsent bytes once. 0 progress or nothing to do, -1 send failure.
  int push(int fd);
  // Drops every queued message except a head whose sending has begun.
  void clearKeepingStarted();
  // Drops everything (the connection is gone: a half-sent head must not reach the next one).
  void clearAll();

  bool empty() const { return count_ == 0; }
  std::size_t count() const { return count_; }
  std::size_t audioCount() const { return audioCount_; }
  bool headStarted() const { return count_ > 0 && headSent_ > 0; }
  std::size_t freeSlots() const;

 private:
  void removeAt(std::size_t position);

  std::array<Slot, kSlots> slots_{};
  std::array<std::uint8_t, kSlots> order_{};  // slot indexes, head first
  std::size_t count_ = 0;
  std::size_t audioCount_ = 0;
  std::size_t headSent_ = 0;
};

}  // namespace netlib
