#include "win/binary_resource.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <mutex>
#include <vector>

namespace win {
namespace {

struct Entry {
  std::string type;
  int id;
  const std::uint8_t* begin;
  const std::uint8_t* end;
};

std::mutex& lock() {
  static std::mutex m;
  return m;
}
std::vector<Entry>& table() {
  static std::vector<Entry> t;
  return t;
}

bool writeAll(int fd, const std::uint8_t* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = write(fd, p, n);
    if (w < 0) return false;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

}  // namespace

void RegisterBinaryResource(const char* type, int id, const std::uint8_t* begin, const std::uint8_t* end) {
  std::lock_guard<std::mutex> hold(lock());
  table().push_back(Entry{type, id, begin, end});
}

bool FindBinaryResource(const std::string& type, int id, std::span<const std::uint8_t>& out) {
  std::lock_guard<std::mutex> hold(lock());
  for (const Entry& e : table()) {
    if (e.id == id && strcasecmp(e.type.c_str(), type.c_str()) == 0) {
      out = std::span<const std::uint8_t>(e.begin, static_cast<std::size_t>(e.end - e.begin));
      return true;
    }
  }
  return false;
}

int ExtractBinaryResource(const std::string& type, int id, const std::string& path) {
  std::span<const std::uint8_t> bytes;
  if (!FindBinaryResource(type, id, bytes)) return 0;
  const std::string temp = path + ".part";
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
  if (fd < 0) return 0;
  const bool ok = writeAll(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
  if (close(fd) != 0 || !ok || rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return 0;
  }
  return 1;
}

}  // namespace win
