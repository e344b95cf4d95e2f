// Board tests: digital loop-back, LEDs, the factory-default key and the clock chip. Live in the
// KIRVAN build only; the TUVA builds keep the names and answer 0.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "device/lib/gpio.h"
#include "device/platform/device_io.h"
#include "device/tool/applets.h"
#include "device/tool/traits.h"

namespace mqt {

namespace {
// The SoC register driver: set, clear and read requests on physical addresses.
struct Regs {
  int fd = -1;
  bool open() {
    fd = devplat::deviceIo().open(toolTraits().registerDevice, O_RDWR);
    if (fd < 0) std::printf("hi3515_reg open error!\n");
    return fd >= 0;
  }
  ~Regs() {
    if (fd >= 0) devplat::deviceIo().close(fd);
  }
  void set(uint32_t a, uint32_t v) {
    GPIO_RegRequest r{a, v};
    devplat::deviceIo().ioctl(fd, GPIO_REG_SET, &r);
  }
  void clear(uint32_t a, uint32_t v) {
    GPIO_RegRequest r{a, v};
    devplat::deviceIo().ioctl(fd, GPIO_REG_CLEAR, &r);
  }
  uint32_t read(uint32_t a) {
    GPIO_RegRequest r{a, 0};
    devplat::deviceIo().ioctl(fd, GPIO_REG_READ, &r);
    return r.value;
  }
};

// GPIO data registers are address-masked: bit b of group g sits at base + (1 << (b + 2)).
uint32_t dataAddress(int group, int bit) { return GPIO_GROUP_BASE[group - 1] + (1u << (bit + 2)); }
uint32_t dirAddress(int group) { return GPIO_GROUP_BASE[group - 1] + 0x400; }

// Reads standard input until a 'q'.
void waitForQ() {
  std::printf("press 'q' key to exit\n");
  std::fflush(stdout);
  int c;
  while ((c = std::getchar()) != EOF && c != 'q') {
  }
}

int runUntilQ(void (*body)(std::atomic<bool>*, bool), bool verbose) {
  std::atomic<bool> stop{false};
  std::thread worker;
  try {
    worker = std::thread(body, &stop, verbose);
  } catch (...) {
    std::printf("create thread failed\n");
    return -1;
  }
  waitForQ();
  stop = true;
  worker.join();
  return 0;
}

bool verboseArg(int argc, char** argv) { return argc > 1 && std::strcmp(argv[1], "-v") == 0; }

void watchInput(std::atomic<bool>* stop, bool) {
  Regs r;
  if (!r.open()) {
    std::printf("Error, thread ...\n");
    return;
  }
  uint32_t last = r.read(dataAddress(9, 0));
  while (!*stop) {
    uint32_t v = r.read(dataAddress(9, 0));
    if (v != last && v == 0) {
      std::printf("[DIO] detect 1 digital input !\n");
      std::fflush(stdout);
      return;
    }
    last = v;
    usleep(1);
  }
}

void chaseLeds(std::atomic<bool>* stop, bool) {
  Regs r;
  if (!r.open()) return;
  r.set(0x200F0138, 2), r.clear(0x200F0138, 1);
  r.set(0x200F013C, 2), r.clear(0x200F013C, 1);
  r.set(0x200F00B0, 1);
  const int leds[3][2] = {{9, 7}, {10, 0}, {6, 4}};
  for (const auto& l : leds) {
    r.set(dirAddress(l[0]), 1u << l[1]);
    r.clear(dataAddress(l[0], l[1]), 1u << l[1]);
  }
  const int order[6][2] = {{1, 0}, {0, 0}, {2, 0}, {1, 1}, {0, 1}, {2, 1}};
  while (!*stop) {
    for (const auto& step : order) {
      const int* l = leds[step[0]];
      if (step[1]) r.set(dataAddress(l[0], l[1]), 1u << l[1]);
      else r.clear(dataAddress(l[0], l[1]), 1u << l[1]);
      for (int i = 0; i < 30 && !*stop; ++i) usleep(10000);
      if (*stop) break;
    }
  }
  for (const auto& l : leds) r.clear(dataAddress(l[0], l[1]), 1u << l[1]);
}

void watchKey(std::atomic<bool>* stop, bool) {
  Regs r;
  if (!r.open()) return;
  r.clear(0x200F011C, 3);
  r.clear(dirAddress(9), 1u << 2);
  uint32_t last = r.read(dataAddress(9, 2));
  while (!*stop) {
    uint32_t v = r.read(dataAddress(9, 2));
    if (v != last && v == 0) {
      std::printf("factory-default key - detected.\n");
      std::fflush(stdout);
    }
    last = v;
    usleep(10000);
  }
}

int bcd(int n) { return n + (n / 10) * 6; }
int unbcd(int b) { return (b >> 4) * 10 + (b & 0x0F); }
}  // namespace

int test_dio_main(int argc, char** argv) {
  if (!toolTraits().liveBoardTests) return 0;
  if (argc > 1 && std::strcmp(argv[1], "-in") == 0) return runUntilQ(watchInput, false);
  bool verbose = verboseArg(argc, argv);
  Regs r;
  if (!r.open()) return -1;
  r.clear(0x200F0114, 1);
  r.clear(0x200F0118, 3);
  r.clear(dirAddress(9), 1);  // bit 0 input
  r.set(dirAddress(9), 2);    // bit 1 output
  bool ok = true;
  for (int round = 0; round < 10 && ok; ++round) {
    r.set(dataAddress(9, 1), 2);
    usleep(1000);
    uint32_t v = r.read(0x20210004);
    if (verbose) std::printf("set : 0x%08X\n", v);
    ok = (v & 1) == 0;
    if (!ok) break;
    r.clear(dataAddress(9, 1), 2);
    usleep(1000);
    v = r.read(0x20210004);
    if (verbose) std::printf("clr : 0x%08X\n", v);
    ok = (v & 1) != 0;
  }
  std::printf(ok ? "successful\n" : "failed\n");
  return 0;
}

int test_led_main(int argc, char** argv) {
  if (!toolTraits().liveBoardTests) return 0;
  return runUntilQ(chaseLeds, verboseArg(argc, argv));
}

int test_key_main(int, char**) {
  if (!toolTraits().liveBoardTests) return 0;
  return runUntilQ(watchKey, false);
}

int test_rtc_main(int argc, char** argv) {
  if (!toolTraits().liveBoardTests) return 0;
  int fd = open_gpioi2c();
  if (fd < 0) {
    std::printf("/dev/gpioi2c open error!\n");
    return -1;
  }
  const int chip = 0xD0;
  if (argc == 8 && std::strcmp(argv[1], "-s") == 0) {
    int v[6];
    for (int i = 0; i < 6; ++i) v[i] = std::atoi(argv[2 + i]);
    int century = read_gpioi2c(fd, chip, 5) & 0x80;
    write_gpioi2c(fd, chip, 6, bcd(v[0] - 1970) & 0xFF);
    write_gpioi2c(fd, chip, 5, (bcd(v[1]) & 0x7F) | century);
    write_gpioi2c(fd, chip, 4, bcd(v[2]));
    write_gpioi2c(fd, chip, 2, bcd(v[3]));
    write_gpioi2c(fd, chip, 1, bcd(v[4]));
    write_gpioi2c(fd, chip, 0, bcd(v[5]));
  } else {
    int r[7];
    for (int i = 0; i < 7; ++i) r[i] = read_gpioi2c(fd, chip, i) & 0xFF;
    std::printf("READ RTC TIME : %d/%d/%d %d:%d:%d\n", 1970 + unbcd(r[6]), unbcd(r[5] & 0x7F), unbcd(r[4]), unbcd(r[2]),
                unbcd(r[1]), unbcd(r[0]));
  }
  close_gpioi2c(fd);
  return 0;
}

}  // namespace mqt
