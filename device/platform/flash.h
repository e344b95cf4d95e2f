#pragma once
// Flash partitions (MTD character devices) are opened, read, written and driven with the MTD
// requests (MEMGETINFO, MEMERASE, MEMGETBADBLOCK, MEMWRITEOOB) through this seam: on the device
// the real nodes, in tests a simulated flash. A seam rather than a FUSE node: FUSE cannot answer
// ioctls of a character device without CUSE, and CUSE needs /dev/cuse and a daemon per test.
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace devplat {

class FlashIo {
 public:
  virtual ~FlashIo() = default;
  // As the system calls of the same names on a device path; -1 with errno set on failure.
  virtual int open(const char* path, int flags, mode_t mode) = 0;
  virtual int close(int fd) = 0;
  virtual ssize_t read(int fd, void* buf, size_t n) = 0;
  virtual ssize_t write(int fd, const void* buf, size_t n) = 0;
  virtual off_t lseek(int fd, off_t offset, int whence) = 0;
  virtual int ioctl(int fd, unsigned long request, void* arg) = 0;
};

FlashIo& flashIo();
void setFlashIo(FlashIo* io);  // not owned; nullptr restores the real nodes

// The real nodes, opened under the path root.
class RealFlashIo : public FlashIo {
 public:
  int open(const char* path, int flags, mode_t mode) override;
  int close(int fd) override;
  ssize_t read(int fd, void* buf, size_t n) override;
  ssize_t write(int fd, const void* buf, size_t n) override;
  off_t lseek(int fd, off_t offset, int whence) override;
  int ioctl(int fd, unsigned long request, void* arg) override;
};

// Simulated partitions, each kept in a host file so that a second process (the real tool in a
// test sandbox) sees the same flash. NOR semantics: an erase sets a block to 0xFF and a write
// only clears bits, so data written over unerased flash shows up in a read-back. NAND partitions
// add out-of-band bytes per page and bad blocks. Faults are injected per block and per attempt,
// the attempt being how many times that block was erased before in this simulator's life.
class FlashSimulator : public FlashIo {
 public:
  enum class Fault { EraseFails, WriteFails, StuckBits };

  void addNor(const std::string& node, const std::string& backing, uint32_t size, uint32_t eraseSize);
  void addNand(const std::string& node, const std::string& backing, uint32_t size, uint32_t eraseSize,
               uint32_t pageSize, uint32_t oobSize);
  void markBad(const std::string& node, uint32_t block);
  void inject(const std::string& node, uint32_t block, int attempt, Fault fault);
  // Lines "nor NODE FILE SIZE ERASESIZE", "nand NODE FILE SIZE ERASESIZE PAGESIZE OOBSIZE",
  // "bad NODE BLOCK", "fault NODE BLOCK ATTEMPT erase|write|stuck"; numbers in C notation.
  bool loadConfig(const std::string& hostPath);

  std::vector<uint8_t> contents(const std::string& node) const;
  std::vector<uint8_t> oob(const std::string& node) const;
  int eraseCount(const std::string& node, uint32_t block) const;
  int totalErases(const std::string& node) const;

  int open(const char* path, int flags, mode_t mode) override;
  int close(int fd) override;
  ssize_t read(int fd, void* buf, size_t n) override;
  ssize_t write(int fd, const void* buf, size_t n) override;
  off_t lseek(int fd, off_t offset, int whence) override;
  int ioctl(int fd, unsigned long request, void* arg) override;

 private:
  struct Part {
    std::string backing;
    bool nand = false;
    uint32_t size = 0, eraseSize = 0, pageSize = 1, oobSize = 0;
    std::set<uint32_t> bad;
    std::map<uint32_t, int> erases;
    std::set<std::tuple<uint32_t, int, Fault>> faults;
  };
  struct Open {
    std::string node;
    int flags = 0;
    off_t pos = 0;
  };
  Part* partOf(int fd, Open** o);
  bool faultNow(const Part& p, uint32_t block, Fault f) const;
  int erase(Part& p, uint32_t start, uint32_t length);
  ssize_t program(Part& p, const std::string& file, off_t at, const uint8_t* data, size_t n);

  mutable std::mutex mu_;
  std::map<std::string, Part> parts_;
  std::map<int, Open> open_;
  int nextFd_ = 20000;
};

}  // namespace devplat
