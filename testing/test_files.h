#pragma once
// Whole-file reads and writes for tests that check the files they make, little-endian values
// in them, and a stand-in for a full disk.
#include <sys/resource.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bytes/little_endian.h"
#include "testing/temp_dir.h"

namespace zpt::test {

inline std::vector<std::uint8_t> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeAll(const std::string& path, const void* data, std::size_t size) {
  std::ofstream(path, std::ios::binary).write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline void writeAll(const std::string& path, const std::vector<std::uint8_t>& d) {
  writeAll(path, d.data(), d.size());
}

inline std::string tagAt(const std::vector<std::uint8_t>& d, std::size_t off) {
  return off + 4 <= d.size() ? std::string(d.begin() + static_cast<long>(off), d.begin() + static_cast<long>(off) + 4)
                             : "";
}
// Little-endian values at off; 0 when they do not lie inside the data.
inline std::uint32_t u16At(const std::vector<std::uint8_t>& d, std::size_t off) {
  bytes::Reader r(d);
  return r.seek(off) ? r.u16() : 0;
}
inline std::uint32_t u32At(const std::vector<std::uint8_t>& d, std::size_t off) {
  bytes::Reader r(d);
  return r.seek(off) ? r.u32() : 0;
}

// Writes past `bytes` fail with EFBIG while it lives (signal ignored): a full disk stand-in.
struct FileSizeLimit {
  rlimit saved{};
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit l = saved;
    l.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &l);
  }
  ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved); }
};

}  // namespace zpt::test
