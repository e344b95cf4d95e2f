#include "device/platform/flash.h"

#include <fcntl.h>
#include <mtd/mtd-user.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "device/platform/path_root.h"

namespace devplat {

namespace {
std::atomic<FlashIo*> installed{nullptr};

// Reads or writes n bytes at `at` of a host file; false on any short transfer.
bool fileIo(const std::string& file, off_t at, void* buf, size_t n, bool write) {
  int fd = ::open(file.c_str(), write ? (O_WRONLY | O_CLOEXEC) : (O_RDONLY | O_CLOEXEC));
  if (fd < 0) return false;
  size_t done = 0;
  while (done < n) {
    ssize_t r = write ? ::pwrite(fd, static_cast<const char*>(buf) + done, n - done, at + static_cast<off_t>(done))
                      : ::pread(fd, static_cast<char*>(buf) + done, n - done, at + static_cast<off_t>(done));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    done += static_cast<size_t>(r);
  }
  ::close(fd);
  return done == n;
}

// A host file of `size` bytes; kept when it is already that size (a second process reopens it).
void createErased(const std::string& file, uint32_t size) {
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  struct stat st {};
  if (fstat(fd, &st) == 0 && st.st_size != static_cast<off_t>(size)) {
    std::vector<uint8_t> ff(size, 0xFF);
    if (ftruncate(fd, 0) == 0 && ::pwrite(fd, ff.data(), ff.size(), 0) != static_cast<ssize_t>(ff.size())) errno = EIO;
  }
  ::close(fd);
}

uint32_t number(const std::string& s) { return static_cast<uint32_t>(std::strtoul(s.c_str(), nullptr, 0)); }
}  // namespace

FlashIo& flashIo() {
  static RealFlashIo real;
  FlashIo* f = installed.load();
  return f != nullptr ? *f : real;
}

void setFlashIo(FlashIo* io) { installed.store(io); }

int RealFlashIo::open(const char* path, int flags, mode_t mode) {
  return ::open(devicePath(path).c_str(), flags | O_CLOEXEC, mode);
}
int RealFlashIo::close(int fd) { return ::close(fd); }
ssize_t RealFlashIo::read(int fd, void* buf, size_t n) { return ::read(fd, buf, n); }
ssize_t RealFlashIo::write(int fd, const void* buf, size_t n) { return ::write(fd, buf, n); }
off_t RealFlashIo::lseek(int fd, off_t offset, int whence) { return ::lseek(fd, offset, whence); }
int RealFlashIo::ioctl(int fd, unsigned long request, void* arg) { return ::ioctl(fd, request, arg); }

void FlashSimulator::addNor(const std::string& node, const std::string& backing, uint32_t size, uint32_t eraseSize) {
  std::lock_guard<std::mutex> lock(mu_);
  Part p;
  p.backing = backing;
  p.size = size;
  p.eraseSize = eraseSize;
  createErased(backing, size);
  parts_[node] = p;
}

void FlashSimulator::addNand(const std::string& node, const std::string& backing, uint32_t size, uint32_t eraseSize,
                             uint32_t pageSize, uint32_t oobSize) {
  std::lock_guard<std::mutex> lock(mu_);
  Part p;
  p.backing = backing;
  p.nand = true;
  p.size = size;
  p.eraseSize = eraseSize;
  p.pageSize = pageSize;
  p.oobSize = oobSize;
  createErased(backing, size);
  createErased(backing + ".oob", size / pageSize * oobSize);
  parts_[node] = p;
}

void FlashSimulator::markBad(const std::string& node, uint32_t block) {
  std::lock_guard<std::mutex> lock(mu_);
  parts_[node].bad.insert(block);
}

void FlashSimulator::inject(const std::string& node, uint32_t block, int attempt, Fault fault) {
  std::lock_guard<std::mutex> lock(mu_);
  parts_[node].faults.insert({block, attempt, fault});
}

bool FlashSimulator::loadConfig(const std::string& hostPath) {
  std::ifstream in(hostPath);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream w(line);
    std::string kind, node, a, b, c, d;
    w >> kind >> node >> a >> b >> c >> d;
    if (kind == "nor") addNor(node, a, number(b), number(c));
    else if (kind == "nand")
      addNand(node, a, number(b), number(c), number(d), [&] {
        std::string e;
        w >> e;
        return number(e);
      }());
    else if (kind == "bad") markBad(node, number(a));
    else if (kind == "fault")
      inject(node, number(a), static_cast<int>(number(b)),
             c == "erase"   ? Fault::EraseFails
             : c == "write" ? Fault::WriteFails
                            : Fault::StuckBits);
  }
  return true;
}

