#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "netsource/netlib/audio_frame_header.h"
#include "netsource/netlib/control_commands.h"
#include "netsource/netlib/control_message.h"
#include "netsource/netlib/device_info_block.h"
#include "netsource/netlib/login_request.h"
#include "netsource/netlib/serial_data_block.h"
#include "netsource/netlib/stream_msg_header.h"
#include "netsource/netlib/video_frame_header.h"

namespace netlib {
namespace {

TEST(FourCC, ValueIsLittleEndianOfTheBytes) {
  EXPECT_EQ(tag::kCtrl, 0x4C525443u);
  EXPECT_EQ(fourccText(tag::kK79m), "K79M");
  EXPECT_EQ(fourccOf("ab"), 0x00006261u);
}

TEST(StreamHeader, WritesFieldsLittleEndianAndChecksLengths) {
  std::uint8_t b[16];
  StreamMsgHeader h{tag::kCtrl, 20, 0x01020304, 1};
  writeStreamHeader(h, b);
  const std::uint8_t expected[16] = {'C', 'T', 'R', 'L', 20, 0, 0, 0, 4, 3, 2, 1, 1, 0, 0, 0};
  EXPECT_EQ(std::memcmp(b, expected, 16), 0);

  struct Case {
    std::uint32_t header, payload;
    HeaderCheck check;
  };
  const Case cases[] = {
      {16, 0, HeaderCheck::Ok},
      {20, 1048556, HeaderCheck::Ok},              // exactly 1,048,576
      {20, 1048557, HeaderCheck::TooLarge},        // one more
      {0xFFFFFFF0u, 0x20, HeaderCheck::TooLarge},  // wraps to 16 in 32 bits
      {0x20, 0xFFFFFFF0u, HeaderCheck::TooLarge},
      {15, 0, HeaderCheck::HeaderTooShort},
      {0, 100, HeaderCheck::HeaderTooShort},
  };
  for (const Case& c : cases) {
    StreamMsgHeader x{tag::kVide, c.header, c.payload, 1};
    EXPECT_EQ(checkStreamHeader(x), c.check) << c.header << "+" << c.payload;
  }
}

TEST(ControlMessage, RoundTripAndShortMessage) {
  const std::uint8_t payload[] = {9, 8, 7};
  std::uint8_t m[64];
  const std::size_t n = buildControlMessage(tag::kSfps, payload, 3, m, sizeof m);
  ASSERT_EQ(n, 23u);
  const StreamMsgHeader h = readStreamHeader(m);
  EXPECT_EQ(h.headerLength, 20u);
  EXPECT_EQ(h.payloadLength, 3u);
  EXPECT_EQ(h.mark, 1);
  ControlView v;
  ASSERT_TRUE(parseControlMessage(m, n, v));
  EXPECT_EQ(v.command, tag::kSfps);
  EXPECT_EQ(v.payloadLength, 3u);
  EXPECT_EQ(v.payload[2], 7);
  EXPECT_FALSE(parseControlMessage(m, 19, v));
  EXPECT_EQ(buildControlMessage(tag::kSfps, payload, 3, m, 22), 0u);
}

TEST(LoginRequest, FiftyBytesWithoutAliasEightyTwoWith) {
  LoginRequest l;
  l.streamFlags = 0xFF;  // bits 6-7 never go out
  l.channel = 9;         // outside 1..4 goes out as 1
  std::strcpy(l.user, "root");
  l.credential.fill(0xAB);
  std::uint8_t b[82];
  ASSERT_EQ(writeLoginRequest(l, b, sizeof b), 50u);
  EXPECT_EQ(b[0], 0x3F);
  EXPECT_EQ(b[1], 1);
  EXPECT_STREQ(reinterpret_cast<char*>(b + 2), "root");
  EXPECT_EQ(b[18], 0xAB);
  EXPECT_EQ(b[49], 0xAB);

  l.hasAlias = true;
  l.channel = 3;
  std::strcpy(l.relayAlias, "relay-one");
  ASSERT_EQ(writeLoginRequest(l, b, sizeof b), 82u);
  EXPECT_EQ(b[1], 3);
  LoginRequest back;
  ASSERT_TRUE(readLoginRequest(b, 82, back));
  EXPECT_TRUE(back.hasAlias);
  EXPECT_STREQ(back.relayAlias, "relay-one");
  EXPECT_EQ(back.credential, l.credential);
  EXPECT_FALSE(readLoginRequest(b, 49, back));
}

TEST(DeviceInfoBlock, FieldOffsets) {
  DeviceInfoBlock d;
  d.modelCode = tag::kK79m;
  d.capabilities = 4;
  d.platformName = fourcc("TUVA");
  std::strcpy(d.cameraName, "Gate");
  d.channelCount = 4;
  d.videoCodec = fourcc("H264");
  d.fps = 25;
  d.bitrate = 0x12345678;
  d.width = 720;
  d.height = 480;
  d.eventBytes = {1, 2, 3, 4};
  d.audioCodec = fourcc("G726");
  d.audioRateCode = 8;
  std::uint8_t b[kDeviceInfoSize];
  writeDeviceInfo(d, b);
  EXPECT_EQ(std::memcmp(b, "K79M", 4), 0);
  EXPECT_EQ(b[4], 4);
  EXPECT_EQ(std::memcmp(b + 7, "TUVA", 4), 0);
  EXPECT_STREQ(reinterpret_cast<char*>(b + 39), "Gate");
  EXPECT_EQ(b[71], 4);
  EXPECT_EQ(std::memcmp(b + 72, "H264", 4), 0);
  EXPECT_EQ(b[77], 25);
  EXPECT_EQ(b[82], 0x78);
  EXPECT_EQ(b[85], 0x12);
  EXPECT_EQ(b[86] | b[87] << 8, 720);
  EXPECT_EQ(b[90], 1);
  EXPECT_EQ(b[93], 4);
  EXPECT_EQ(std::memcmp(b + 96, "G726", 4), 0);
  EXPECT_EQ(b[102], 8);
  const DeviceInfoBlock back = readDeviceInfo(b);
  EXPECT_TRUE(back.isFourChannel());
  EXPECT_EQ(back.bitrate, d.bitrate);
  EXPECT_EQ(back.eventBytes, d.eventBytes);
}

TEST(DeviceInfoBlock, CameraNameWithoutTerminatorIsCut) {
  DeviceInfoBlock d;
  std::memset(d.cameraName, 'x', sizeof d.cameraName);
  EXPECT_EQ(cameraNameLength(d), 31u);
}

TEST(VideoHeader, OneEventByteOrFourAndLayout) {
  VideoFrameHeader h;
  h.codec = fourcc("MJPG");
  h.frameNumber = 77;
  h.seconds = 1000;
  h.pictureType = 'I';
  h.fps = 30;
  h.bitrate = 4000;
  h.width = 352;
  h.height = 240;
  h.events = {0x08, 0x00, 0x48, 0x10};
  h.layout = {1, 2, 3, 4, 5, 6};
  std::uint8_t b[69];
  ASSERT_EQ(writeVideoHeader(h, 69, 1000, b), 69u);
  EXPECT_EQ(readStreamHeader(b).payloadLength, 1000u);
  EXPECT_EQ(b[44], 0x08);
  EXPECT_EQ(b[46], 0x48);
  EXPECT_EQ(b[68], 6);
  const VideoFrameHeader four = readVideoHeader(b, true);
  EXPECT_EQ(four.events, h.events);
  EXPECT_EQ(four.layout, h.layout);
  const VideoFrameHeader one = readVideoHeader(b, false);
  EXPECT_EQ(one.events[0], 0x08);
  EXPECT_EQ(one.events[1], 0);  // bytes 45.. are not interpreted
  EXPECT_EQ(one.frameNumber, 77u);
  EXPECT_EQ(one.width, 352);
  EXPECT_EQ(videoHeaderMinimum(false), 45u);
  EXPECT_EQ(videoHeaderMinimum(true), 69u);
  EXPECT_EQ(writeVideoHeader(h, 44, 0, b), 0u);
}

TEST(AudioHeader, ThirtySixBytes) {
  AudioFrameHeader h{fourcc("A711"), 5, 1, 8, 8};
  std::uint8_t b[36];
  writeAudioHeader(h, 320, b);
  const StreamMsgHeader s = readStreamHeader(b);
  EXPECT_EQ(s.headerLength, 36u);
  EXPECT_EQ(s.payloadLength, 320u);
  const AudioFrameHeader back = readAudioHeader(b);
  EXPECT_EQ(back.codec, h.codec);
  EXPECT_EQ(back.sequence, 5u);
  EXPECT_EQ(back.rateCode, 8);
}

TEST(SerialData, LengthMustFitThePayload) {
  std::uint8_t b[32];
  const std::uint8_t data[] = {1, 2, 3};
  ASSERT_EQ(writeSerialData(tag::kP485, 2, data, 3, b, sizeof b), 15u);
  SerialDataView v;
  ASSERT_TRUE(readSerialData(b, 15, v));
  EXPECT_EQ(serialTypeOf(v.port), 485);
  EXPECT_EQ(v.channel, 2u);
  EXPECT_EQ(v.length, 3u);
  EXPECT_EQ(v.data[2], 3);
  EXPECT_FALSE(readSerialData(b, 14, v));  // length 3 runs past
  EXPECT_FALSE(readSerialData(b, 11, v));
  b[4] = 0xFF;
  b[5] = 0xFF;
  b[6] = 0xFF;
  b[7] = 0xFF;  // huge length cannot wrap
  EXPECT_FALSE(readSerialData(b, 15, v));
  EXPECT_EQ(serialTypeOf(fourcc("P999")), 0);
}

TEST(ControlCommands, PayloadLayouts) {
  std::uint8_t b[300];
  EXPECT_EQ(writeU32Payload(25, b, 4), 4u);
  EXPECT_EQ(b[0], 25);
  const std::uint8_t v[2] = {7, 8};
  ASSERT_EQ(writeCameraControl(2, 0x0102, v, 2, b, sizeof b), 6u);
  EXPECT_EQ(b[0], 2);
  EXPECT_EQ(b[2], 2);
  EXPECT_EQ(b[3], 1);
  EXPECT_EQ(b[5], 8);
  std::vector<std::uint8_t> many(256, 1);
  EXPECT_EQ(writeCameraControl(1, 1, many.data(), 256, b, sizeof b), 0u);
  ASSERT_EQ(writeAudioSetting(fourcc("G726"), 1, 4, 8, b, sizeof b), 16u);
  EXPECT_EQ(b[12], 8);
  const std::uint8_t four[4] = {1, 2, 3, 4};
  ASSERT_EQ(writeScreenMode(6, four, b, sizeof b), 5u);
  EXPECT_EQ(b[4], 4);
  ASSERT_EQ(writeScreenMode(2, four, b, sizeof b), 5u);
  EXPECT_EQ(b[1], 0);
  EXPECT_EQ(writeScreenUserMode(ScreenLayoutBlock{}, b, sizeof b), 21u);
  EXPECT_EQ(sampleRateOfCode(11), 11025u);
  EXPECT_EQ(sampleRateOfCode(12), 0u);
  EXPECT_EQ(rateCodeOf(22050), 22u);
}

}  // namespace
}  // namespace netlib
