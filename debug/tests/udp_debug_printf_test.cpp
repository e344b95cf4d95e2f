#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "debug/udp_debug_printf.h"
#include "listener.h"

namespace {

// Points the program folder at the folder holding libgProbe.so (or at an
// empty one) for one test.
class ProgramFolder {
 public:
  explicit ProgramFolder(const std::string& dir) {
    if (const char* v = std::getenv("ZPT_PROGRAM_DIR")) old_ = v, had_ = true;
    setenv("ZPT_PROGRAM_DIR", dir.c_str(), 1);
  }
  ~ProgramFolder() {
    if (had_) setenv("ZPT_PROGRAM_DIR", old_.c_str(), 1);
    else unsetenv("ZPT_PROGRAM_DIR");
  }

 private:
  std::string old_;
  bool had_ = false;
};

TEST(UdpDebugPrintf, SendsThroughTheRealLibrary) {
  ProgramFolder folder(ZPT_GPROBE_DIR);
  Listener listener;
  ASSERT_EQ(UdpDebugPrintf("[%s, %d] CFilterBody::FillBuffer => nLostFrames %d", "10.0.0.9", 1852, 4), 0);
  std::optional<std::string> line = listener.receive();
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(messageOf(*line), "[10.0.0.9, 1852] CFilterBody::FillBuffer => nLostFrames 4");
}

TEST(UdpDebugPrintf, LineIsCutAt1023AndPercentSignsStayText) {
  ProgramFolder folder(ZPT_GPROBE_DIR);
  Listener listener;
  std::string longText(2000, 'z');
  ASSERT_EQ(UdpDebugPrintf("%s", longText.c_str()), 0);
  std::optional<std::string> line = listener.receive();
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(messageOf(*line), std::string(1023, 'z'));

  ASSERT_EQ(UdpDebugPrintf("%s", "100% done %n %s %d"), 0);
  line = listener.receive();
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(messageOf(*line), "100% done %n %s %d");
}

TEST(UdpDebugPrintf, WithoutTheLibraryNothingHappensAndItIsTriedAgain) {
  std::string empty = (std::filesystem::temp_directory_path() / ("zpt-nogprobe-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(empty);
  Listener listener;
  {
    ProgramFolder folder(empty);
    EXPECT_EQ(UdpDebugPrintf("dropped %d", 1), -1);
    EXPECT_EQ(UdpDebugPrintfTo("127.0.0.1", "dropped %d", 2), -1);
  }
  EXPECT_FALSE(listener.receive(100).has_value());
  {
    ProgramFolder folder(ZPT_GPROBE_DIR);
    EXPECT_EQ(UdpDebugPrintf("back %d", 3), 0);
    std::optional<std::string> line = listener.receive();
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(messageOf(*line), "back 3");
  }
  std::filesystem::remove_all(empty);
}

TEST(UdpDebugPrintf, ResultOfTheSenderIsPassedOn) {
  ProgramFolder folder(ZPT_GPROBE_DIR);
  Listener listener;
  EXPECT_EQ(UdpDebugPrintfTo("no-such-host.invalid", "x"), -1);
  EXPECT_EQ(UdpDebugPrintfTo("localhost", "viewer %d", 8), 0);
  std::optional<std::string> line = listener.receive();
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(messageOf(*line), "viewer 8");
}

TEST(UdpDebugPrintf, ManyThreadsAtOnce) {
  ProgramFolder folder(ZPT_GPROBE_DIR);
  Listener listener;
  constexpr int kThreads = 8;
  constexpr int kLines = 20;
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &failures] {
      for (int i = 0; i < kLines; ++i) failures += UdpDebugPrintf("thread %d line %d", t, i) != 0;
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(failures.load(), 0);
  int received = 0;
  while (listener.receive(500)) ++received;
  EXPECT_EQ(received, kThreads * kLines);
}

}  // namespace
