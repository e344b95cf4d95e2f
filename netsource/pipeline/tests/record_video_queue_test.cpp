// Drop rules of the recorder's video queue, as a table of (contents, incoming picture) to
// (contents, key state).
#include "netsource/pipeline/record_video_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pipeline {
namespace {

struct QueueFixture {
  std::shared_ptr<FramePool> pool = std::make_shared<FramePool>();
  RecordVideoQueue queue{pool};
  std::vector<FrameRecord*> taken;
  std::uint32_t seconds = 0;

  FrameRecord* picture(char type) {
    FrameRecord* r = pool->get(100);
    r->pictureType = static_cast<std::uint8_t>(type);
    r->seconds = seconds;
    return r;
  }
  int put(char type) {
    FrameRecord* r = picture(type);
    pool->addReference(r);
    const int result = queue.put(r);
    pool->release(r);
    return result;
  }
  // Puts the first `out` pictures and takes them without giving them back (their nodes stay
  // in use), then puts the rest.
  void build(const std::string& types, std::size_t out) {
    for (std::size_t i = 0; i < out; ++i) put(types[i]);
    for (std::size_t i = 0; i < out; ++i) {
      FrameRecord* r = nullptr;
      ASSERT_EQ(queue.take(r), RecordVideoQueue::kTaken);
      taken.push_back(r);
    }
    for (std::size_t i = out; i < types.size(); ++i) put(types[i]);
  }
  std::string contents() const {
    char buf[64];
    queue.pictureTypes(buf, sizeof buf);
    return buf;
  }
  ~QueueFixture() {
    for (FrameRecord* r : taken) queue.giveBack(r);
  }
};

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(RecordVideoQueue, DropRules) {
  struct Row {
    const char* name;
    std::string built;     // pictures put, oldest first
    std::size_t takenOut;  // of those, taken and not given back (nodes in use)
    char incoming;
    std::string contents;  // queued afterwards
    int keyState;
    int result;
  };
  const std::string p57 = "I" + repeat("P", 57);
  const std::string full = "I" + repeat("P", 9) + "I" + repeat("BP", 24) + "P";  // 60
  const std::string fullNoB = "I" + repeat("P", 9) + "I" + repeat("P", 49);
  const Row rows[] = {
      {"waiting drops P", "", 0, 'P', "", 3, RecordVideoQueue::kDropped},
      {"waiting drops B", "", 0, 'B', "", 3, RecordVideoQueue::kDropped},
      {"key ends the wait", "", 0, 'I', "I", 1, RecordVideoQueue::kQueued},
      {"H is a key picture", "", 0, 'H', "H", 1, RecordVideoQueue::kQueued},
      {"normal append", "IPP", 0, 'P', "IPPP", 1, RecordVideoQueue::kQueued},
      {"55 queued: oldest B goes", "IBP" + repeat("P", 52), 0, 'P', "IP" + repeat("P", 53), 1,
       RecordVideoQueue::kQueued},
      {"55 queued without B: kept", "I" + repeat("P", 54), 0, 'P', "I" + repeat("P", 55), 1, RecordVideoQueue::kQueued},
      {"58 without B: P run goes, P in hand too", p57, 0, 'P', "I", 3, RecordVideoQueue::kDropped},
      {"58 without B: key in hand stays", p57, 0, 'I', "II", 1, RecordVideoQueue::kQueued},
      {"58, runs between keys: the first run goes", "IPPI" + repeat("P", 54), 0, 'I', "II" + repeat("P", 54) + "I", 1,
       RecordVideoQueue::kQueued},
      {"full: oldest B goes", full, 10, 'P', "IP" + repeat("BP", 23) + "PP", 1, RecordVideoQueue::kQueued},
      {"full without B: B refused", fullNoB, 10, 'B', "I" + repeat("P", 49), 1, RecordVideoQueue::kDropped},
      {"full without B: P refused, waits", fullNoB, 10, 'P', "I" + repeat("P", 49), 3, RecordVideoQueue::kDropped},
      {"full without B: key empties the queue", fullNoB, 10, 'I', "I", 1, RecordVideoQueue::kQueued},
  };
  for (const Row& row : rows) {
    QueueFixture f;
    f.build(row.built, row.takenOut);
    ASSERT_EQ(f.queue.queued() + row.takenOut, row.built.size()) << row.name;
    EXPECT_EQ(f.put(row.incoming), row.result) << row.name;
    EXPECT_EQ(f.contents(), row.contents) << row.name;
    EXPECT_EQ(f.queue.keyState(), row.keyState) << row.name;
  }
}

TEST(RecordVideoQueue, WaitingForKeyAfterARefusedP) {
  QueueFixture f;
  f.build("I" + repeat("P", 9) + "I" + repeat("P", 49), 10);
  EXPECT_EQ(f.put('P'), RecordVideoQueue::kDropped);
  f.queue.giveBack(f.taken.back());  // a node frees up
  f.taken.pop_back();
  EXPECT_EQ(f.put('P'), RecordVideoQueue::kDropped);  // still waiting for a key picture
  EXPECT_EQ(f.put('I'), RecordVideoQueue::kQueued);
  EXPECT_EQ(f.queue.keyState(), 1);
}

TEST(RecordVideoQueue, TakeAndEndLimit) {
  QueueFixture f;
  FrameRecord* r = nullptr;
  EXPECT_EQ(f.queue.take(r), RecordVideoQueue::kEmpty);
  f.seconds = 100;
  f.put('I');
  f.put('P');
  f.seconds = 110;
  f.put('P');
  f.put('I');
  f.queue.setEndLimit(110);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(f.queue.take(r), RecordVideoQueue::kTaken);
    f.queue.giveBack(r);
  }
  // The key picture at the limit ends the take and stays queued for the next one.
  EXPECT_EQ(f.queue.take(r), RecordVideoQueue::kEndReached);
  EXPECT_EQ(f.queue.endLimit(), 0u);
  EXPECT_EQ(f.queue.queued(), 1u);
  f.queue.setClosed(true);
  EXPECT_EQ(f.queue.take(r), RecordVideoQueue::kClosed);
  f.queue.reset();
  EXPECT_EQ(f.queue.queued(), 0u);
  EXPECT_EQ(f.pool->stats(0).free, f.pool->stats(0).made);  // every block back
}

TEST(RecordVideoQueue, TrimDropsBFirstThenTheFirstPRun) {
  QueueFixture f;
  f.build("IPBPIPP", 0);
  f.queue.trim();
  EXPECT_EQ(f.contents(), "IPPIPP");
  f.queue.trim();
  EXPECT_EQ(f.contents(), "IIPP");
  EXPECT_EQ(f.queue.keyState(), 3);
}

TEST(RecordVideoQueue, ResetWhileARecordIsOutDoesNotReleaseItTwice) {
  QueueFixture f;
  f.build("IPP", 1);
  f.queue.reset();
  f.queue.giveBack(f.taken.back());
  f.taken.clear();
  EXPECT_EQ(f.pool->refusedReleases(), 0u);
  EXPECT_EQ(f.pool->stats(0).free, f.pool->stats(0).made);
}

}  // namespace
}  // namespace pipeline
