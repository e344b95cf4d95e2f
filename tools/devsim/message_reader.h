#pragma once
// Whole messages from a client socket (non-blocking reads into a growing buffer).
#include <cstdint>
#include <vector>

namespace devsim {

class MessageReader {
 public:
  enum Result { Message, NeedMore, Closed, Invalid };
  // Reads what is there (once) and returns the next whole message in out.
  Result next(int fd, std::vector<std::uint8_t>& out);

 private:
  Result take(std::vector<std::uint8_t>& out);
  std::vector<std::uint8_t> buffer_;
};

}  // namespace devsim