std::vector<uint8_t> FlashSimulator::contents(const std::string& node) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = parts_.find(node);
  if (it == parts_.end()) return {};
  std::vector<uint8_t> data(it->second.size);
  if (!fileIo(it->second.backing, 0, data.data(), data.size(), false)) return {};
  return data;
}

std::vector<uint8_t> FlashSimulator::oob(const std::string& node) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = parts_.find(node);
  if (it == parts_.end() || !it->second.nand) return {};
  std::vector<uint8_t> data(it->second.size / it->second.pageSize * it->second.oobSize);
  if (!fileIo(it->second.backing + ".oob", 0, data.data(), data.size(), false)) return {};
  return data;
}

int FlashSimulator::eraseCount(const std::string& node, uint32_t block) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = parts_.find(node);
  if (it == parts_.end()) return 0;
  auto e = it->second.erases.find(block);
  return e == it->second.erases.end() ? 0 : e->second;
}

int FlashSimulator::totalErases(const std::string& node) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = parts_.find(node);
  int n = 0;
  if (it != parts_.end())
    for (const auto& e : it->second.erases) n += e.second;
  return n;
}

int FlashSimulator::open(const char* path, int flags, mode_t) {
  std::lock_guard<std::mutex> lock(mu_);
  if (path == nullptr || parts_.count(path) == 0) {
    errno = ENOENT;
    return -1;
  }
  int fd = nextFd_++;
  open_[fd] = Open{path, flags, 0};
  return fd;
}

int FlashSimulator::close(int fd) {
  std::lock_guard<std::mutex> lock(mu_);
  if (open_.erase(fd) == 0) {
    errno = EBADF;
    return -1;
  }
  return 0;
}

FlashSimulator::Part* FlashSimulator::partOf(int fd, Open** o) {
  auto it = open_.find(fd);
  if (it == open_.end()) {
    errno = EBADF;
    return nullptr;
  }
  *o = &it->second;
  return &parts_[it->second.node];
}

bool FlashSimulator::faultNow(const Part& p, uint32_t block, Fault f) const {
  auto e = p.erases.find(block);
  // A write belongs to the attempt of the erase before it.
  int attempt = e == p.erases.end() ? 0 : e->second - (f == Fault::EraseFails ? 0 : 1);
  return p.faults.count({block, attempt, f}) != 0;
}

ssize_t FlashSimulator::read(int fd, void* buf, size_t n) {
  std::lock_guard<std::mutex> lock(mu_);
  Open* o = nullptr;
  Part* p = partOf(fd, &o);
  if (p == nullptr) return -1;
  if ((o->flags & O_ACCMODE) == O_WRONLY) {
    errno = EBADF;
    return -1;
  }
  if (o->pos >= static_cast<off_t>(p->size)) return 0;
  size_t take = std::min<size_t>(n, p->size - static_cast<size_t>(o->pos));
  if (!fileIo(p->backing, o->pos, buf, take, false)) {
    errno = EIO;
    return -1;
  }
  o->pos += static_cast<off_t>(take);
  return static_cast<ssize_t>(take);
}

ssize_t FlashSimulator::program(Part& p, const std::string& file, off_t at, const uint8_t* data, size_t n) {
  std::vector<uint8_t> cur(n);
  if (!fileIo(file, at, cur.data(), n, false)) {
    errno = EIO;
    return -1;
  }
  for (size_t i = 0; i < n; ++i) {
    uint32_t block = static_cast<uint32_t>((static_cast<size_t>(at) + i) / p.eraseSize);
    uint8_t v = data[i];
    // A stuck cell keeps its lowest bit set: one byte in 64 of the block reads back wrong.
    if (&file == &p.backing && (static_cast<size_t>(at) + i) % 64 == 0 && faultNow(p, block, Fault::StuckBits)) v |= 1;
    cur[i] &= v;
  }
  if (!fileIo(file, at, cur.data(), n, true)) {
    errno = EIO;
    return -1;
  }
  return static_cast<ssize_t>(n);
}

