#include "device/lib/gpio.h"

#include <fcntl.h>

#include <cstdio>

#include "device/platform/device_io.h"

const uint32_t GPIO_GROUP_BASE[GPIO_GROUPS] = {0x20160000, 0x20170000, 0x20180000, 0x20190000, 0x201A0000,
                                               0x201B0000, 0x201C0000, 0x20200000, 0x20210000, 0x20220000};

namespace {

constexpr uint32_t kDirection = 0x400;

struct Mux {
  int group, bit;
  uint32_t reg;
  unsigned long request;
  uint32_t value;
};

constexpr Mux kMux[] = {
    {4, 0, 0x200F0060, GPIO_REG_CLEAR, 3}, {4, 1, 0x200F0064, GPIO_REG_CLEAR, 3}, {4, 6, 0x200F0078, GPIO_REG_CLEAR, 1},
    {4, 7, 0x200F007C, GPIO_REG_CLEAR, 1}, {5, 0, 0x200F0080, GPIO_REG_CLEAR, 1}, {5, 1, 0x200F0084, GPIO_REG_CLEAR, 1},
    {6, 4, 0x200F00B0, GPIO_REG_SET, 1},   {8, 1, 0x200F00E4, GPIO_REG_CLEAR, 1}, {8, 2, 0x200F00E8, GPIO_REG_SET, 1},
    {9, 0, 0x200F0114, GPIO_REG_CLEAR, 1}, {9, 1, 0x200F0118, GPIO_REG_CLEAR, 3}, {9, 2, 0x200F011C, GPIO_REG_CLEAR, 3},
    {9, 3, 0x200F0120, GPIO_REG_CLEAR, 3}, {9, 7, 0x200F0138, GPIO_REG_SET, 2},   {10, 0, 0x200F013C, GPIO_REG_SET, 2},
    {10, 1, 0x200F0140, GPIO_REG_SET, 2},  {10, 2, 0x200F0144, GPIO_REG_SET, 2},
};

int reg(int fd, unsigned long request, uint32_t address, uint32_t* value) {
  GPIO_RegRequest r{address, *value};
  int rc = devplat::deviceIo().ioctl(fd, request, &r);
  *value = r.value;
  return rc < 0 ? -1 : 0;
}

int regOp(int fd, unsigned long request, uint32_t address, uint32_t value) { return reg(fd, request, address, &value); }

bool invalid(int fd, const char* who) {
  if (fd >= 0) return false;
  std::printf("Error : %s Invalid handle '%d'\n", who, fd);
  return true;
}

int openNode(const char* who, const char* path) {
  int fd = devplat::deviceIo().open(path, O_RDWR);
  if (fd < 0) std::printf("Error : %s can not open '%s'\n", who, path);
  return fd;
}

bool byte(int v) { return v >= 0 && v <= 0xFF; }

}  // namespace

const char* gpio_device_path() {
#if defined(MQT_PLATFORM_TUVA)
  return "/dev/misc/hi3512_reg";
#else
  return "/dev/hi3516_reg";
#endif
}

const char* gpioi2c_device_path() {
#if defined(MQT_PLATFORM_TUVA)
  return "/dev/misc/misc_gpio";
#else
  return "/dev/gpioi2c";
#endif
}

int open_gpio() { return openNode("open_gpio", gpio_device_path()); }

int close_gpio(int fd) {
  if (fd >= 0) devplat::deviceIo().close(fd);
  return 0;
}

int mux_gpio(int fd, int group, int bit) {
  for (const Mux& m : kMux)
    if (m.group == group && m.bit == bit) return regOp(fd, m.request, m.reg, m.value);
  return 0;
}

int set_gpio(int fd, int group, int bit, int value) {
  if (invalid(fd, "set_gpio") || bit < 0 || bit > 7) return -1;
  if (mux_gpio(fd, group, bit) < 0) return -1;
  if (group < 1 || group > GPIO_GROUPS) return 0;
  uint32_t base = GPIO_GROUP_BASE[group - 1], mask = 1u << bit;
  if (regOp(fd, GPIO_REG_SET, base + kDirection, mask) < 0) return -1;
  return regOp(fd, value ? GPIO_REG_SET : GPIO_REG_CLEAR, base + (mask << 2), mask);
}

int get_gpio(int fd, int group, int bit) {
  if (invalid(fd, "get_gpio") || bit < 0 || bit > 7) return -1;
  if (mux_gpio(fd, group, bit) < 0) return -1;
  if (group < 1 || group > GPIO_GROUPS) return -1;
  uint32_t base = GPIO_GROUP_BASE[group - 1], mask = 1u << bit;
  if (regOp(fd, GPIO_REG_CLEAR, base + kDirection, mask) < 0) return -1;
  uint32_t v = 0;
  if (reg(fd, GPIO_REG_READ, base + (mask << 2), &v) < 0) return -1;
  return static_cast<int>(v & mask);
}

int open_gpioi2c() { return openNode("open_gpioi2c", gpioi2c_device_path()); }

int close_gpioi2c(int fd) { return close_gpio(fd); }

int read_gpioi2c(int fd, int device, int reg) {
  if (invalid(fd, "read_gpioi2c") || !byte(device) || !byte(reg)) return -1;
  uint32_t word = static_cast<uint32_t>(device) << 24 | static_cast<uint32_t>(reg) << 16;
  if (devplat::deviceIo().ioctl(fd, GPIOI2C_READ, &word) < 0) return -1;
  return static_cast<int>(word & 0xFF);
}

int write_gpioi2c(int fd, int device, int reg, int value) {
  if (invalid(fd, "write_gpioi2c") || !byte(device) || !byte(reg) || !byte(value)) return -1;
  uint32_t word = static_cast<uint32_t>(device) << 24 | static_cast<uint32_t>(reg) << 16 | static_cast<uint32_t>(value);
  return devplat::deviceIo().ioctl(fd, GPIOI2C_WRITE, &word) < 0 ? -1 : 0;
}
