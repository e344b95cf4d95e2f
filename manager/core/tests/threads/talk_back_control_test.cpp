// Talk-back as the main window runs it, over a sender that records its calls: who is pushed in
// single and multi-target mode, the connect away from the calling thread, the error boxes, and
// a stop while connecting.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "manager/core/cam_info.h"
#include "manager/core/recording_cell.h"
#include "manager/core/talk_back_control.h"
#include "testing/wait.h"

namespace {

using namespace mgr;

class FakeSender : public TalkBackSender {
 public:
  void Version(int (&v)[4]) override { v[0] = 2, v[1] = 0, v[2] = 0, v[3] = 4; }
  void Initialize() override { Log("init"); }
  int Push(const char* address, int port, const char* id, const char*) override {
    Log(std::string("push ") + address + ":" + std::to_string(port) + " " + id);
    return 0;
  }
  int Connect() override {
    Log("connect");
    // A slow device: the connect waits until the test lets it go or the sender is closed.
    std::unique_lock lock(m_);
    cv_.wait_for(lock, std::chrono::seconds(5), [&] { return release_ || closed_; });
    return closed_ ? -1 : connectResult;
  }
  int Start() override {
    Log("start");
    return startResult;
  }
  int Pause() override {
    Log("pause");
    return 0;
  }
  int Close() override {
    Log("close");
    std::lock_guard lock(m_);
    closed_ = true;
    cv_.notify_all();
    return 0;
  }
  void Release() {
    std::lock_guard lock(m_);
    release_ = true;
    cv_.notify_all();
  }
  std::vector<std::string> Calls() {
    std::lock_guard lock(m_);
    return calls_;
  }
  void Reset() {
    std::lock_guard lock(m_);
    calls_.clear(), release_ = false, closed_ = false;
  }
  int connectResult = 0;
  int startResult = 0;

 private:
  void Log(const std::string& s) {
    std::lock_guard lock(m_);
    calls_.push_back(s);
  }
  std::mutex m_;
  std::condition_variable cv_;
  bool release_ = false, closed_ = false;
  std::vector<std::string> calls_;
};

class Host : public RecordingHost {
 public:
  void ShowMessage(const char* text) override { boxes.push_back(text); }
  std::vector<std::string> boxes;
};

class TalkBackControlTest : public ::testing::Test {
 protected:
  TalkBackControlTest() {
    for (int i = 0; i < 4; ++i) {
      cams_[i].SetAddress(("10.0.0." + std::to_string(i + 1)).c_str());
      cams_[i].SetPort(1852 + i);
      cams_[i].SetID("root");
      cams_[i].SetPassword("p%s");
      cams_[i].m_enableMic = 1;
      cams_[i].m_viewIndex[0] = i;  // view i
      cams_[i].m_displayFlag[0] = 1;
      slots_[i * 2] = &cams_[i];  // slots with gaps
    }
  }
  // The posted answers, run on "the user-interface thread" (the test's).
  void RunPosted() {
    std::deque<std::function<void()>> now;
    {
      std::lock_guard lock(postMutex_);
      now.swap(posted_);
    }
    for (auto& f : now) f();
  }
  bool WaitPosted() {
    return zpt::test::waitUntil([&] {
      std::lock_guard lock(postMutex_);
      return !posted_.empty();
    });
  }
  TalkBackSettings Multi(std::uint32_t mask) {
    TalkBackSettings s;
    s.singleTarget = false;
    s.micOn = true;
    s.viewMask = mask;
    s.cameras = slots_;
    return s;
  }