ssize_t FlashSimulator::write(int fd, const void* buf, size_t n) {
  std::lock_guard<std::mutex> lock(mu_);
  Open* o = nullptr;
  Part* p = partOf(fd, &o);
  if (p == nullptr) return -1;
  if ((o->flags & O_ACCMODE) == O_RDONLY) {
    errno = EBADF;
    return -1;
  }
  if (o->pos >= static_cast<off_t>(p->size)) {
    errno = ENOSPC;
    return -1;
  }
  size_t take = std::min<size_t>(n, p->size - static_cast<size_t>(o->pos));
  for (size_t i = 0; i < take; i += p->eraseSize) {
    uint32_t block = static_cast<uint32_t>((static_cast<size_t>(o->pos) + i) / p->eraseSize);
    if (faultNow(*p, block, Fault::WriteFails) || p->bad.count(block)) {
      errno = EIO;
      return -1;
    }
  }
  ssize_t r = program(*p, p->backing, o->pos, static_cast<const uint8_t*>(buf), take);
  if (r > 0) o->pos += r;
  return r;
}

off_t FlashSimulator::lseek(int fd, off_t offset, int whence) {
  std::lock_guard<std::mutex> lock(mu_);
  Open* o = nullptr;
  Part* p = partOf(fd, &o);
  if (p == nullptr) return -1;
  off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? o->pos : static_cast<off_t>(p->size);
  if (base + offset < 0) {
    errno = EINVAL;
    return -1;
  }
  o->pos = base + offset;
  return o->pos;
}

int FlashSimulator::erase(Part& p, uint32_t start, uint32_t length) {
  if (start % p.eraseSize != 0 || length % p.eraseSize != 0 || length == 0 ||
      start + static_cast<uint64_t>(length) > p.size) {
    errno = EINVAL;
    return -1;
  }
  for (uint32_t at = start; at < start + length; at += p.eraseSize) {
    uint32_t block = at / p.eraseSize;
    bool fails = faultNow(p, block, Fault::EraseFails) || p.bad.count(block);
    ++p.erases[block];
    if (fails) {
      errno = EIO;
      return -1;
    }
    std::vector<uint8_t> ff(p.eraseSize, 0xFF);
    if (!fileIo(p.backing, at, ff.data(), ff.size(), true)) return -1;
    if (p.nand) {
      std::vector<uint8_t> oo(p.eraseSize / p.pageSize * p.oobSize, 0xFF);
      if (!fileIo(p.backing + ".oob", at / p.pageSize * p.oobSize, oo.data(), oo.size(), true)) return -1;
    }
  }
  return 0;
}

int FlashSimulator::ioctl(int fd, unsigned long request, void* arg) {
  std::lock_guard<std::mutex> lock(mu_);
  Open* o = nullptr;
  Part* p = partOf(fd, &o);
  if (p == nullptr) return -1;
  if (request == MEMGETINFO) {
    auto* info = static_cast<mtd_info_user*>(arg);
    std::memset(info, 0, sizeof *info);
    info->type = p->nand ? MTD_NANDFLASH : MTD_NORFLASH;
    info->flags = p->nand ? MTD_CAP_NANDFLASH : MTD_CAP_NORFLASH;
    info->size = p->size;
    info->erasesize = p->eraseSize;
    info->writesize = p->pageSize;
    info->oobsize = p->oobSize;
    return 0;
  }
  if (request == MEMERASE) {
    auto* e = static_cast<erase_info_user*>(arg);
    return erase(*p, e->start, e->length);
  }
  if (request == MEMGETBADBLOCK) {
    if (!p->nand) {
      errno = EOPNOTSUPP;
      return -1;
    }
    auto at = *static_cast<const long long*>(arg);
    if (at < 0 || at >= static_cast<long long>(p->size)) {
      errno = EINVAL;
      return -1;
    }
    return p->bad.count(static_cast<uint32_t>(at / p->eraseSize)) ? 1 : 0;
  }
  if (request == MEMWRITEOOB) {
    auto* b = static_cast<mtd_oob_buf*>(arg);
    if (!p->nand || b->start % p->pageSize != 0 || b->length > p->oobSize || b->start >= p->size) {
      errno = EINVAL;
      return -1;
    }
    off_t at = static_cast<off_t>(b->start / p->pageSize * p->oobSize);
    return program(*p, p->backing + ".oob", at, b->ptr, b->length) < 0 ? -1 : 0;
  }
  errno = ENOTTY;
  return -1;
}

}  // namespace devplat
