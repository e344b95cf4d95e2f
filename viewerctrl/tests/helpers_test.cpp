// Hexadecimal camera values, screen-mode unpacking and the serial hand-over queue.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "viewerctrl/hex_text.h"
#include "viewerctrl/screen_mode.h"
#include "viewerctrl/serial_queue.h"

namespace zpt {
namespace {

TEST(HexTextToBytes, ConvertsPairsAndStopsAtTheFirstNonDigit) {
    struct Row {
        const char* text;
        int count;
        int result;
        std::vector<std::uint8_t> bytes;
    };
    const Row rows[] = {
        {"0a1B", 4, 2, {0x0A, 0x1B}},
        {"FFff00", 6, 3, {0xFF, 0xFF, 0x00}},
        {"0G", 2, -1, {}},
        {"0a1", 4, -1, {}},  // the text ends inside the count
        {"12345", 5, 2, {0x12, 0x34}},
        {"", 0, 0, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << '"' << r.text << '"');
        std::uint8_t out[8] = {};
        ASSERT_EQ(HexTextToBytes(r.text, out, r.count), r.result);
        if (r.result > 0) {
            EXPECT_EQ(std::vector<std::uint8_t>(out, out + r.result), r.bytes);
        }
    }
    std::uint8_t out[2];
    EXPECT_EQ(HexTextToBytes(nullptr, out, 2), -1);
    EXPECT_EQ(HexTextToBytes("00", nullptr, 2), -1);
}

TEST(ScreenMode, UnpacksTheBytesAndRefusesValuesOutOfRange) {
    struct Row {
        long mode, option;
        bool ok;
        ScreenModeRequest want;
    };
    const Row rows[] = {
        {3, 0, true, {3, 0, 0, 0, 0}},
        {1, 0, true, {1, 0, 0, 0, 0}},
        {0, 0, false, {}},
        {7, 0, false, {}},
        {0x020106, 0x0304, true, {6, 1, 2, 4, 3}},
        {0x020506, 0x0304, false, {}},  // byte 1 is 5
        {0x020106, 0x0404, false, {}},  // option byte 1 is 4
        {0x000106, 0x0101, false, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        const auto got = unpackScreenMode(r.mode, r.option);
        ASSERT_EQ(got.has_value(), r.ok);
        if (!got) continue;
        EXPECT_EQ(got->mode, r.want.mode);
        EXPECT_EQ(got->a, r.want.a);
        EXPECT_EQ(got->b, r.want.b);
        EXPECT_EQ(got->c, r.want.c);
        EXPECT_EQ(got->d, r.want.d);
    }
}

TEST(SerialDataQueue, HandsChunksOverInOrderAndDropsTheEleventh) {
    SerialDataQueue q;
    for (int i = 0; i < kSerialNodes; ++i) {
        const std::uint8_t b = std::uint8_t(i);
        ASSERT_TRUE(q.push(1, 232, 1, &b));
    }
    const std::uint8_t extra = 0xEE;
    EXPECT_FALSE(q.push(1, 485, 1, &extra));
    EXPECT_EQ(q.waiting(), kSerialNodes);
    SerialChunk c;
    ASSERT_TRUE(q.pop(&c));
    EXPECT_EQ(c.data[0], 0);
    // A freed node takes the next chunk, which still comes last.
    ASSERT_TRUE(q.push(2, 485, 1, &extra));
    for (int i = 1; i < kSerialNodes; ++i) {
        ASSERT_TRUE(q.pop(&c));
        EXPECT_EQ(c.data[0], i);
    }
    ASSERT_TRUE(q.pop(&c));
    EXPECT_EQ(c.channel, 2);
    EXPECT_EQ(c.serialType, 485);
    EXPECT_EQ(c.data[0], 0xEE);
    EXPECT_FALSE(q.pop(&c));
}

TEST(SerialDataQueue, KeepsTheFirst1024BytesOfALongChunk) {
    SerialDataQueue q;
    std::vector<std::uint8_t> big(3000, 0x5A);
    ASSERT_TRUE(q.push(1, 232, int(big.size()), big.data()));
    SerialChunk c;
    ASSERT_TRUE(q.pop(&c));
    EXPECT_EQ(c.length, kSerialChunkBytes);
    EXPECT_EQ(c.data[1023], 0x5A);
    ASSERT_TRUE(q.push(1, 232, -5, big.data()));
    ASSERT_TRUE(q.pop(&c));
    EXPECT_EQ(c.length, 0);
}

}  // namespace
}  // namespace zpt
