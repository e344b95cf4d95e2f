// A program that runs once per user: the first start, holding the program's named mutex,
// listens on a local socket named after that mutex; a later start (or another program that
// wants it in front) knocks on it instead of searching for a window by its title, and the
// first one restores and raises itself. The socket lives in the user's private folder of
// named objects, so only the same user can knock.
#pragma once

#include <string>

#include "win/error.h"

namespace win {

class InstanceListener {
 public:
  InstanceListener() = default;
  ~InstanceListener();
  InstanceListener(const InstanceListener&) = delete;
  InstanceListener& operator=(const InstanceListener&) = delete;

  // Listens for knocks on the mutex's socket (one left by a crashed holder is replaced).
  // The caller holds the mutex, so no live instance owns the socket.
  [[nodiscard]] ErrorCode listen(const std::string& mutexName);
  // Readable while a knock waits (for an event loop: AsyncSelect with FD_ACCEPT).
  int fd() const { return fd_; }
  // Takes every waiting knock of this user; how many there were.
  int takeKnocks();
  void close();

 private:
  int fd_ = -1;
  std::string path_;
};

// Knocks on the instance that holds the mutex: ERROR_SUCCESS once it has taken the knock,
// ERROR_FILE_NOT_FOUND when nobody listens.
[[nodiscard]] ErrorCode knockInstance(const std::string& mutexName, int timeoutMs = 2000);

// The socket's path for a mutex name.
[[nodiscard]] ErrorCode instanceSocketPath(const std::string& mutexName, std::string& out);

}  // namespace win
