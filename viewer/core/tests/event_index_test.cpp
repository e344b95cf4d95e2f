// Reading event indexes (made by the recorder's own writer, and damaged ones), merging records
// into spans, and the event bar's position rules.
#include <gtest/gtest.h>

#include "recording/event_index_writer.h"
#include "testing/test_files.h"
#include "viewer/core/event_bar.h"
#include "viewer/core/event_bar_mouse.h"
#include "viewer/core/event_bar_paint.h"
#include "viewer/core/event_index_file.h"

namespace viewer {
namespace {

using ::zpt::test::readAll;
using ::zpt::test::TempDir;
using ::zpt::test::writeAll;

constexpr std::uint8_t M = kSpanMotion;
constexpr std::uint8_t D = kSpanDigitalInput;

struct MergeCase {
  const char* name;
  std::vector<IndexRecord> records;
  std::vector<EventSpan> spans;
};

class Merge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(Merge, RecordsBecomeSpans) { EXPECT_EQ(GetParam().spans, mergeIntoSpans(GetParam().records).spans()); }

INSTANTIATE_TEST_SUITE_P(
    Cases, Merge,
    ::testing::Values(
        MergeCase{"MotionThenInput", {{10, M}, {12, M}, {14, M}, {16, D}}, {{10, 14, true, M}, {16, 0, false, D}}},
        MergeCase{"GapOfSevenSplits", {{10, M}, {17, M}}, {{10, 0, false, M}, {17, 0, false, M}}},
        MergeCase{"GapOfFiveJoins", {{10, M}, {15, M}}, {{10, 15, true, M}}},
        MergeCase{"BothFlagsAreTheirOwnKind",
                  {{3, M}, {4, M | D}, {5, M}},
                  {{3, 0, false, M}, {4, 0, false, M | D}, {5, 0, false, M}}},
        // An event on the very first frame is kept like any other.
        MergeCase{"FrameZeroKept", {{0, M}, {1, M}, {40, D}}, {{0, 1, true, M}, {40, 0, false, D}}},
        MergeCase{"LoneFrameZero", {{0, D}}, {{0, 0, false, D}}},
        // Out-of-order records (a damaged file) start spans of their own and end up sorted.
        MergeCase{"OutOfOrderSorted", {{50, M}, {20, M}, {21, M}}, {{20, 21, true, M}, {50, 0, false, M}}},
        // A frame number that goes back (here across the 32-bit wrap) never closes a span that
        // ends before it starts.
        MergeCase{
            "BackAcrossTheWrapSplits", {{0xFFFFFFFDu, M}, {0, M}}, {{0, 0, false, M}, {0xFFFFFFFDu, 0, false, M}}},
        MergeCase{"BackByOneSplits", {{20, M}, {19, M}}, {{19, 0, false, M}, {20, 0, false, M}}},
        MergeCase{"UpToTheLastFrameJoins", {{0xFFFFFFFAu, D}, {0xFFFFFFFFu, D}}, {{0xFFFFFFFAu, 0xFFFFFFFFu, true, D}}},
        MergeCase{"Nothing", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// An index written by the recorder's writer: 100 frames, motion in 10..12, input at 40.
std::string writeIndex(const TempDir& dir, const std::string& name) {
  recording::CEventIndexWriter w;
  const std::string path = dir.file(name + ".idx");
  EXPECT_EQ(0, w.open(path.c_str()));
  for (int f = 0; f < 100; ++f) {
    const std::uint8_t marks = (f >= 10 && f <= 12) ? 0xE0 : (f == 40 ? 0x08 : 0);
    EXPECT_EQ(0, w.writeFrame(marks));
  }
  EXPECT_EQ(0, w.close());
  return path;
}

TEST(IndexFile, ReadsWhatTheRecordersWriterWrote) {
  TempDir dir;
  const std::string idx = writeIndex(dir, "rec-1");
  ASSERT_EQ(33u + 4 * 17u, readAll(idx).size());
  const EventIndexContents c = readEventIndexFile(idx);
  ASSERT_EQ(IndexReadStatus::Ok, c.status);
  EXPECT_EQ(100u, c.frameCount);
  ASSERT_EQ(4u, c.records.size());
  EXPECT_EQ(40u, c.records[3].frame);
  EXPECT_EQ(D, c.records[3].flags);

  EventBar bar;
  EXPECT_EQ(1, bar.SetIndexFile(dir.file("rec-1.avi")));
  EXPECT_EQ(100u, bar.maximum());
  EXPECT_EQ(10, bar.position());
  EXPECT_EQ((std::vector<EventSpan>{{10, 12, true, M}, {40, 0, false, D}}), bar.spans().spans());
}

TEST(IndexFile, DamagedAndForeignFilesGiveClearResults) {
  TempDir dir;
  const auto good = readAll(writeIndex(dir, "g"));
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    IndexReadStatus status;
    std::size_t records;
  };
  std::vector<std::uint8_t> torn(good.begin(), good.end() - 5);
  std::vector<std::uint8_t> foreign = good;
  foreign[0] = 1;
  std::vector<std::uint8_t> unclosed = good;
  unclosed[1] = unclosed[2] = unclosed[3] = unclosed[4] = 0;
  std::vector<std::uint8_t> pastEnd = good;
  pastEnd[1] = 20;  // the recording has 20 frames; frame 40 is not one of them
  pastEnd[2] = 0;
  const Case cases[] = {
      {"good", good, IndexReadStatus::Ok, 4},
      {"torn last record", torn, IndexReadStatus::Ok, 3},
      {"other version", foreign, IndexReadStatus::BadVersion, 0},
      {"frame count 0", unclosed, IndexReadStatus::NoFrames, 0},
      {"record past the end", pastEnd, IndexReadStatus::Ok, 3},
      {"short header", std::vector<std::uint8_t>(good.begin(), good.begin() + 20), IndexReadStatus::ShortHeader, 0},
      {"empty", {}, IndexReadStatus::ShortHeader, 0},
  };
  for (const Case& c : cases) {
    const EventIndexContents r = parseEventIndex(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(c.status, r.status) << c.name;
    EXPECT_EQ(c.records, r.records.size()) << c.name;
    writeAll(dir.file("x.idx"), c.bytes);
    EventBar bar;
    EXPECT_EQ(c.status == IndexReadStatus::Ok ? 1 : 0, bar.SetIndexFile(dir.file("x.avi"))) << c.name;
    if (c.status != IndexReadStatus::Ok) {
      EXPECT_TRUE(bar.spans().empty()) << c.name;
      EXPECT_EQ(-1, bar.position()) << c.name;
    }
  }
  EXPECT_EQ(12u, parseEventIndex(torn.data(), torn.size()).tornBytes);
  EXPECT_EQ(1u, parseEventIndex(pastEnd.data(), pastEnd.size()).droppedRecords);
}

TEST(IndexFile, PathBesideTheRecordingAndMissingFiles) {
  EXPECT_EQ("/d/2026/rec-1.idx", indexPathFor("/d/2026/rec-1.avi"));
  EXPECT_EQ("/d/a.b/rec.idx", indexPathFor("/d/a.b/rec.tmp"));
  EXPECT_EQ("", indexPathFor("/d/a.b/rec"));  // no dot in the name
  EXPECT_EQ("", indexPathFor("ab.avi"));      // stem of two characters
  TempDir dir;
  EventBar bar;
  EXPECT_EQ(0, bar.SetIndexFile(dir.file("none.avi")));
  EXPECT_EQ(IndexReadStatus::CannotOpen, bar.lastRead().status);
  EXPECT_EQ(ENOENT, bar.lastRead().error);
}

// A bar loaded with the index above, 100 frames on a bar 220 wide: x(i) = i * 2 + 3.
class Bar : public ::testing::Test {
 protected:
  void SetUp() override {
    writeIndex(dir_, "r");
    ASSERT_EQ(1, bar_.SetIndexFile(dir_.file("r.avi")));
  }
  TempDir dir_;
  EventBar bar_;
  static constexpr int kWidth = 220;
};

TEST_F(Bar, GeometryAndPositionRange) {
  EXPECT_EQ(3, bar_.xOf(0, kWidth));
  EXPECT_EQ(203, bar_.xOf(100, kWidth));
  EXPECT_TRUE(bar_.onThumb(bar_.xOf(10, kWidth) + 4, 20, kWidth, 40));
  EXPECT_FALSE(bar_.onThumb(bar_.xOf(10, kWidth) + 5, 20, kWidth, 40));
  EXPECT_FALSE(bar_.SetPos(101));
  EXPECT_FALSE(bar_.SetPos(-1));
  EXPECT_EQ(10, bar_.position());
  EXPECT_TRUE(bar_.SetPos(100));
  EXPECT_DOUBLE_EQ(1.0, bar_.fraction());
  // An empty bar never divides by its zero range.
  EventBar empty;
  EXPECT_EQ(3, empty.xOf(5, kWidth));
  EXPECT_FALSE(empty.clickJump(100, kWidth));
}

TEST_F(Bar, ClicksJumpFromEventToEvent) {
  ASSERT_TRUE(bar_.SetPos(0));
  EXPECT_TRUE(bar_.clickJump(150, kWidth));  // right: the group 10..14 holds the first start
  EXPECT_EQ(10, bar_.position());
  EXPECT_TRUE(bar_.clickJump(150, kWidth));
  EXPECT_EQ(40, bar_.position());
  // Right of the last event: the thumb stays, the jump still goes out.
  EXPECT_TRUE(bar_.clickJump(200, kWidth));
  EXPECT_EQ(40, bar_.position());
  EXPECT_TRUE(bar_.clickJump(5, kWidth));  // left: back to the group ending at 10
  EXPECT_EQ(10, bar_.position());
  EXPECT_TRUE(bar_.clickJump(5, kWidth));  // nothing further left
  EXPECT_EQ(10, bar_.position());
}

TEST_F(Bar, DraggingSnapsToTheNearerEvent) {
  // Between the motion span (10..12) and the input at 40: nearer 40 goes to 40, else to 10.
  EXPECT_TRUE(bar_.dragTo(bar_.xOf(35, kWidth), kWidth));
  EXPECT_EQ(40, bar_.position());
  EXPECT_TRUE(bar_.dragTo(bar_.xOf(15, kWidth), kWidth));
  EXPECT_EQ(10, bar_.position());
  EXPECT_FALSE(bar_.dragTo(bar_.xOf(60, kWidth), kWidth));  // nothing to its right: stays
  EXPECT_EQ(10, bar_.position());
  EXPECT_FALSE(bar_.dragTo(1, kWidth));  // outside the track
}

TEST_F(Bar, PaintShowsTrackSpansAndThumb) {
  const EventBarPaint p = paintEventBar(bar_, kWidth, 40, kThumbHoverColour);
  ASSERT_GE(p.lines.size(), 2u);
  EXPECT_EQ((PaintLine{3, 20, 217, 20, kBarTrack}), p.lines[0]);
  EXPECT_EQ((PaintLine{3, 21, 217, 21, kBarTrack}), p.lines[1]);
  // Motion 10..12: x 23 up to x(12) - 1 = 26, red; the input at 40: one blue line at 83.
  std::vector<PaintLine> spans(p.lines.begin() + 2, p.lines.end());
  const std::vector<PaintLine> want = {{23, 22, 23, 27, kMotionColour},
                                       {24, 22, 24, 27, kMotionColour},
                                       {25, 22, 25, 27, kMotionColour},
                                       {26, 22, 26, 27, kMotionColour},
                                       {83, 22, 83, 27, kInputColour}};
  EXPECT_EQ(want, spans);
  ASSERT_TRUE(p.hasThumb);
  EXPECT_EQ(19, p.thumb[0][0]);  // around x(10) = 23
  EXPECT_EQ(27, p.thumb[1][0]);
  EXPECT_EQ(20, p.thumb[2][1]);
  EXPECT_EQ(kThumbHoverColour, p.thumbColour);

  EventBar empty;
  const EventBarPaint e = paintEventBar(empty, kWidth, 40);
  EXPECT_TRUE(e.lines.empty());
  EXPECT_FALSE(e.hasThumb);
  EXPECT_EQ(kBarBackground, e.background);
}

TEST_F(Bar, MouseDragsTheThumbAndJumpsBesideIt) {
  EventBarMouse mouse(bar_, kWidth, 40);
  const int thumb = bar_.xOf(10, kWidth);
  EXPECT_TRUE(mouse.move(thumb, 18).repaint);  // hover: the look changes
  EXPECT_EQ(kThumbHoverColour, mouse.thumbColour());
  EXPECT_FALSE(mouse.move(thumb + 1, 18).repaint);  // same look

  BarMouseResult r = mouse.press(thumb, 18);
  EXPECT_TRUE(r.capture);
  EXPECT_FALSE(r.sendJump);
  EXPECT_TRUE(mouse.dragging());
  r = mouse.move(bar_.xOf(35, kWidth), 18);  // dragged off it, towards the input at 40
  EXPECT_TRUE(r.repaint);
  EXPECT_EQ(40, bar_.position());
  EXPECT_EQ(kThumbPressedColour, mouse.thumbColour());
  r = mouse.release(bar_.xOf(40, kWidth), 18);  // released on it
  EXPECT_TRUE(r.release);
  EXPECT_TRUE(r.sendJump);
  EXPECT_EQ(kThumbPressedColour, mouse.thumbColour());
  mouse.move(150, 35);  // off the thumb
  EXPECT_EQ(kThumbColour, mouse.thumbColour());

  // Beside the thumb: a jump to the earlier event, told to the parent; a double-click moves
  // once more without telling it.
  r = mouse.press(5, 18);
  EXPECT_TRUE(r.sendJump);
  EXPECT_FALSE(r.capture);
  EXPECT_EQ(10, bar_.position());
  ASSERT_TRUE(bar_.SetPos(50));
  r = mouse.doubleClick(5, 18);
  EXPECT_FALSE(r.sendJump);
  EXPECT_TRUE(r.repaint);
  EXPECT_EQ(40, bar_.position());
}

}  // namespace
}  // namespace viewer
