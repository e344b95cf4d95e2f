#include <gtest/gtest.h>

#include <dirent.h>

#include <memory>
#include <thread>

#include "child_support.h"
#include "win/named_event.h"
#include "win/named_mutex.h"
#include "win/named_object.h"

namespace {

using namespace win;
using wintest::Helper;
using wintest::TempDir;
using wintest::uniqueName;
using wintest::waitReport;

TEST(NamedMutex, SecondCreateSeesTheFirstInAnotherProcess) {
  TempDir tmp;
  std::string name = uniqueName("instance");
  Helper holder({"hold-mutex", name, tmp / "r"});
  ASSERT_EQ(waitReport(tmp / "r"), "0 0 1");  // created, owned

  NamedMutex second;
  bool existed = false;
  ASSERT_EQ(second.create(name, true, &existed), ERROR_SUCCESS);
  EXPECT_TRUE(existed);
  EXPECT_FALSE(second.ownedByThisThread());  // initial ownership ignored, as on Windows
  EXPECT_EQ(second.lock(50), WAIT_TIMEOUT);
}

TEST(NamedMutex, HolderKilledDoesNotBlockTheNextStart) {
  TempDir tmp;
  std::string name = uniqueName("crash");
  Helper holder({"hold-mutex", name, tmp / "r"});
  ASSERT_EQ(waitReport(tmp / "r"), "0 0 1");
  holder.kill9();

  NamedMutex next;
  bool existed = true;
  ASSERT_EQ(next.create(name, true, &existed), ERROR_SUCCESS);
  EXPECT_FALSE(existed);
  EXPECT_TRUE(next.ownedByThisThread());
}

TEST(NamedMutex, WaiterGetsAbandonedWhenTheOwnerIsKilled) {
  TempDir tmp;
  std::string name = uniqueName("abandon");
  Helper holder({"hold-mutex", name, tmp / "r"});
  ASSERT_EQ(waitReport(tmp / "r"), "0 0 1");
  NamedMutex waiter;
  ASSERT_EQ(waiter.open(name), ERROR_SUCCESS);
  EXPECT_EQ(waiter.lock(0), WAIT_TIMEOUT);
  holder.kill9();
  EXPECT_EQ(waiter.lock(5000), WAIT_ABANDONED);
  EXPECT_EQ(waiter.release(), ERROR_SUCCESS);
  EXPECT_EQ(waiter.lock(0), WAIT_OBJECT_0);  // released properly this time
}

TEST(NamedMutex, RecursiveForTheOwnerAndRefusedToOthers) {
  std::string name = uniqueName("recursive");
  NamedMutex a;
  ASSERT_EQ(a.create(name, false), ERROR_SUCCESS);
  EXPECT_EQ(a.release(), ERROR_NOT_OWNER);
  EXPECT_EQ(a.lock(0), WAIT_OBJECT_0);
  EXPECT_EQ(a.lock(0), WAIT_OBJECT_0);

  NamedMutex b;
  ASSERT_EQ(b.open(name), ERROR_SUCCESS);
  std::uint32_t other = WAIT_FAILED;
  std::thread([&] { other = b.lock(30); }).join();
  EXPECT_EQ(other, WAIT_TIMEOUT);

  EXPECT_EQ(a.release(), ERROR_SUCCESS);
  std::thread([&] { other = b.lock(30); }).join();
  EXPECT_EQ(other, WAIT_TIMEOUT);  // still held once
  EXPECT_EQ(a.release(), ERROR_SUCCESS);
  std::thread([&] {
    other = b.lock(1000);
    EXPECT_EQ(b.release(), ERROR_SUCCESS);  // from the owning thread
  }).join();
  EXPECT_EQ(other, WAIT_OBJECT_0);
}

TEST(NamedObject, OpenFailsWhenAbsentAndNamesAreOneNamespace) {
  std::string name = uniqueName("absent");
  NamedEvent ev;
  EXPECT_EQ(ev.open(name), ERROR_FILE_NOT_FOUND);
  NamedMutex m;
  EXPECT_EQ(m.open(name), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(ev.create("", NamedEvent::Reset::Auto, false), ERROR_INVALID_NAME);

  ASSERT_EQ(m.create(name, false), ERROR_SUCCESS);
  EXPECT_EQ(ev.create(name, NamedEvent::Reset::Auto, false), ERROR_INVALID_HANDLE);
  EXPECT_EQ(ev.open(name), ERROR_INVALID_HANDLE);
}

TEST(NamedObject, LastHandleRemovesTheObject) {
  std::string name = uniqueName("last");
  std::string folder;
  ASSERT_EQ(detail::objectFolder(folder), ERROR_SUCCESS);
  auto filesOf = [&] {
    int n = 0;
    DIR* d = opendir(folder.c_str());
    while (dirent* e = readdir(d)) n += std::string(e->d_name).find(name) != std::string::npos;
    closedir(d);
    return n;
  };
  {
    NamedEvent a;
    NamedEvent b;
    ASSERT_EQ(a.create(name, NamedEvent::Reset::Auto, false), ERROR_SUCCESS);
    ASSERT_EQ(b.open(name), ERROR_SUCCESS);
    a.close();
    EXPECT_GT(filesOf(), 0);
    EXPECT_EQ(NamedEvent().open(name), ERROR_SUCCESS);  // still alive through b
  }
  EXPECT_EQ(filesOf(), 0);
  EXPECT_EQ(NamedEvent().open(name), ERROR_FILE_NOT_FOUND);
}

TEST(NamedEvent, CreatorKilledLeavesNoEvent) {
  TempDir tmp;
  std::string name = uniqueName("creator");
  Helper creator({"hold-event", name, tmp / "r"});
  ASSERT_EQ(waitReport(tmp / "r"), "0 0");
  EXPECT_EQ(NamedEvent().open(name), ERROR_SUCCESS);
  creator.kill9();

  NamedEvent ev;
  EXPECT_EQ(ev.open(name), ERROR_FILE_NOT_FOUND);
  bool existed = true;
  ASSERT_EQ(ev.create(name, NamedEvent::Reset::Auto, false, &existed), ERROR_SUCCESS);
  EXPECT_FALSE(existed);
  EXPECT_EQ(ev.wait(0), WAIT_TIMEOUT);  // nothing left over from the dead creator
}

TEST(NamedEvent, AutoResetReleasesOneWaitPerSet) {
  std::string name = uniqueName("auto");
  NamedEvent ev;
  ASSERT_EQ(ev.create(name, NamedEvent::Reset::Auto, true), ERROR_SUCCESS);
  EXPECT_EQ(ev.wait(0), WAIT_OBJECT_0);  // initially set
  EXPECT_EQ(ev.wait(0), WAIT_TIMEOUT);
  EXPECT_EQ(ev.set(), ERROR_SUCCESS);
  EXPECT_EQ(ev.set(), ERROR_SUCCESS);  // setting a set event changes nothing
  EXPECT_EQ(ev.wait(0), WAIT_OBJECT_0);
  EXPECT_EQ(ev.wait(20), WAIT_TIMEOUT);
  EXPECT_EQ(ev.set(), ERROR_SUCCESS);
  EXPECT_EQ(ev.reset(), ERROR_SUCCESS);
  EXPECT_EQ(ev.wait(0), WAIT_TIMEOUT);
}

TEST(NamedEvent, ManualResetStaysSetForEveryWaiter) {
  std::string name = uniqueName("manual");
  NamedEvent a;
  NamedEvent b;
  bool existed = true;
  ASSERT_EQ(a.create(name, NamedEvent::Reset::Manual, false, &existed), ERROR_SUCCESS);
  EXPECT_FALSE(existed);
  ASSERT_EQ(b.create(name, NamedEvent::Reset::Auto, false, &existed), ERROR_SUCCESS);
  EXPECT_TRUE(existed);  // opens the manual-reset event; the kind stays
  EXPECT_EQ(a.set(), ERROR_SUCCESS);
  EXPECT_EQ(a.wait(0), WAIT_OBJECT_0);
  EXPECT_EQ(b.wait(0), WAIT_OBJECT_0);
  EXPECT_EQ(b.wait(0), WAIT_OBJECT_0);
  EXPECT_EQ(b.reset(), ERROR_SUCCESS);
  EXPECT_EQ(a.wait(0), WAIT_TIMEOUT);
}

TEST(NamedEvent, SetWakesExactlyOneWaitingProcess) {
  TempDir tmp;
  std::string name = uniqueName("one");
  NamedEvent ev;
  ASSERT_EQ(ev.create(name, NamedEvent::Reset::Auto, false), ERROR_SUCCESS);
  std::vector<std::unique_ptr<Helper>> waiters;
  for (int i = 0; i < 3; ++i) {
    std::string r = tmp / ("r" + std::to_string(i));
    waiters.push_back(std::make_unique<Helper>(std::vector<std::string>{"wait-event", name, "1500", r}));
    ASSERT_EQ(waitReport(r), "0");
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // let them reach the wait
  ASSERT_EQ(ev.set(), ERROR_SUCCESS);
  int woken = 0;
  int timedOut = 0;
  for (auto& w : waiters) {
    ASSERT_EQ(w->process().wait(10000), WAIT_OBJECT_0);
    std::uint32_t code = w->process().exitCode();
    woken += code == 0;
    timedOut += code == 1;
  }
  EXPECT_EQ(woken, 1);
  EXPECT_EQ(timedOut, 2);
  EXPECT_EQ(ev.wait(0), WAIT_TIMEOUT);  // the one signal was used up
}

TEST(NamedEvent, SetFromAnotherProcessWakesAWaitingThread) {
  std::string name = uniqueName("cross");
  NamedEvent ev;
  ASSERT_EQ(ev.create(name, NamedEvent::Reset::Auto, false), ERROR_SUCCESS);
  Helper setter({"set-event", name});
  EXPECT_EQ(ev.wait(10000), WAIT_OBJECT_0);
  ASSERT_EQ(setter.process().wait(10000), WAIT_OBJECT_0);
  EXPECT_EQ(setter.process().exitCode(), 0u);
}

TEST(NamedObject, ConcurrentCreateAndCloseFromManyProcesses) {
  std::string name = uniqueName("churn");
  std::vector<std::unique_ptr<Helper>> churners;
  for (int i = 0; i < 4; ++i)
    churners.push_back(std::make_unique<Helper>(std::vector<std::string>{"churn", name, "1000"}));
  int failures = 0;
  for (int i = 0; i < 1000; ++i) {
    NamedEvent ev;
    failures += ev.create(name, NamedEvent::Reset::Auto, false) != ERROR_SUCCESS;
  }
  EXPECT_EQ(failures, 0);
  for (auto& c : churners) {
    ASSERT_EQ(c->process().wait(60000), WAIT_OBJECT_0);
    EXPECT_EQ(c->process().exitCode(), 0u);
  }
  NamedEvent after;
  bool existed = true;
  ASSERT_EQ(after.create(name, NamedEvent::Reset::Auto, false, &existed), ERROR_SUCCESS);
  EXPECT_FALSE(existed);  // every handle closed, nothing left behind
  EXPECT_EQ(after.wait(0), WAIT_TIMEOUT);
}

TEST(WaitForMultipleObjects, ReportsTheLowestSignalledIndex) {
  NamedEvent first;
  NamedEvent second;
  ASSERT_EQ(first.create(uniqueName("m1"), NamedEvent::Reset::Auto, false), ERROR_SUCCESS);
  ASSERT_EQ(second.create(uniqueName("m2"), NamedEvent::Reset::Auto, false), ERROR_SUCCESS);
  Waitable* both[] = {&first, &second};
  EXPECT_EQ(waitForMultipleObjects(both, 30), WAIT_TIMEOUT);

  std::thread later([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(second.set(), ERROR_SUCCESS);
  });
  EXPECT_EQ(waitForMultipleObjects(both, 10000), WAIT_OBJECT_0 + 1);
  later.join();

  EXPECT_EQ(first.set(), ERROR_SUCCESS);
  EXPECT_EQ(second.set(), ERROR_SUCCESS);
  EXPECT_EQ(waitForMultipleObjects(both, 0), WAIT_OBJECT_0);
  EXPECT_EQ(waitForMultipleObjects(both, 0), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(waitForMultipleObjects(both, 0), WAIT_TIMEOUT);

  NamedEvent closed;
  Waitable* bad[] = {&first, &closed};
  EXPECT_EQ(waitForMultipleObjects(bad, 0), WAIT_FAILED);
  EXPECT_EQ(waitForMultipleObjects({}, 0), WAIT_FAILED);
}

TEST(WaitForMultipleObjects, MixesEventsAndProcesses) {
  NamedEvent ev;
  ASSERT_EQ(ev.create(uniqueName("mix"), NamedEvent::Reset::Auto, false), ERROR_SUCCESS);
  Process child;
  ASSERT_EQ(child.start(wintest::helperPath(), {"exit", "3"}), ERROR_SUCCESS);
  Waitable* objects[] = {&ev, &child};
  EXPECT_EQ(waitForMultipleObjects(objects, 10000), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(child.exitCode(), 3u);
}

}  // namespace
