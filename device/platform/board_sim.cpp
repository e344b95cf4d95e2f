#include "device/platform/board_sim.h"

#include <cerrno>
#include <cstring>

namespace devplat {

namespace {
constexpr uint32_t kGpioBase[10] = {0x20160000, 0x20170000, 0x20180000, 0x20190000, 0x201A0000,
                                    0x201B0000, 0x201C0000, 0x20200000, 0x20210000, 0x20220000};
constexpr uint32_t kDirection = 0x400;
constexpr unsigned long kRegSet = 1, kRegClear = 2, kRegRead = 3;
constexpr unsigned long kI2cRead = 1, kI2cWrite = 3;
constexpr unsigned long kDsRead = 1, kDsWrite = 3;
constexpr unsigned long kHiRtcRead = 0x801C7009, kHiRtcSet = 0x401C700A;
constexpr uint8_t kRtcAddress = 0xD0;

struct RegRequest {
  uint32_t address;
  uint32_t value;
};
}  // namespace

BoardSimulator::BoardSimulator() {
  nodes_ = {{"/dev/hi3516_reg", Node::Registers}, {"/dev/misc/hi3512_reg", Node::Registers},
            {"/dev/gpioi2c", Node::I2c},          {"/dev/misc/misc_gpio", Node::I2c},
            {"/dev/ds1339", Node::Ds1339},        {"/dev/misc/ds1339", Node::Ds1339},
            {"/dev/misc/hi_rtc", Node::HiRtc}};
}

int BoardSimulator::open(const char* path, int) {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = path ? nodes_.find(path) : nodes_.end();
  if (it == nodes_.end()) {
    errno = ENOENT;
    return -1;
  }
  int fd = nextFd_++;
  open_[fd] = it->second;
  return fd;
}

int BoardSimulator::close(int fd) {
  std::lock_guard<std::mutex> lock(mu_);
  if (open_.erase(fd) == 0) {
    errno = EBADF;
    return -1;
  }
  return 0;
}

int BoardSimulator::openCount() const {
  std::lock_guard<std::mutex> lock(mu_);
  return static_cast<int>(open_.size());
}

int BoardSimulator::ioctl(int fd, unsigned long request, void* arg) {
  Node node;
  {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = open_.find(fd);
    if (it == open_.end()) {
      errno = EBADF;
      return -1;
    }
    node = it->second;
  }
  if (arg == nullptr) {
    errno = EFAULT;
    return -1;
  }
  switch (node) {
    case Node::Registers: return registerRequest(request, arg);
    case Node::I2c: return i2cRequest(request, arg);
    default: return rtcRequest(node, request, arg);
  }
}

int BoardSimulator::groupOf(uint32_t address) {
  for (int g = 0; g < 10; ++g)
    if ((address & 0xFFFF0000u) == kGpioBase[g]) return g + 1;
  return 0;
}

int BoardSimulator::pinLevelLocked(int group, int bit, int depth) const {
  uint32_t base = kGpioBase[group - 1];
  auto dir = regs_.find(base + kDirection);
  if (dir != regs_.end() && (dir->second >> bit & 1)) {
    auto data = regs_.find(base);
    return data != regs_.end() && (data->second >> bit & 1) ? 1 : 0;
  }
  auto plug = plug_.find({group, bit});
  if (plug != plug_.end() && depth == 0) return pinLevelLocked(plug->second.first, plug->second.second, 1);
  auto in = inputs_.find({group, bit});
  return in != inputs_.end() ? in->second : 1;  // pulled high
}

int BoardSimulator::registerRequest(unsigned long request, void* arg) {
  RegRequest r;
  std::memcpy(&r, arg, sizeof r);
  std::lock_guard<std::mutex> lock(mu_);
  int group = groupOf(r.address);
  uint32_t offset = r.address & 0xFFFF;
  bool data = group != 0 && offset < kDirection;  // address-masked data access
  uint32_t target = data ? kGpioBase[group - 1] : r.address;
  uint32_t mask = data ? (offset >> 2) & 0xFF : 0xFFFFFFFFu;
  uint32_t& cell = regs_[target];
  switch (request) {
    case kRegSet: cell |= r.value & mask; return 0;
    case kRegClear: cell &= ~(r.value & mask); return 0;
    case kRegRead:
      if (data) {
        uint32_t v = 0;
        for (int b = 0; b < 8; ++b)
          if ((mask >> b & 1) && pinLevelLocked(group, b, 0)) v |= 1u << b;
        r.value = v;
      } else {
        r.value = cell;
      }
      std::memcpy(arg, &r, sizeof r);
      return 0;
    default: errno = EINVAL; return -1;
  }
}

int BoardSimulator::i2cRequest(unsigned long request, void* arg) {
  uint32_t word;
  std::memcpy(&word, arg, sizeof word);
  uint8_t device = static_cast<uint8_t>(word >> 24), reg = static_cast<uint8_t>(word >> 16);
  uint8_t value = static_cast<uint8_t>(word);
  std::lock_guard<std::mutex> lock(mu_);
  words_.push_back(word);
  bool rtc = device == kRtcAddress;
  auto chip = chips_.find(device);
  if (!rtc && chip == chips_.end()) {
    errno = EIO;  // nobody acknowledges the address
    return -1;
  }
  if (request == kI2cRead) {
    uint8_t v = rtc ? rtc_.readRegister(reg) : chip->second[reg];
    word = (word & 0xFFFFFF00u) | v;
    std::memcpy(arg, &word, sizeof word);
    return 0;
  }
  if (request == kI2cWrite) {
    if (rtc) rtc_.writeRegister(reg, value);
    else chip->second[reg] = value;
    return 0;
  }
  errno = EINVAL;
  return -1;
}

int BoardSimulator::rtcRequest(Node node, unsigned long request, void* arg) {
  int f[7];
  bool read = node == Node::Ds1339 ? request == kDsRead : request == kHiRtcRead;
  bool write = node == Node::Ds1339 ? request == kDsWrite : request == kHiRtcSet;
  if (read) {
    RtcTime t = rtc_.get();
    int v[7] = {t.year, t.month, t.day, t.hour, t.minute, t.second, t.weekday};
    std::memcpy(arg, v, node == Node::Ds1339 ? 6 * sizeof(int) : sizeof v);
    return 0;
  }
  if (write) {
    std::memcpy(f, arg, sizeof f);
    if (f[1] < 1 || f[1] > 12 || f[2] < 1 || f[2] > 31 || f[3] < 0 || f[3] > 23 || f[4] < 0 || f[4] > 59 || f[5] < 0 ||
        f[5] > 60) {
      errno = EINVAL;
      return -1;
    }
    rtc_.set(RtcTime{f[0], f[1], f[2], f[3], f[4], f[5], f[6]});
    return 0;
  }
  errno = EINVAL;
  return -1;
}

uint32_t BoardSimulator::reg(uint32_t address) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = regs_.find(address);
  return it == regs_.end() ? 0 : it->second;
}

void BoardSimulator::setReg(uint32_t address, uint32_t value) {
  std::lock_guard<std::mutex> lock(mu_);
  regs_[address] = value;
}

bool BoardSimulator::isOutput(int group, int bit) const { return reg(kGpioBase[group - 1] + kDirection) >> bit & 1; }

int BoardSimulator::level(int group, int bit) const {
  std::lock_guard<std::mutex> lock(mu_);
  return pinLevelLocked(group, bit, 0);
}

void BoardSimulator::setInput(int group, int bit, int level) {
  std::lock_guard<std::mutex> lock(mu_);
  inputs_[{group, bit}] = level ? 1 : 0;
}

void BoardSimulator::plugLoopback(int groupA, int bitA, int groupB, int bitB) {
  std::lock_guard<std::mutex> lock(mu_);
  plug_[{groupA, bitA}] = {groupB, bitB};
  plug_[{groupB, bitB}] = {groupA, bitA};
}

void BoardSimulator::addI2cChip(uint8_t address) {
  std::lock_guard<std::mutex> lock(mu_);
  chips_[address];
}

std::vector<uint32_t> BoardSimulator::i2cWords() const {
  std::lock_guard<std::mutex> lock(mu_);
  return words_;
}

}  // namespace devplat
