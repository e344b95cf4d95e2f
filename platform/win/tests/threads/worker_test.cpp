#include "win/worker.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace {

using namespace std::chrono_literals;

// A latch the tests open from outside to let a stubborn body go.
struct Gate {
  std::mutex mutex;
  std::condition_variable cv;
  bool open = false;
  bool entered = false;

  void Open() {
    std::lock_guard lock(mutex);
    open = true;
    cv.notify_all();
  }
  void Enter() {
    std::unique_lock lock(mutex);
    entered = true;
    cv.notify_all();
    cv.wait_for(lock, 10s, [this] { return open; });
  }
  bool WaitEntered() {
    std::unique_lock lock(mutex);
    return cv.wait_for(lock, 10s, [this] { return entered; });
  }
};

// Sets its flag when the copy the thread holds is destroyed.
struct Witness {
  explicit Witness(std::shared_ptr<std::atomic<bool>> gone) : gone_(std::move(gone)) {}
  ~Witness() { gone_->store(true); }
  std::shared_ptr<std::atomic<bool>> gone_;
};

TEST(Worker, EndsOnTheFlagAndJoinsWithWhatTheBodyHeldAlreadyGone) {
  auto gone = std::make_shared<std::atomic<bool>>(false);
  auto witness = std::make_shared<Witness>(gone);
  win::Worker worker("flag");
  ASSERT_TRUE(worker.Start([witness](const win::StopToken& stop) {
    while (!stop.StopRequested()) stop.WaitFor(1ms);
  }));
  witness.reset();
  EXPECT_TRUE(worker.Running());
  EXPECT_FALSE(worker.StopRequested());
  EXPECT_TRUE(worker.Stop(10s));
  EXPECT_TRUE(gone->load());
  EXPECT_FALSE(worker.Running());
  EXPECT_TRUE(worker.Stop(10s));  // nothing left to stop
}

TEST(Worker, ABodyLookingAtItsWorkerFirstThingSeesItRunningAndNotStopped) {
  // Pins ask their worker whether to stop from the first sample on.
  win::Worker worker("first-look");
  for (int i = 0; i < 3000; ++i) {
    std::atomic<bool> stopSeen{true}, runningSeen{false};
    Gate looked;
    ASSERT_TRUE(worker.Start([&](const win::StopToken&) {
      stopSeen = worker.StopRequested();
      runningSeen = worker.Running();
      looked.Enter();
    }));
    ASSERT_TRUE(looked.WaitEntered());
    looked.Open();
    ASSERT_TRUE(worker.Stop(10s));
    ASSERT_FALSE(stopSeen.load()) << "start " << i;
    ASSERT_TRUE(runningSeen.load()) << "start " << i;
  }
}

TEST(Worker, StartRefusedWhileRunningAndAllowedAgainAfterTheBodyReturned) {
  win::Worker worker("again");
  Gate gate;
  ASSERT_TRUE(worker.Start([&gate](const win::StopToken&) { gate.Enter(); }));
  ASSERT_TRUE(gate.WaitEntered());
  EXPECT_FALSE(worker.Start([](const win::StopToken&) {}));
  gate.Open();
  std::atomic<int> runs{0};
  // The first body returns by itself; once it has, a new one may start.
  for (int i = 0; i < 1000 && worker.Running(); ++i) std::this_thread::sleep_for(5ms);
  ASSERT_FALSE(worker.Running());
  ASSERT_TRUE(worker.Start([&runs](const win::StopToken&) { ++runs; }));
  EXPECT_TRUE(worker.Stop(10s));
  EXPECT_EQ(runs.load(), 1);
}

TEST(Worker, TimedOutStopLetsGoAndNeverFreesWhatTheThreadStillUses) {
  auto gate = std::make_shared<Gate>();
  auto gone = std::make_shared<std::atomic<bool>>(false);
  auto witness = std::make_shared<Witness>(gone);
  auto worker = std::make_unique<win::Worker>("stuck");
  ASSERT_TRUE(worker->Start([gate, witness](const win::StopToken&) { gate->Enter(); }));
  witness.reset();
  ASSERT_TRUE(gate->WaitEntered());
  EXPECT_FALSE(worker->Stop(20ms));
  EXPECT_FALSE(worker->Running());  // let go: the worker is free for a new thread
  EXPECT_TRUE(worker->Start([](const win::StopToken& stop) { stop.WaitFor(10s); }));
  worker.reset();  // the second thread stops in time; the first still runs
  EXPECT_FALSE(gone->load());
  gate->Open();
  for (int i = 0; i < 2000 && !gone->load(); ++i) std::this_thread::sleep_for(5ms);
  EXPECT_TRUE(gone->load());
}

TEST(Worker, WaitForWakesAtTheRequestAndAQuietTokenSleepsItsTime) {
  win::Worker worker("wake");
  std::atomic<bool> woke{false};
  Gate started;
  ASSERT_TRUE(worker.Start([&](const win::StopToken& stop) {
    started.Enter();
    woke = stop.WaitFor(60s);
  }));
  ASSERT_TRUE(started.WaitEntered());
  started.Open();
  worker.RequestStop();
  EXPECT_TRUE(worker.StopRequested());
  EXPECT_TRUE(worker.Stop(10s));  // would take a minute if the wait did not wake
  EXPECT_TRUE(woke.load());

  const win::StopToken quiet;
  EXPECT_FALSE(quiet.StopRequested());
  EXPECT_FALSE(quiet.WaitFor(1ms));
  EXPECT_FALSE(quiet.Flag().load());
}

TEST(Worker, OwnerReleasedOnItsOwnThreadNeitherJoinsItselfNorCrashes) {
  struct Owner {
    win::Worker worker{"owner"};
  };
  for (const bool stopFirst : {true, false}) {
    SCOPED_TRACE(stopFirst ? "Stop, then the last reference" : "the last reference alone");
    auto owner = std::make_shared<Owner>();
    auto gone = std::make_shared<std::atomic<bool>>(false);
    std::atomic<bool> stopped{true};
    Gate gate;
    ASSERT_TRUE(owner->worker.Start([keep = owner, &gate, &stopped, stopFirst,
                                     witness = std::make_shared<Witness>(gone)](const win::StopToken&) mutable {
      gate.Enter();
      if (stopFirst) stopped = keep->worker.Stop(1s);  // cannot join itself: false at once
      keep.reset();                                    // the last reference: ~Owner on this thread
    }));
    ASSERT_TRUE(gate.WaitEntered());
    owner.reset();
    gate.Open();
    for (int i = 0; i < 2000 && !gone->load(); ++i) std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(gone->load());
    EXPECT_EQ(stopped.load(), !stopFirst);
  }
}

TEST(Worker, ThreadCarriesItsNameCutToFifteenBytes) {
  win::Worker worker("zpt-name-longer-than-fifteen");
  std::string seen;
  bool onWorker = false;
  ASSERT_TRUE(worker.Start([&](const win::StopToken&) {
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    seen = name;
    onWorker = worker.OnWorkerThread();
  }));
  EXPECT_TRUE(worker.Stop(10s));
  EXPECT_EQ(seen, "zpt-name-longer");
  EXPECT_TRUE(onWorker);
  EXPECT_FALSE(worker.OnWorkerThread());
  EXPECT_EQ(worker.Name(), "zpt-name-longer-than-fifteen");
}

}  // namespace
