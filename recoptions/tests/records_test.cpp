// The host's records: packed by Python's struct module, read field by field; written back and
// unpacked by Python at the same offsets; texts without a terminator stay inside their fields.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "recoptions/save_records.h"
#include "testing/commands.h"

namespace recopt {
namespace {

std::string Python(const std::string& script) {
  char name[] = "/tmp/zptdll_py_XXXXXX";
  const int fd = mkstemp(name);
  close(fd);
  std::ofstream(name) << script;
  const std::string out = zpt::test::commandOutput("python3 " + std::string(name));
  std::remove(name);
  return out;
}

std::vector<std::uint8_t> Hex(const std::string& text) {
  std::vector<std::uint8_t> out;
  for (size_t i = 0; i + 1 < text.size(); i += 2)
    out.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
  return out;
}

// A schedule record as a host packs it: option head, 7 start, 7 finish, 7 carried slots,
// 7 flags, mask, mode, 50 pointers and 4 unused bytes.
const char* kPackSchedule = R"(
import struct, sys
slot = lambda h, m, y=0, mo=0, d=0: struct.pack('<BBiBB', h, m, y, mo, d)
head = struct.pack('<128s64s5siBBBiBBBB', b'Yard camera', b'CH #2', b'D:\\', 25, 0x02, 7, 13, 0, 22, 30, 2, 0)
body = b''.join(slot(8 + d, 30 if d % 2 else 0, 2026 if d == 0 else 0, 5 if d == 0 else 0, 28 if d == 0 else 0) for d in range(7))
body += b''.join(slot(18 + d % 5, 0) for d in range(7))
body += b''.join(slot(d, 0) for d in range(7))
body += bytes([1, 0, 0, 0, 0, 0, 1]) + bytes([0x41, 1]) + struct.pack('<50I', *range(1, 51)) + b'\xAA\xBB\xCC\xDD'
rec = head + body
assert len(head) == 212 and len(rec) == 593
sys.stdout.write(rec.hex())
)";

TEST(Records, ScheduleRecordPackedByPythonReadsFieldByField) {
  const std::vector<std::uint8_t> bytes = Hex(Python(kPackSchedule));
  ASSERT_EQ(bytes.size(), kScheduleRecordBytes);
  const SaveScheduleRecord r = ReadScheduleRecord(bytes.data());
  EXPECT_EQ(r.option.cameraName, "Yard camera");
  EXPECT_EQ(r.option.channelName, "CH #2");
  EXPECT_EQ(r.option.driveRoot, "D:\\");
  EXPECT_EQ(r.option.fps, 25);
  EXPECT_EQ(r.option.eventFlags, 0x02);
  EXPECT_EQ(r.option.dioSeconds, 7);
  EXPECT_EQ(r.option.motionSeconds, 13);
  EXPECT_EQ(r.option.manual, 0);
  EXPECT_EQ(r.option.startHour, 22);
  EXPECT_EQ(r.option.startMinute, 30);
  EXPECT_EQ(r.option.finishHour, 2);
  EXPECT_EQ(r.start[0], (TimeSlot{8, 0, 2026, 5, 28}));
  EXPECT_EQ(r.start[3], (TimeSlot{11, 30, 0, 0, 0}));
  EXPECT_EQ(r.finish[6].hour, 19);
  EXPECT_EQ(r.carriedOver[5].hour, 5);
  EXPECT_EQ(r.pastMidnight[0], 1);
  EXPECT_EQ(r.pastMidnight[6], 1);
  EXPECT_EQ(r.weekdayMask, 0x41);
  EXPECT_EQ(r.weekdayMode, 1);

  // Written back: the fields where Python reads them, the pointer table and tail untouched.
  std::vector<std::uint8_t> out = bytes;
  SaveScheduleRecord w = r;
  w.option.fps = 12;
  w.option.driveRoot = "E:\\";
  w.start[2] = {23, 30, 0, 0, 0};
  w.pastMidnight[2] = 1;
  w.weekdayMask = 0x04;
  WriteScheduleRecord(w, out.data());
  std::string hex;
  for (std::uint8_t b : out) {
    char t[3];
    std::snprintf(t, sizeof t, "%02x", b);
    hex += t;
  }
  const std::string check = Python("import struct\nrec = bytes.fromhex('" + hex + R"(')
print(struct.unpack_from('<i', rec, 197)[0], rec[192:197].split(b'\0')[0].decode(), rec[212 + 16], rec[212 + 17],
      rec[382], rec[387], rec[388], struct.unpack_from('<I', rec, 389 + 4 * 49)[0], rec[589:593].hex())
)");
  EXPECT_EQ(check, "12 E:\\ 23 30 1 4 1 50 aabbccdd\n");
}

TEST(Records, TextsWithoutATerminatorStayInTheirFields) {
  std::vector<std::uint8_t> bytes(kOptionRecordBytes, 'x');
  const SaveOptionRecord r = ReadOptionRecord(bytes.data());
  EXPECT_EQ(r.cameraName, std::string(128, 'x'));
  EXPECT_EQ(r.channelName, std::string(64, 'x'));
  EXPECT_EQ(r.driveRoot, std::string(5, 'x'));
  SaveOptionRecord w = r;
  w.cameraName = std::string(300, 'c');
  w.driveRoot = "C:\\QMXSave";
  WriteOptionRecord(w, bytes.data());
  EXPECT_EQ(bytes[127], 0);  // cut to the field with its terminator
  EXPECT_EQ(bytes[126], 'c');
  EXPECT_EQ(ReadOptionRecord(bytes.data()).driveRoot, "C:\\Q");
  EXPECT_EQ(bytes[128], 'x');  // the next field is untouched
}

TEST(Records, CameraRecordsOfTheOverviewAtTheirOffsets) {
  const std::vector<std::uint8_t> bytes = Hex(Python(R"(
import struct, sys
rec = bytearray(2588)
rec[8:8 + 5] = b'Gate\0'
for ch in range(4):
    for d in range(7):
        struct.pack_into('<i', rec, 1056 + 28 * ch + 4 * d, 1000000 + 100 * ch + d)
        struct.pack_into('<i', rec, 1168 + 28 * ch + 4 * d, 2000000 + 100 * ch + d)
    struct.pack_into('<i', rec, 2504 + 4 * ch, ch % 2)
    struct.pack_into('<i', rec, 2520 + 4 * ch, 1 if ch == 2 else 0)
    rec[2576 + 2 * ch] = 1 << ch
    rec[2584 + ch] = 1 if ch != 3 else 0
sys.stdout.write(bytes(rec).hex())
)"));
  ASSERT_EQ(bytes.size(), kCamRecordBytes);
  const CamOverview c = ReadCamOverview(bytes.data());
  EXPECT_EQ(c.deviceName, "Gate");
  EXPECT_EQ(c.channels[2].start[6], 1000206);
  EXPECT_EQ(c.channels[3].finish[0], 2000300);
  EXPECT_EQ(c.channels[1].displayed, 1);
  EXPECT_EQ(c.channels[2].recorded, 1);
  EXPECT_EQ(c.channels[3].weekdayMask, 8);
  EXPECT_EQ(c.channels[3].reserved, 0);
  EXPECT_EQ(c.channels[0].reserved, 1);
}

}  // namespace
}  // namespace recopt
