// The recording browser on real folders: the tree and day mask against an independent Python
// listing, the filters, the clean-up of tiny takes, deletion under the sharing rules, and a
// fill asked for while another one pumps messages.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "recording/event_index_writer.h"
#include "testing/test_files.h"
#include "viewer/core/index_parser.h"
#include "viewer/core/recording_browser.h"
#include "win/file_rules.h"

namespace viewer {
namespace {

using zpt::test::TempDir;

// A program folder whose Drives.ini maps D: to a plain folder.
struct Storage {
  TempDir program, drive;
  Storage() {
    std::ofstream(program.file("Drives.ini")) << "[Folders]\nD=" << drive.path() << "\n";
    ::setenv("ZPT_PROGRAM_DIR", program.path().c_str(), 1);
  }
  std::string native(const std::string& rel) const { return drive.path() + "/" + rel; }
  void file(const std::string& rel, std::size_t size) const {
    const std::string path = native(rel);
    std::system(("mkdir -p \"$(dirname '" + path + "')\"").c_str());
    std::ofstream out(path, std::ios::binary);
    out << std::string(size, 'x');
  }
  bool exists(const std::string& rel) const {
    struct stat st;
    return ::stat(native(rel).c_str(), &st) == 0;
  }
};

std::string dump(const RecordingBrowser& b) {
  std::ostringstream out;
  for (const auto& h : b.tree().hosts())
    for (const auto& c : h.channels)
      for (const auto& r : c.recordings)
        out << "tree host=" << h.address << " channel=" << c.text << " item=" << r.text << " path=" << r.path << "\n";
  return out.str();
}

std::string python(const Storage& s, int y, int m, int d, const std::string& filters = "") {
  const std::string cmd = "python3 " + std::string(ZPT_VIEWER_TESTS_DIR) + "/list_day.py '" + s.native("save") +
                          "' D=" + s.drive.path() + " " + std::to_string(y) + " " + std::to_string(m) + " " +
                          std::to_string(d) + " " + filters;
  FILE* p = ::popen(cmd.c_str(), "r");
  std::string out;
  char buf[4096];
  std::size_t n;
  while (p && (n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  if (p) ::pclose(p);
  return out;
}

CCalendarDate day(int y, int m, int d) {
  CCalendarDate c;
  c.Set(y, m, d);
  return c;
}

std::string takeName(const std::string& host, int port, const std::string& ch, int day, int h, int mi, int s, int len) {
  char buf[200];
  const int end = h * 3600 + mi * 60 + s + len;
  std::snprintf(buf, sizeof buf, "%s-%d-%s-202403%02d_%02d%02d%02d-202403%02d_%02d%02d%02d.avi", host.c_str(), port,
                ch.c_str(), day, h, mi, s, day, end / 3600 % 24, end / 60 % 60, end % 60);
  return buf;
}

// A busy day: three devices, ports that differ, channels 1..5, takes of other days, names that
// do not parse, tiny takes, a folder named like a take.
void populate(const Storage& s) {
  const char* hosts[] = {"192.168.1.10", "10.0.0.7", "fe80;;1"};
  unsigned seed = 7;
  auto rnd = [&](unsigned n) { return (seed = seed * 1103515245u + 12345u) / 65536u % n; };
  for (int i = 0; i < 60; ++i) {
    const std::string host = hosts[rnd(3)];
    const std::string ch = std::to_string(1 + rnd(5));
    const int port = rnd(4) == 0 ? 1853 : 1852;
    s.file("save/2024/03/05/" + takeName(host, port, ch, 5, int(rnd(24)), int(rnd(60)), int(rnd(60)), 300),
           70001 + rnd(3) * 100);
  }
  s.file("save/2024/03/05/" + takeName("10.0.0.7", 1852, "1", 6, 1, 2, 3, 60), 80000);  // started on the 6th
  s.file("save/2024/03/05/" + takeName("10.0.0.7", 1852, "2", 5, 2, 0, 0, 60), 70000);  // tiny: deleted
  s.file("save/2024/03/05/" + takeName("10.0.0.7", 1852, "2", 5, 2, 0, 0, 60).substr(0, 50) + ".idx", 33);
  s.file("save/2024/03/05/not-a-take.avi", 90000);
  s.file("save/2024/03/05/1.2.3.4-1852-1-20240305_010203.avi", 90000);  // no end part
  s.file("save/2024/03/05/1.2.3.4-1852-1-20240305_010203-20240305_020203.tmp", 90000);
  std::system(
      ("mkdir -p '" + s.native("save/2024/03/05/" + takeName("9.9.9.9", 1852, "1", 5, 3, 0, 0, 60)) + "'").c_str());
  // Other days of the month: day folders and a take in the month folder itself.
  s.file("save/2024/03/01/" + takeName("10.0.0.7", 1852, "1", 1, 8, 0, 0, 60), 80000);
  s.file("save/2024/03/17/" + takeName("10.0.0.7", 1852, "1", 17, 8, 0, 0, 60), 80000);
  s.file("save/2024/03/20/readme.txt", 10);                                             // no recording: not marked
  s.file("save/2024/03/32/" + takeName("10.0.0.7", 1852, "1", 5, 8, 0, 0, 60), 80000);  // no such day
  s.file("save/2024/03/" + takeName("10.0.0.7", 1852, "3", 29, 9, 0, 0, 60), 80000);
  s.file("save/2024/03/1.2.3.4-1852-1-20240331_010203.avi", 90000);  // start date alone marks day 31
}

TEST(RecordingBrowser, TreeFiltersAndDayMaskEqualAnIndependentListing) {
  Storage s;
  populate(s);
  RecordingBrowser b;
  int rebuilds = 0;
  b.setHooks({{}, [&](std::shared_ptr<CParser> p) {
                ++rebuilds;
                p->CloseIndex();
              }});
  ASSERT_EQ(b.Fill("D:\\save", day(2024, 3, 5)), 1);
  const std::string expected = python(s, 2024, 3, 5);
  ASSERT_NE(expected.find("days mask="), std::string::npos) << "python3 gave no listing";
  EXPECT_EQ(dump(b), expected.substr(0, expected.find("days mask=")));
  EXPECT_EQ("days mask=" + std::to_string(daysWithRecordings("D:\\save", 2024, 3)) + "\n",
            expected.substr(expected.find("days mask=")));
  EXPECT_EQ(daysWithRecordings("D:\\save", 2024, 3), (1u << 0) | (1u << 4) | (1u << 16) | (1u << 28) | (1u << 30));
  // Every take of the day got an index, and every new one was rebuilt, whatever its channel.
  EXPECT_GT(rebuilds, 50);
  EXPECT_EQ(rebuilds, b.lastCounts().rebuilt);
  EXPECT_FALSE(s.exists("save/2024/03/05/" + takeName("10.0.0.7", 1852, "2", 5, 2, 0, 0, 60)));
  EXPECT_TRUE(s.exists("save/2024/03/05/not-a-take.avi"));  // only parsed names are ever deleted

  // Host, then channel, then slot, each against the listing with the same filter.
  ASSERT_GE(b.hostList().entries.size(), 3u);
  EXPECT_EQ(b.hostList().entries[0], "All");
  EXPECT_TRUE(b.channelList().onlyAll());
  b.SelectHost(2);
  const std::string host = b.hostList().entries[2];
  ASSERT_EQ(b.channelList().entries.size(), 5u);
  EXPECT_EQ(b.channelList().entries[1], "CH #1");
  EXPECT_EQ(dump(b), python(s, 2024, 3, 5, host + " 0 0").substr(0, dump(b).size()));
  b.SelectChannel(2);
  ASSERT_EQ(b.timeList().entries.size(), 13u);
  EXPECT_EQ(b.timeList().entries[2], "02:00 ~ 03:59");
  std::string py = python(s, 2024, 3, 5, host + " 2 0");
  EXPECT_EQ(dump(b), py.substr(0, py.find("days")));
  for (int slot = 1; slot <= 12; ++slot) {
    b.SelectTime(slot);
    py = python(s, 2024, 3, 5, host + " 2 " + std::to_string(slot));
    EXPECT_EQ(dump(b), py.substr(0, py.find("days"))) << "slot " << slot;
  }
  b.SelectHost(0);
  EXPECT_TRUE(b.channelList().onlyAll());
  EXPECT_TRUE(b.timeList().onlyAll());
  py = python(s, 2024, 3, 5);
  EXPECT_EQ(dump(b), py.substr(0, py.find("days")));
}

TEST(RecordingBrowser, TheSlotFilterTakesItsTwoHoursExactly) {
  Storage s;
  for (auto [h, m, sec] : {std::tuple{1, 59, 59}, {2, 0, 0}, {3, 59, 59}, {4, 0, 0}})
    s.file("save/2024/03/05/" + takeName("1.1.1.1", 1852, "1", 5, h, m, sec, 10), 80000);
  RecordingBrowser b;
  ASSERT_EQ(b.Fill("D:\\save", day(2024, 3, 5)), 1);
  b.SelectHost(1);
  b.SelectChannel(1);
  b.SelectTime(2);
  std::vector<std::string> texts;
  for (const auto& r : b.tree().hosts().at(0).channels.at(0).recordings) texts.push_back(r.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"02:00:00-02:00:10", "03:59:59-04:00:09"}));
}

TEST(RecordingBrowser, TakesOfOnePlaceFromTwoPortsKeepTheirOwnPaths) {
  Storage s;
  const std::string a = takeName("1.1.1.1", 1852, "1", 5, 10, 0, 0, 60),
                    b2 = takeName("1.1.1.1", 1900, "1", 5, 10, 0, 0, 60);
  s.file("save/2024/03/05/" + a, 80000);
  s.file("save/2024/03/05/" + b2, 80000);
  RecordingBrowser b;
  ASSERT_EQ(b.Fill("D:\\save", day(2024, 3, 5)), 1);
  const auto& recs = b.tree().hosts().at(0).channels.at(0).recordings;
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[0].text, recs[1].text);
  EXPECT_NE(b.GetPath({0, 0, 0}), b.GetPath({0, 0, 1}));
  EXPECT_EQ(b.FindItem("D:\\save\\2024\\03\\05\\" + b2),
            b.FindItem(b.GetPath(b.FindItem("D:\\save\\2024\\03\\05\\" + b2))));
  EXPECT_EQ(b.GetPath(b.FindItem("D:\\save\\2024\\03\\05\\" + b2)), "D:\\save\\2024\\03\\05\\" + b2);
}

TEST(RecordingBrowser, NoFolderForTheDayUsesTheMonthFolderAndNoneGivesZero) {
  Storage s;
  s.file("save/2024/04/" + takeName("1.1.1.1", 1852, "1", 5, 10, 0, 0, 60), 80000);
  RecordingBrowser b;
  EXPECT_EQ(b.Fill("D:\\save", day(2024, 5, 5)), 0);
  EXPECT_TRUE(b.tree().empty());
  EXPECT_EQ(b.Fill("D:\\save", day(2024, 4, 5)), 1);  // the name says March: nothing shown
  EXPECT_TRUE(b.tree().empty());
  EXPECT_EQ(b.currentFolder(), "D:\\save\\2024\\04");
}

TEST(RecordingBrowser, DeletingTakesWithAndWithoutIndexUnderTheSharingRules) {
  Storage s;
  const std::string dir = "save/2024/03/05/";
  const std::string one = takeName("1.1.1.1", 1852, "1", 5, 10, 0, 0, 60),
                    two = takeName("1.1.1.1", 1852, "1", 5, 11, 0, 0, 60);
  const std::string other = takeName("1.1.1.1", 1852, "2", 5, 12, 0, 0, 60);
  for (const auto& n : {one, two, other}) s.file(dir + n, 80000);
  RecordingBrowser b;
  ASSERT_EQ(b.Fill("D:\\save", day(2024, 3, 5)), 1);
  ASSERT_TRUE(s.exists(dir + one.substr(0, one.size() - 4) + ".idx"));  // prepared while listing
  ::unlink(s.native(dir + two.substr(0, two.size() - 4) + ".idx").c_str());

  // A writer still holds the first take: refused, the item stays.
  int fd = -1;
  ASSERT_EQ(win::openExclusiveWriter("D:\\save\\2024\\03\\05\\" + one, win::CreateMode::OpenExisting, fd), 0u);
  auto held = b.DeleteRecording(b.FindItem("D:\\save\\2024\\03\\05\\" + one));
  EXPECT_FALSE(held.deleted);
  EXPECT_EQ(held.recordingError, win::ERROR_SHARING_VIOLATION);
  EXPECT_TRUE(s.exists(dir + one));
  ::close(fd);

  auto noIndex = b.DeleteRecording(b.FindItem("D:\\save\\2024\\03\\05\\" + two));
  EXPECT_TRUE(noIndex.deleted);
  EXPECT_EQ(noIndex.levelsRemoved, 1);
  EXPECT_FALSE(s.exists(dir + two));
  auto last = b.DeleteRecording(b.FindItem("D:\\save\\2024\\03\\05\\" + one));
  EXPECT_EQ(last.levelsRemoved, 2);  // the channel went with its last take
  EXPECT_FALSE(s.exists(dir + one.substr(0, one.size() - 4) + ".idx"));
  auto lastOfHost = b.DeleteRecording(b.FindItem("D:\\save\\2024\\03\\05\\" + other));
  EXPECT_EQ(lastOfHost.levelsRemoved, 3);
  EXPECT_TRUE(b.tree().empty());
}

// Hundreds of takes are looked at by several threads: the same tree as the independent listing,
// tiny takes deleted, and only the takes without a good index rebuilt.
TEST(RecordingBrowser, ABigDayListsAsTheIndependentListingAndRebuildsOnlyBadIndexes) {
  Storage s;
  const char* hosts[] = {"192.168.1.10", "10.0.0.7", "172.16.0.3"};
  int tiny = 0, good = 0;
  const int takes = 400;
  for (int i = 0; i < takes; ++i) {
    const std::string name =
        takeName(hosts[i % 3], 1852, std::to_string(1 + i % 4), 5, i / 20, i * 7 % 60, i % 60, 120);
    const std::string rel = "save/2024/03/05/" + name, index = rel.substr(0, rel.size() - 3) + "idx";
    const bool small = i % 37 == 0;
    s.file(rel, small ? 70000 : 70001 + std::size_t(i));
    if (small) {
      ++tiny;
    } else if (i % 2 == 0) {
      recording::CEventIndexWriter w;  // a finished index: left alone
      ASSERT_EQ(w.open(s.native(index).c_str()), 0);
      w.writeFrame(0);
      w.writeFrame(0xE0);
      ASSERT_EQ(w.close(), 0);
      ++good;
    } else if (i % 5 == 1) {
      s.file(index, 7);  // too short: made anew
    }
  }
  RecordingBrowser b;
  int rebuilds = 0;
  b.setHooks({{}, [&](std::shared_ptr<CParser> p) {
                ++rebuilds;
                p->CloseIndex();
              }});
  ASSERT_EQ(b.Fill("D:\\save", day(2024, 3, 5)), 1);
  EXPECT_EQ(b.lastCounts().tinyDeleted, tiny);
  EXPECT_EQ(b.lastCounts().shown, takes - tiny);
  EXPECT_EQ(rebuilds, takes - tiny - good);
  EXPECT_EQ(b.lastCounts().rebuilt, rebuilds);
  const std::string expected = python(s, 2024, 3, 5);
  ASSERT_NE(expected.find("days mask="), std::string::npos) << "python3 gave no listing";
  EXPECT_EQ(dump(b), expected.substr(0, expected.find("days mask=")));
  // Listed again: the same tree; the rebuilt indexes were closed unfinished, so they are due again.
  const std::string first = dump(b);
  rebuilds = 0;
  b.Refill();
  EXPECT_EQ(dump(b), first);
  EXPECT_EQ(rebuilds, takes - tiny - good);
}

TEST(RecordingBrowser, AFillAskedForWhileOnePumpsStartsItAgainAndAStopEndsTheListing) {
  Storage s;
  for (int i = 0; i < 5; ++i) {
    s.file("save/2024/03/05/" + takeName("1.1.1.1", 1852, "1", 5, 10, i, 0, 30), 80000);
    s.file("save/2024/03/06/" + takeName("2.2.2.2", 1852, "1", 6, 10, i, 0, 30), 80000);
  }
  RecordingBrowser b;
  int pumps = 0;
  b.setHooks({[&] {
                if (++pumps == 2) {
                  EXPECT_EQ(b.Fill("D:\\save", day(2024, 3, 6)), 1);
                }
                return true;
              },
              {}});
  ASSERT_EQ(b.Fill("D:\\save", day(2024, 3, 5)), 1);
  EXPECT_EQ(b.date().day(), 6);
  ASSERT_EQ(b.tree().hosts().size(), 1u);
  EXPECT_EQ(b.tree().hosts()[0].address, "2.2.2.2");
  EXPECT_EQ(b.tree().recordingCount(), 5u);

  int calls = 0;
  b.setHooks({[&] { return ++calls < 3; }, {}});
  b.Fill("D:\\save", day(2024, 3, 5));
  EXPECT_EQ(b.tree().recordingCount(), 2u);  // the close stopped it; the close itself is left alone
}

TEST(RecordingNames, PartsTimesAndWhatAFailedParseKeeps) {
  RecordingName n;
  ASSERT_EQ(ParseName("192.168.1.10-1852-1-20120412_181931-20120412_182431.avi", &n), 1);
  EXPECT_EQ(n.address, "192.168.1.10");
  EXPECT_EQ(n.port, "1852");
  EXPECT_EQ(n.channel, "1");
  EXPECT_EQ(std::make_tuple(n.startYear, n.startMonth, n.startDay), std::make_tuple(2012, 4, 12));
  EXPECT_EQ(n.startTime, "18:19:31");
  EXPECT_EQ(n.endTime, "18:24:31");
  EXPECT_EQ(ParseName("a-1852-12-20120412_181931-20120412_182431.avi", &n), 0);  // channel of two characters
  EXPECT_EQ(ParseName("a-123456-1-20120412_181931-20120412_182431.avi", &n), 0);
  EXPECT_EQ(ParseName("a-1-1-20120412_181931-20120412_182431-x.avi", &n), 0);  // six parts
  EXPECT_EQ(ParseName(std::string(100, 'a') + "-1-1-20120412_181931-20120412_182431.avi", &n), 0);
  EXPECT_EQ(ParseName("", &n), 0);
  EXPECT_EQ(ParseName("a-1852-3-20120412_181931.tmp", &n), 0);
  EXPECT_EQ(n.channel, "3");
  EXPECT_EQ(n.startDay, 12);  // the start is kept from the failed parse
  EXPECT_TRUE(n.endTime.empty());
  EXPECT_EQ(ParseName("a-1852-3-2012x412_181931-20120412_182431.avi", &n), 0);
  EXPECT_FALSE(n.hasStartDate());
}

TEST(RecordingNames, StartTimeSameChannelAndSnapshotName) {
  const std::string p = "C:\\save\\2012\\04\\12\\192.168.1.10-1852-1-20120412_105930-20120412_110430.avi";
  const std::int64_t start = startTimeOfPath(p);
  ASSERT_GT(start, 0);
  const LocalTime t = localTimeOf(start);
  EXPECT_EQ(std::make_tuple(t.hour, t.minute, t.second), std::make_tuple(10, 59, 30));
  EXPECT_EQ(startTimeOfPath("C:\\a-b\\x-1-20120412_105930.avi"), -1);  // the folder's dash does not count
  EXPECT_EQ(snapshotPath("C:\\save", p, start + 75), "C:\\save\\2012\\04\\12\\192.168.1.10-1852-1-20120412_110045.bmp");
  EXPECT_TRUE(sameChannel(p, "D:\\x\\192.168.1.10-9999-1-20130101_000000-20130101_000100.avi"));
  EXPECT_FALSE(sameChannel(p, "D:\\x\\192.168.1.100-1852-1-20130101_000000-20130101_000100.avi"));
  EXPECT_FALSE(sameChannel(p, "D:\\x\\192.168.1.1-1852-1-20130101_000000-20130101_000100.avi"));
  EXPECT_FALSE(sameChannel(p, "D:\\x\\192.168.1.10-1852-2-20130101_000000-20130101_000100.avi"));
}

}  // namespace
}  // namespace viewer
