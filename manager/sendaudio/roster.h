#pragma once
// The devices one thread steps: the record adds to it, the thread takes a copy each round.
#include <memory>
#include <mutex>
#include <vector>

#include "server_entry.h"

namespace sendaudio {

class Roster {
 public:
  void Add(std::shared_ptr<ServerEntry> s) {
    std::lock_guard lock(mutex_);
    list_.push_back(std::move(s));
  }
  void Remove(const ServerEntry* s) {
    std::lock_guard lock(mutex_);
    std::erase_if(list_, [s](const std::shared_ptr<ServerEntry>& e) { return e.get() == s; });
  }
  std::vector<std::shared_ptr<ServerEntry>> Copy() const {
    std::lock_guard lock(mutex_);
    return list_;
  }
  bool Empty() const {
    std::lock_guard lock(mutex_);
    return list_.empty();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<ServerEntry>> list_;
};

// Sends data as uploads of at most 5084 bytes (what one "AUDI" message carries).
void SendInPieces(QLVStreamSession* session, const std::uint8_t* data, std::size_t length);

}  // namespace sendaudio
