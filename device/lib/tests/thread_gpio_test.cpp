#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <memory>

#include "device/lib/cthread.h"
#include "device/lib/gpio.h"
#include "device/platform/board_sim.h"

namespace {

struct Work {
  std::atomic<int> loops{0}, exits{0};
  std::atomic<bool> failInit{false};
  std::atomic<int> loopSleepMs{1};
  std::atomic<bool> ended{false};
};

int initFn(void* p) { return static_cast<Work*>(p)->failInit ? -1 : 0; }
int loopFn(void* p) {
  auto* w = static_cast<Work*>(p);
  ++w->loops;
  usleep(static_cast<useconds_t>(w->loopSleepMs * 1000));
  return 0;
}
int exitFn(void* p) {
  auto* w = static_cast<Work*>(p);
  ++w->exits;
  w->ended = true;
  return 0;
}

TEST(Thread, StartsRunsAndStops) {
  Work w;
  CTHREAD t;
  ASSERT_EQ(CTHREAD_Init(&t, &w, initFn, loopFn, exitFn), 0);
  EXPECT_EQ(CTHREAD_GetState(&t), CTHREAD_NEW);
  ASSERT_EQ(CTHREAD_Start(&t), 0);
  EXPECT_EQ(CTHREAD_Start(&t), -1);  // only once
  while (w.loops < 3) usleep(1000);
  EXPECT_EQ(CTHREAD_Stop(&t), 0);
  EXPECT_EQ(CTHREAD_GetState(&t), CTHREAD_STOPPED);
  EXPECT_EQ(w.exits, 1);
  EXPECT_EQ(CTHREAD_Deinit(&t), 0);
}

TEST(Thread, FailedInitEndsStoppedAndStartReports) {
  Work w;
  w.failInit = true;
  CTHREAD t;
  CTHREAD_Init(&t, &w, initFn, loopFn, exitFn);
  EXPECT_EQ(CTHREAD_Start(&t), -ENOENT);
  EXPECT_EQ(CTHREAD_GetState(&t), CTHREAD_STOPPED);
  EXPECT_EQ(w.exits, 1);
  EXPECT_EQ(w.loops, 0);
  CTHREAD_Deinit(&t);
}

TEST(Thread, TimedOutStopNeverLeavesTheWorkerOnAFreedRecord) {
  auto w = std::make_shared<Work>();
  w->loopSleepMs = 5000;  // one loop outlasts the stop's wait
  auto* t = new CTHREAD;
  CTHREAD_Init(t, w.get(), nullptr, loopFn, exitFn);
  ASSERT_EQ(CTHREAD_Start(t), 0);
  while (w->loops < 1) usleep(1000);
  EXPECT_EQ(CTHREAD_Stop(t), -1);
  CTHREAD_Deinit(t);
  delete t;  // the worker still runs; it must not touch the record (ASan watches)
  for (int i = 0; i < 600 && !w->ended; ++i) usleep(10000);
  EXPECT_TRUE(w->ended);
  usleep(20000);
}

struct Board {
  devplat::BoardSimulator sim;
  Board() { devplat::setDeviceIo(&sim); }
  ~Board() { devplat::setDeviceIo(nullptr); }
};

TEST(Gpio, LedsKeysLoopbackAndMultiplexing) {
  Board b;
  int fd = open_gpio();
  ASSERT_GE(fd, 0);
  EXPECT_EQ(set_gpio(fd, 2, 3, 1), 0);  // an LED
  EXPECT_TRUE(b.sim.isOutput(2, 3));
  EXPECT_EQ(b.sim.level(2, 3), 1);
  EXPECT_EQ(set_gpio(fd, 2, 3, 0), 0);
  EXPECT_EQ(b.sim.level(2, 3), 0);

  b.sim.pressKey(3, 5, true);  // a key pulls its input low
  EXPECT_EQ(get_gpio(fd, 3, 5), 0);
  b.sim.pressKey(3, 5, false);
  EXPECT_EQ(get_gpio(fd, 3, 5), 1 << 5);

  b.sim.plugLoopback(1, 0, 1, 1);
  set_gpio(fd, 1, 0, 0);
  EXPECT_EQ(get_gpio(fd, 1, 1), 0);
  set_gpio(fd, 1, 0, 1);
  EXPECT_NE(get_gpio(fd, 1, 1), 0);
  EXPECT_FALSE(b.sim.isOutput(1, 1));

  b.sim.setReg(0x200F0060, 0xFF);
  b.sim.setReg(0x200F00B0, 0x00);
  set_gpio(fd, 4, 0, 1);
  get_gpio(fd, 6, 4);
  EXPECT_EQ(b.sim.reg(0x200F0060), 0xFCu);  // cleared 3
  EXPECT_EQ(b.sim.reg(0x200F00B0), 0x01u);  // set 1
  close_gpio(fd);
  EXPECT_EQ(b.sim.openCount(), 0);
}

TEST(Gpio, RefusesBadHandlesBitsAndGroups) {
  Board b;
  int fd = open_gpio();
  EXPECT_EQ(set_gpio(-1, 1, 0, 1), -1);
  EXPECT_EQ(get_gpio(-1, 1, 0), -1);
  EXPECT_EQ(set_gpio(fd, 1, 8, 1), -1);  // would reach the next pin's mask
  EXPECT_EQ(set_gpio(fd, 1, -1, 1), -1);
  EXPECT_EQ(get_gpio(fd, 1, 8), -1);
  EXPECT_EQ(b.sim.reg(0x20160400), 0u);
  EXPECT_EQ(set_gpio(fd, 11, 0, 1), 0);  // nothing to drive
  EXPECT_EQ(get_gpio(fd, 11, 0), -1);
  close_gpio(fd);
  devplat::setDeviceIo(nullptr);
}

TEST(I2c, RegisterAccessOnTheBus) {
  Board b;
  b.sim.rtc().set({2026, 12, 19, 23, 59, 42, 6});
  int fd = open_gpioi2c();
  ASSERT_GE(fd, 0);
  EXPECT_EQ(read_gpioi2c(fd, 0xD0, 0), 0x42);
  EXPECT_EQ(b.sim.i2cWords().at(0), 0xD0000000u);
  EXPECT_EQ(write_gpioi2c(fd, 0xD0, 1, 0x15), 0);
  EXPECT_EQ(b.sim.rtc().get().minute, 15);
  EXPECT_EQ(read_gpioi2c(fd, 0x40, 0), -1);  // nobody at 0x40
  EXPECT_EQ(write_gpioi2c(fd, 0xD0, 1, 0x100), -1);
  EXPECT_EQ(write_gpioi2c(fd, 0xD0, 256, 1), -1);
  EXPECT_EQ(read_gpioi2c(fd, 0x1D0, 0), -1);
  EXPECT_EQ(read_gpioi2c(-1, 0xD0, 0), -1);
  EXPECT_EQ(b.sim.i2cWords().size(), 3u);  // refused requests never reached the driver
  close_gpioi2c(fd);
}

}  // namespace