  FakeSender sender_;
  Host host_;
  std::mutex postMutex_;
  std::deque<std::function<void()>> posted_;
  TalkBackControl control_{sender_, host_, [this](std::function<void()> f) {
                             std::lock_guard lock(postMutex_);
                             posted_.push_back(std::move(f));
                           }};
  CCamInfo cams_[4];
  std::array<CCamInfo*, 8> slots_{};
};

TEST_F(TalkBackControlTest, SingleTargetConnectsAwayAndRuns) {
  TalkBackSettings s;
  s.cameras = slots_;
  control_.Start(&cams_[1], s);
  EXPECT_TRUE(control_.Connecting());
  EXPECT_FALSE(control_.Running());
  control_.Start(&cams_[2], s);  // while connecting: nothing more
  sender_.Release();
  ASSERT_TRUE(WaitPosted());
  RunPosted();
  EXPECT_TRUE(control_.Running());
  EXPECT_EQ(control_.Servers(), 1);
  EXPECT_EQ(sender_.Calls(), (std::vector<std::string>{"init", "push 10.0.0.2:1853 root", "connect", "start"}));
  EXPECT_TRUE(host_.boxes.empty());
  control_.Start(nullptr, s);  // single target without a camera: stop
  EXPECT_FALSE(control_.Running());
  EXPECT_EQ(sender_.Calls().back(), "close");
}

TEST_F(TalkBackControlTest, MultiTargetPushesMaskedShownCameras) {
  cams_[3].m_enableMic = 0;       // masked but its mic is off
  cams_[2].m_displayFlag[0] = 0;  // view index 2 is a recorder's, not a screen's
  cams_[1].m_viewIndex[0] = -1;   // first channel on no screen (no 1 << -1)
  EXPECT_EQ(TalkBackControl::Targets(nullptr, Multi(0xF)), (std::vector<CCamInfo*>{&cams_[0]}));
  cams_[1].m_viewIndex[0] = 5;
  EXPECT_EQ(TalkBackControl::Targets(nullptr, Multi(0xF)), (std::vector<CCamInfo*>{&cams_[0]}));
  EXPECT_EQ(TalkBackControl::Targets(nullptr, Multi(0x21)), (std::vector<CCamInfo*>{&cams_[0], &cams_[1]}));
  sender_.Release();
  control_.Start(&cams_[3], Multi(0x21));  // the camera argument is not used
  ASSERT_TRUE(WaitPosted());
  RunPosted();
  EXPECT_EQ(sender_.Calls(), (std::vector<std::string>{"init", "push 10.0.0.1:1852 root", "push 10.0.0.2:1853 root",
                                                       "connect", "start"}));
  TalkBackSettings off = Multi(0x21);
  off.micOn = false;  // the switch off closes the sender
  control_.Start(nullptr, off);
  EXPECT_FALSE(control_.Running());
  EXPECT_EQ(sender_.Calls().back(), "close");
}

TEST_F(TalkBackControlTest, FailuresShowTheirBoxAndClose) {
  TalkBackSettings s;
  s.cameras = slots_;
  struct Case {
    int connect, start;
    const char* box;
  };
  for (const Case& c :
       {Case{-5, 0, "Error on connecting to server."}, Case{0, -1, "Error on starting the SendAudio."}}) {
    sender_.Reset();
    host_.boxes.clear();
    sender_.connectResult = c.connect;
    sender_.startResult = c.start;
    sender_.Release();
    control_.Start(&cams_[0], s);
    ASSERT_TRUE(WaitPosted());
    RunPosted();
    EXPECT_EQ(host_.boxes, (std::vector<std::string>{c.box}));
    EXPECT_FALSE(control_.Running());
    const auto calls = sender_.Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "pause");
    EXPECT_EQ(calls.back(), "close");
  }
}

TEST_F(TalkBackControlTest, StopWhileConnectingCallsItOff) {
  TalkBackSettings s;
  s.cameras = slots_;
  control_.Start(&cams_[0], s);
  ASSERT_TRUE(zpt::test::waitUntil([&] { return sender_.Calls().size() >= 3; }));  // in the connect
  const auto t0 = std::chrono::steady_clock::now();
  control_.Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(500));
  EXPECT_FALSE(control_.Connecting());
  // The connect's answer, if any, is for a talk-back called off: no box, not running.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  RunPosted();
  EXPECT_FALSE(control_.Running());
  EXPECT_TRUE(host_.boxes.empty());
}

TEST(TalkBackToggle, FlipsTheViewsBit) {
  EXPECT_EQ(TalkBackControl::Toggle(0, 0), 1u);
  EXPECT_EQ(TalkBackControl::Toggle(0x8001, 15), 1u);
  EXPECT_EQ(TalkBackControl::Toggle(5, 16), 5u);
  EXPECT_EQ(TalkBackControl::Toggle(5, -1), 5u);
}

}  // namespace
