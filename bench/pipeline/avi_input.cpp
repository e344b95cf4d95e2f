#include "avi_input.h"

#include <fcntl.h>
#include <unistd.h>

#include "bytes/little_endian.h"

namespace pipeline::bench {

namespace {

// Reads n bytes at offset; false on a short read.
bool readAt(int fd, std::uint64_t offset, std::uint8_t* out, std::size_t n) {
  while (n > 0) {
    const ssize_t r = ::pread(fd, out, n, static_cast<off_t>(offset));
    if (r <= 0) return false;
    out += r, offset += static_cast<std::uint64_t>(r), n -= static_cast<std::size_t>(r);
  }
  return true;
}

void readStreamHeaders(const std::vector<std::uint8_t>& h, AviInput& out) {
  for (std::size_t k = 0; k + 64 < h.size(); ++k) {
    if (bytes::tagIs(h.data() + k, "strh") && bytes::tagIs(h.data() + k + 8, "vids")) {
      out.fourcc.assign(reinterpret_cast<const char*>(h.data() + k + 12), 4);
      const std::uint32_t scale = bytes::load32(h.data() + k + 28), rate = bytes::load32(h.data() + k + 32);
      if (scale) out.fps = static_cast<int>(rate / scale);
    }
    if (bytes::tagIs(h.data() + k, "avih")) {
      out.width = static_cast<int>(bytes::load32(h.data() + k + 8 + 32));
      out.height = static_cast<int>(bytes::load32(h.data() + k + 8 + 36));
    }
  }
}

bool readIndex(int fd, std::uint64_t fileSize, AviInput& out, std::string& error, const std::string& path) {
  std::uint8_t head[12];
  if (!readAt(fd, 0, head, 12) || !bytes::tagIs(head, "RIFF") || !bytes::tagIs(head + 8, "AVI ")) {
    error = path + ": not an AVI file";
    return false;
  }
  std::uint64_t movi = 0, idx = 0;
  std::uint32_t idxSize = 0;
  for (std::uint64_t at = 12; at + 12 <= fileSize;) {
    if (!readAt(fd, at, head, 12)) break;
    const std::uint32_t n = bytes::load32(head + 4);
    if (bytes::tagIs(head, "LIST") && bytes::tagIs(head + 8, "hdrl") && n < (1u << 20)) {
      std::vector<std::uint8_t> h(n);
      if (readAt(fd, at + 8, h.data(), n)) readStreamHeaders(h, out);
    }
    if (bytes::tagIs(head, "LIST") && bytes::tagIs(head + 8, "movi")) movi = at + 8;
    if (bytes::tagIs(head, "idx1")) idx = at, idxSize = n;
    if (n == 0 && bytes::tagIs(head, "LIST")) break;
    at += 8 + std::uint64_t(n) + (n & 1);
  }
  std::vector<std::uint8_t> index(idxSize);
  if (movi == 0 || idx == 0 || !readAt(fd, idx + 8, index.data(), index.size())) {
    error = path + ": no movi list or no index";
    return false;
  }
  for (std::size_t e = 0; e + 16 <= index.size(); e += 16) {
    const std::uint8_t* p = index.data() + e;
    if (!bytes::tagIs(p, "00dc")) continue;
    const std::uint64_t at = movi + bytes::load32(p + 8);
    const std::uint32_t n = bytes::load32(p + 12);
    if (at + 8 + n > fileSize) break;
    out.frames.push_back({at + 8, n, (bytes::load32(p + 4) & 0x10) != 0});
  }
  return !out.frames.empty();
}

}  // namespace

bool readAviInput(const std::string& path, AviInput& out, std::string& error, bool keepFile) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = path + ": cannot open";
    return false;
  }
  const off_t size = ::lseek(fd, 0, SEEK_END);
  bool ok = size > 0 && readIndex(fd, static_cast<std::uint64_t>(size), out, error, path);
  if (ok && keepFile) {
    out.file.resize(static_cast<std::size_t>(size));
    ok = readAt(fd, 0, out.file.data(), out.file.size());
    if (!ok) error = path + ": read failed";
  }
  ::close(fd);
  return ok;
}

}  // namespace pipeline::bench
