#include "netsource/netlib/stream_session.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>

#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <ostream>
#include <thread>

#include "bytes/little_endian.h"
#include "credential/credential_block.h"
#include "netsource/netlib/audio_frame_header.h"
#include "netsource/netlib/login_request.h"
#include "netsource/netlib/monotonic_clock.h"
#include "netsource/netlib/serial_data_block.h"
#include "netsource/netlib/session_result.h"
#include "scripted_peer.h"

namespace netlib {
namespace {

using namespace netlib::testing;
using namespace netlib::result;

constexpr std::uint8_t kNoEvents[4] = {0, 0, 0, 0};

// Steps (waiting on the socket in between) until the word satisfies the predicate.
std::uint32_t stepUntil(StreamSession& s, const std::function<bool(std::uint32_t)>& want, int timeoutMs = 6000) {
  const std::uint64_t end = monotonicMillis() + static_cast<std::uint64_t>(timeoutMs);
  while (monotonicMillis() < end) {
    s.waitSocket(0, 20000);
    const std::uint32_t w = s.step();
    if (want(w)) return w;
  }
  return 0xFFFFFFFF;
}

bool anyWord(std::uint32_t w) { return w != 0; }
bool isError(std::uint32_t w) { return errorOf(w) != 0; }

std::unique_ptr<StreamSession> sessionTo(const ScriptedPeer& peer, const char* alias = nullptr, std::uint32_t flags = 3,
                                         std::uint8_t channel = 2) {
  return StreamSession::create("127.0.0.1", peer.port(), channel, alias, "admin", "secret", flags);
}

// Reads the login and answers with the given device.
void acceptLogin(PeerConnection& c, const DeviceInfoBlock& device) {
  Bytes m;
  if (!c.readControl(tag::kLogi, m)) return;
  c.send(lsucMessage(device));
}

TEST(StreamSession, CreateRefusesTooLongTexts) {
  EXPECT_EQ(StreamSession::create("h", 1, 1, nullptr, "123456789012345", "123456789012345", 3) != nullptr, true);
  EXPECT_EQ(StreamSession::create("h", 1, 1, nullptr, "1234567890123456", "pw", 3), nullptr);
  EXPECT_EQ(StreamSession::create("h", 1, 1, nullptr, "u", "1234567890123456", 3), nullptr);
  EXPECT_EQ(StreamSession::create("h", 1, 1, std::string(32, 'a').c_str(), "u", "p", 3), nullptr);
  EXPECT_NE(StreamSession::create("h", 1, 1, std::string(31, 'a').c_str(), "u", "p", 3), nullptr);
  EXPECT_EQ(StreamSession::create(std::string(257, 'h').c_str(), 1, 1, nullptr, "u", "p", 3), nullptr);
}

struct LoginRow {
  const char* name;
  const char* alias;
  std::size_t payloadLength;
};

void PrintTo(const LoginRow& r, std::ostream* os) { *os << r.name; }

class LoginOk : public ::testing::TestWithParam<LoginRow> {};

TEST_P(LoginOk, SendsLoginAndKeepsTheDeviceInfo) {
  const LoginRow row = GetParam();
  Bytes login;
  ScriptedPeer peer([&](PeerConnection& c, int) {
    if (!c.readControl(tag::kLogi, login)) return;
    DeviceInfoBlock d = sampleDevice();
    if (row.alias != nullptr) d.modelCode = fourccOf(row.alias);  // a relay answers so
    c.send(lsucMessage(d));
    c.holdOpen(2000);
  });
  auto s = sessionTo(peer, row.alias);
  ASSERT_TRUE(s);
  const std::uint32_t w = stepUntil(*s, anyWord);
  EXPECT_EQ(w, withKind(kLoginAccepted));
  EXPECT_EQ(s->state(), kStateStreaming);
  ASSERT_EQ(login.size(), 20 + row.payloadLength);
  EXPECT_EQ(bytes::load32(login.data() + 8), row.payloadLength);
  LoginRequest l;
  ASSERT_TRUE(readLoginRequest(login.data() + 20, login.size() - 20, l));
  EXPECT_EQ(l.streamFlags, 3);
  EXPECT_EQ(l.channel, 2);
  EXPECT_STREQ(l.user, "admin");
  credential::Block plain = l.credential;
  credential::unscramble(plain);
  char password[16];
  credential::passwordOf(plain, password);
  EXPECT_STREQ(password, "secret");
  EXPECT_STREQ(s->results().deviceInfo.cameraName, "Front door");
  EXPECT_EQ(s->results().deviceInfo.platformName, fourcc("TUVA"));
}

INSTANTIATE_TEST_SUITE_P(Rows, LoginOk,
                         ::testing::Values(LoginRow{"NoAlias", nullptr, 50}, LoginRow{"WithAlias", "RLY1-east", 82}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusalRow {
  const char* name;
  const char* reason;
  const char* alias;
  std::uint32_t error;
};

void PrintTo(const RefusalRow& r, std::ostream* os) { *os << r.name; }

class LoginRefused : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(LoginRefused, ReportsTheReasonThenBacksOff) {
  const RefusalRow row = GetParam();
  ScriptedPeer peer([&](PeerConnection& c, int) {
    Bytes m;
    if (!c.readControl(tag::kLogi, m)) return;
    if (row.reason != nullptr) {
      c.send(lfaiMessage(row.reason));
    } else {
      c.send(lsucMessage(sampleDevice("K84M")));  // model differs from the alias
    }
    c.waitClosed(3000);
  });
  auto s = sessionTo(peer, row.alias);
  ASSERT_TRUE(s);
  const std::uint32_t w = stepUntil(*s, anyWord);
  EXPECT_EQ(w, withError(row.error));
  EXPECT_EQ(s->state(), kStateFailed);
  s->step();
  EXPECT_EQ(s->state(), kStateBackOff);
  EXPECT_LT(s->socket(), 0);
  // Three to four seconds of back-off before the next connect.
  const auto start = std::chrono::steady_clock::now();
  stepUntil(
      *s, [&](std::uint32_t) { return s->state() != kStateBackOff; }, 6000);
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GT(waited, 1.9);
  EXPECT_LT(waited, 5.0);
}

INSTANTIATE_TEST_SUITE_P(Rows, LoginRefused,
                         ::testing::Values(RefusalRow{"Auth", "AUTH", nullptr, kAuthRefused},
                                           RefusalRow{"Overmax", "OVMX", nullptr, kTooManyViewers},
                                           RefusalRow{"Unknown", "XYZW", nullptr, kAuthRefused},
                                           RefusalRow{"Empty", "", nullptr, kAuthRefused},
                                           RefusalRow{"AliasMismatch", nullptr, "RLY1", kAuthRefused}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StreamSession, SilentPeerTimesOutInThreeToFourSeconds) {
  ScriptedPeer peer([](PeerConnection& c, int index) {
    if (index == 0) c.holdOpen(6000);
  });
  auto s = sessionTo(peer);
  const auto start = std::chrono::steady_clock::now();
  const std::uint32_t w = stepUntil(*s, anyWord, 8000);
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(w, withError(kTimeout));
  EXPECT_GT(waited, 2.0);
  EXPECT_LT(waited, 5.0);
  EXPECT_LT(s->socket(), 0);
}

TEST(StreamSession, PeerClosingIsNoticedAtOnce) {
  ScriptedPeer peer([](PeerConnection& c, int index) {
    if (index == 0) acceptLogin(c, sampleDevice());
  });
  auto s = sessionTo(peer);
  ASSERT_EQ(stepUntil(*s, anyWord), withKind(kLoginAccepted));
  const auto start = std::chrono::steady_clock::now();
  const std::uint32_t w = stepUntil(*s, anyWord, 3000);
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(w, withError(kSocketFailure));
  EXPECT_LT(waited, 1.5);
  EXPECT_EQ(s->lastReceiveFailure(), MessageReceiver::Failure::EndOfStream);
}

TEST(StreamSession, SilenceWhileStreamingFailsWithSocketError) {
  ScriptedPeer peer([](PeerConnection& c, int index) {
    if (index != 0) return;
    acceptLogin(c, sampleDevice());
    c.holdOpen(5000);  // reads the keep-alives, answers nothing
  });
  auto s = sessionTo(peer);
  s->setSilenceLimitMs(1200);
  ASSERT_EQ(stepUntil(*s, anyWord), withKind(kLoginAccepted));
  EXPECT_EQ(stepUntil(*s, anyWord, 4000), withError(kSocketFailure));
}

struct BadMessageRow {
  const char* name;
  const char* model;
  std::function<Bytes()> make;
  std::uint32_t error;
};

Bytes seri(std::uint32_t declared, std::size_t actualData) {
  Bytes p(12 + actualData, 0);
  writeFourCC(p.data(), tag::kP232);
  bytes::store32(p.data() + 4, declared);
  return controlMessage(tag::kSeri, p);
}

void PrintTo(const BadMessageRow& r, std::ostream* os) { *os << r.name; }

class BadMessage : public ::testing::TestWithParam<BadMessageRow> {};

TEST_P(BadMessage, IsRefusedWithoutReadingPastIt) {
  const BadMessageRow& row = GetParam();
  ScriptedPeer peer([&](PeerConnection& c, int index) {
    if (index != 0) return;
    acceptLogin(c, sampleDevice(row.model));
    c.send(row.make());
    c.holdOpen(3000);
  });
  auto s = sessionTo(peer);
  ASSERT_EQ(stepUntil(*s, anyWord), withKind(kLoginAccepted));
  EXPECT_EQ(stepUntil(*s, anyWord, 3000), withError(row.error));
  EXPECT_EQ(s->state(), kStateConnect);
  EXPECT_LT(s->socket(), 0);
}

const std::uint8_t kSomeEvents[4] = {1, 2, 3, 4};

INSTANTIATE_TEST_SUITE_P(
    Rows, BadMessage,
    ::testing::Values(
        BadMessageRow{"Oversized", "K84M", [] { return rawMessage(tag::kVide, 69, 1048576 - 68, 16); }, kSocketFailure},
        BadMessageRow{"WrappingLength", "K84M", [] { return rawMessage(tag::kVide, 0xFFFFFFF0u, 0x20, 16); },
                      kSocketFailure},
        BadMessageRow{"HeaderBelow16", "K84M", [] { return rawMessage(tag::kCtrl, 12, 8, 20); }, kInvalidMessage},
        BadMessageRow{"ControlBelow20", "K84M", [] { return rawMessage(tag::kCtrl, 16, 2, 18); }, kInvalidMessage},
        BadMessageRow{"VideoHeader44", "K84M", [] { return videoMessage(44, 1, 1, kSomeEvents, 10); }, kInvalidMessage},
        BadMessageRow{"VideoHeader68FourChannel", "K79M", [] { return rawMessage(tag::kVide, 68, 10, 78); },
                      kInvalidMessage},
        BadMessageRow{"AudioBelow36", "K84M", [] { return rawMessage(tag::kAudi, 20, 15, 35); }, kInvalidMessage},
        BadMessageRow{"SerialLengthPastPayload", "K84M", [] { return seri(5, 4); }, kInvalidMessage},
        BadMessageRow{"SerialHugeLength", "K84M", [] { return seri(0xFFFFFFFFu, 4); }, kInvalidMessage},
        BadMessageRow{"SerialBelow12", "K84M", [] { return controlMessage(tag::kSeri, Bytes(11, 0)); },
                      kInvalidMessage},
        BadMessageRow{"EventEmpty", "K84M", [] { return controlMessage(tag::kEvnt); }, kInvalidMessage},
        BadMessageRow{"EventThreeBytesFourChannel", "K79M", [] { return controlMessage(tag::kEvnt, Bytes(3, 0)); },
                      kInvalidMessage},
        BadMessageRow{"StreamTypeEmpty", "K84M", [] { return controlMessage(tag::kStyp); }, kInvalidMessage}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StreamSession, ShortLoginReplyIsInvalid) {
  ScriptedPeer peer([](PeerConnection& c, int index) {
    if (index != 0) return;
    Bytes m;
    if (!c.readControl(tag::kLogi, m)) return;
    c.send(controlMessage(tag::kLsuc, Bytes(105, 0)));
    c.holdOpen(2000);
  });
  auto s = sessionTo(peer);
  EXPECT_EQ(stepUntil(*s, anyWord), withError(kInvalidMessage));
  EXPECT_EQ(s->state(), kStateBackOff);
}

TEST(StreamSession, VideoEventsAndChangesOfTheFourChannelModel) {
  ScriptedPeer peer([](PeerConnection& c, int index) {
    if (index != 0) return;
    acceptLogin(c, sampleDevice("K79M"));
    const std::uint8_t ev1[4] = {0x08, 0x00, 0x08, 0x00};  // motion on 1 and 3
    c.send(videoMessage(69, 1, 100, ev1));
    const std::uint8_t ev2[4] = {0x10, 0x40, 0x00, 0x00};  // input, channel 2 loses signal
    c.send(videoMessage(69, 2, 100, ev2));
    c.send(videoMessage(69, 3, 101, ev2));
    c.holdOpen(2000);
  });
  auto s = sessionTo(peer);
  ASSERT_EQ(stepUntil(*s, anyWord), withKind(kLoginAccepted));
  auto video = [](std::uint32_t w) { return kindOf(w) == kVideo || isError(w); };
  std::uint32_t w = stepUntil(*s, video);
  EXPECT_EQ(kindOf(w), kVideo);
  EXPECT_EQ(eventBitsOf(w), kMotion | kMotion << 2);
  EXPECT_EQ(changeBitsOf(w), 0u);  // same format as the login reply
  ASSERT_NE(s->results().layout, nullptr);
  EXPECT_EQ(readScreenLayout(s->results().layout), (ScreenLayoutBlock{10, 20, 30, 40, 2, 1}));
  EXPECT_EQ(s->results().payloadLength, 100u);
  EXPECT_EQ(s->results().frameNumber, 1u);
  w = stepUntil(*s, video);
  EXPECT_EQ(eventBitsOf(w), kDigitalInput | kSignalChanged);
  w = stepUntil(*s, video);
  EXPECT_EQ(eventBitsOf(w), kDigitalInput);  // signal state unchanged now
  EXPECT_EQ(s->results().framesInLastSecond, 2u);
  EXPECT_EQ(s->results().seconds, 101u);
}

TEST(StreamSession, OneByteEventsAndFormatChanges) {
  ScriptedPeer peer([](PeerConnection& c, int index) {
    if (index != 0) return;
    DeviceInfoBlock d = sampleDevice("K84M");
    d.width = 352;
    d.fps = 15;
    acceptLogin(c, d);
    const std::uint8_t ev[4] = {0x64, 0x55, 0x55, 0x55};  // bit 2 motion, bit 5, bit 6
    c.send(videoMessage(69, 7, 5, ev));
    Bytes a(36 + 10, 0);
    writeAudioHeader(AudioFrameHeader{fourcc("A711"), 0, 1, 8, 8}, 10, a.data());
    c.send(a);
    c.send(controlMessage(tag::kEvnt, Bytes{0x10}));
    c.send(controlMessage(tag::kStyp, Bytes{0x01}));
    c.send(controlMessage(tag::kAck));
    c.send(controlMessage(fourcc("ZZZZ"), Bytes{1, 2, 3}));
    c.holdOpen(2000);
  });
  auto s = sessionTo(peer);
  ASSERT_EQ(stepUntil(*s, anyWord), withKind(kLoginAccepted));
  std::uint32_t w = stepUntil(*s, anyWord);
  EXPECT_EQ(kindOf(w), kVideo);
  EXPECT_EQ(eventBitsOf(w), kMotion | kAlarm | kSignalChanged);
  EXPECT_EQ(changeBitsOf(w), kChangeWidth | kChangeFps);
  EXPECT_EQ(s->results().layout, nullptr);
  EXPECT_EQ(s->results().deviceInfo.width, 720);
  w = stepUntil(*s, anyWord);
  EXPECT_EQ(kindOf(w), kAudio);
  EXPECT_EQ(changeBitsOf(w), kChangeAudioCodec | kChangeAudioBits);
  EXPECT_EQ(s->results().payloadLength, 10u);
  w = stepUntil(*s, anyWord);
  EXPECT_EQ(kindOf(w), kEvent);
  EXPECT_EQ(eventBitsOf(w), kDigitalInput | kSignalChanged);
  EXPECT_EQ(stepUntil(*s, anyWord), withKind(kStreamType));
  EXPECT_EQ(s->streamFlags(), 1);
  EXPECT_EQ(stepUntil(*s, anyWord), withKind(kKeepAlive));
  EXPECT_EQ(stepUntil(*s, anyWord), withKind(kOtherControl));
  EXPECT_EQ(readFourCC(s->results().payload), fourcc("ZZZZ"));
  EXPECT_EQ(s->results().payloadLength, 7u);
}

TEST(StreamSession, SerialDataIsHandedUp) {
  ScriptedPeer peer([](PeerConnection& c, int index) {
    if (index != 0) return;
    acceptLogin(c, sampleDevice());
    Bytes p(12 + 3);
    const std::uint8_t data[3] = {'a', 'b', 'c'};
    writeSerialData(tag::kP485, 1, data, 3, p.data(), p.size());
    c.send(controlMessage(tag::kSeri, p));
    c.holdOpen(2000);
  });
  auto s = sessionTo(peer);
  ASSERT_EQ(stepUntil(*s, anyWord), withKind(kLoginAccepted));
  ASSERT_EQ(stepUntil(*s, anyWord), withKind(kOtherControl));
  const SessionResults& r = s->results();
  ASSERT_EQ(readFourCC(r.payload), tag::kSeri);
  SerialDataView v;
  ASSERT_TRUE(readSerialData(r.payload + 4, r.payloadLength - 4, v));
  EXPECT_EQ(serialTypeOf(v.port), 485);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(v.data), v.length), "abc");
}

TEST(StreamSession, TalkBackUploadsAndRefusal) {
  std::mutex mutex;
  std::vector<Bytes> uploads;
  auto uploadCount = [&] {
    std::lock_guard<std::mutex> lock(mutex);
    return uploads.size();
  };
  ScriptedPeer peer([&](PeerConnection& c, int index) {
    DeviceInfoBlock d = sampleDevice();
    if (index == 1) d.capabilities = 0;
    acceptLogin(c, d);
    if (index == 0) {
      Bytes m;
      while (uploadCount() < 3 && c.readMessage(m)) {
        std::lock_guard<std::mutex> lock(mutex);
        if (readFourCC(m.data()) == tag::kAudi) uploads.push_back(m);
      }
    }
    c.holdOpen(1000);
  });
  auto s = sessionTo(peer, nullptr, stream_flag::kTalkBack);
  ASSERT_EQ(stepUntil(*s, anyWord), withKind(kLoginAccepted));
  const std::uint8_t sound[5085] = {};
  EXPECT_EQ(s->sendAudio(sound, 5085), -4);
  EXPECT_EQ(s->sendAudio(sound, 5084), 0);
  EXPECT_EQ(s->sendAudioEx(fourcc("A711"), 1, 8, 8, sound, 900), 0);
  EXPECT_EQ(s->sendAudio(sound, 10), 0);
  stepUntil(
      *s, [&](std::uint32_t) { return uploadCount() >= 3; }, 3000);
  ASSERT_EQ(uploadCount(), 3u);
  std::lock_guard<std::mutex> lock(mutex);
  EXPECT_EQ(uploads[0].size(), 36u + 5084);
  EXPECT_EQ(bytes::load32(uploads[0].data() + 4), 36u);
  for (std::uint32_t i = 0; i < 3; ++i) EXPECT_EQ(readAudioHeader(uploads[i].data()).sequence, i);
  const AudioFrameHeader h = readAudioHeader(uploads[1].data());
  EXPECT_EQ(h.codec, fourcc("A711"));
  EXPECT_EQ(h.rateCode, 8);

  auto refused = sessionTo(peer, nullptr, stream_flag::kTalkBack);
  ASSERT_EQ(stepUntil(*refused, anyWord), withKind(kLoginTalkBackRefused));
  EXPECT_EQ(refused->sendAudio(sound, 10), -3);
}

TEST(StreamSession, ControlCommandsAndLogout) {
  Bytes sfps, logout;
  std::atomic<bool> seenBoth{false};
  ScriptedPeer peer([&](PeerConnection& c, int index) {
    if (index != 0) return;
    acceptLogin(c, sampleDevice());
    c.readControl(tag::kSfps, sfps);
    c.readControl(tag::kLogo, logout);
    seenBoth = true;
  });
  auto s = sessionTo(peer);
  const std::uint8_t big[5101] = {};
  EXPECT_EQ(s->sendControl(tag::kSfps, big, 4), -2);  // no socket yet
  ASSERT_EQ(stepUntil(*s, anyWord), withKind(kLoginAccepted));
  EXPECT_EQ(s->sendControl(tag::kSfps, big, 5101), -4);
  const std::uint8_t fps[4] = {12, 0, 0, 0};
  EXPECT_EQ(s->sendControl(tag::kSfps, fps, 4), 0);
  EXPECT_EQ(s->close(), 0);
  EXPECT_EQ(s->state(), kStateStreaming);  // close leaves the state alone
  EXPECT_LT(s->socket(), 0);
  EXPECT_EQ(s->sendLogout(), -2);
  // The peer script ends once it saw both messages.
  for (int i = 0; i < 250 && !seenBoth; ++i) ::usleep(20000);
  ASSERT_TRUE(seenBoth);
  ASSERT_EQ(sfps.size(), 24u);
  EXPECT_EQ(sfps[20], 12);
  EXPECT_EQ(logout.size(), 20u);
}

TEST(StreamSession, ConnectFailureGivesAPauseNotATightLoop) {
  // A port nobody listens on: bind, read the number, close.
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(probe);
  auto s = StreamSession::create("127.0.0.1", ntohs(a.sin_port), 1, nullptr, "u", "p", 3);
  int failures = 0, steps = 0;
  const std::uint64_t end = monotonicMillis() + 1500;
  while (monotonicMillis() < end) {
    s->waitSocket(0, 10000);
    const std::uint32_t w = s->step();
    ++steps;
    if (isError(w)) ++failures;
  }
  EXPECT_GE(failures, 1);
  EXPECT_LE(failures, 2);
  EXPECT_LT(steps, 400);  // the wait sleeps through the pause
}

}  // namespace
}  // namespace netlib

namespace netlib {
namespace {

using namespace netlib::testing;
using namespace netlib::result;

// Commands queued from another thread while the session keeps losing and re-making its
// connection: every byte the device reads belongs to a whole, well-formed message.
TEST(StreamSessionThreads, ConcurrentCommandsAcrossReconnects) {
  std::atomic<int> bad{0}, commands{0};
  ScriptedPeer peer([&](PeerConnection& c, int) {
    Bytes m;
    if (!c.readControl(tag::kLogi, m, 3000)) return;
    c.send(lsucMessage(sampleDevice()));
    for (int i = 0; i < 20; ++i) {  // then drop the connection
      if (!c.readMessage(m, 1000)) return;
      const bool ok = m.size() >= 20 && readFourCC(m.data()) == tag::kCtrl &&
                      (readFourCC(m.data() + 16) == tag::kSfps || readFourCC(m.data() + 16) == tag::kAck ||
                       readFourCC(m.data() + 16) == tag::kLogo);  // the final close
      if (!ok) ++bad;
      if (ok && readFourCC(m.data() + 16) == tag::kSfps) ++commands;
    }
  });
  auto s = StreamSession::create("127.0.0.1", peer.port(), 1, nullptr, "u", "p", 1);
  std::atomic<bool> stop{false};
  std::thread sender([&] {
    const std::uint8_t fps[4] = {10, 0, 0, 0};
    while (!stop) {
      if (s->state() == kStateStreaming) s->sendControl(tag::kSfps, fps, 4);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  });
  const std::uint64_t end = monotonicMillis() + 2500;
  while (monotonicMillis() < end) {
    s->waitSocket(0, 5000);
    s->step();
  }
  stop = true;
  sender.join();
  s->close();
  EXPECT_EQ(bad.load(), 0);
  EXPECT_GT(commands.load(), 20);
  EXPECT_GE(peer.accepted(), 2);
}

TEST(StreamSession, SilentPeerLikeNetcat) {
  // A real "nc -l" that accepts and never answers.
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(probe);
  const std::string port = std::to_string(ntohs(a.sin_port));
  const pid_t nc = ::fork();
  if (nc == 0) {
    const int devnull = ::open("/dev/null", O_RDWR);
    ::dup2(devnull, 0);
    ::dup2(devnull, 1);
    ::execlp("nc", "nc", "-l", "127.0.0.1", port.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  auto s = StreamSession::create("127.0.0.1", ntohs(a.sin_port), 1, nullptr, "u", "p", 3);
  std::uint32_t w = 0;
  std::chrono::steady_clock::time_point start;
  // nc may need a moment to listen: refused connects come back as errors 3 or 5 first.
  const std::uint64_t giveUp = monotonicMillis() + 5000;
  while (monotonicMillis() < giveUp) {
    s->waitSocket(0, 20000);
    w = s->step();
    if (s->state() == kStateAwaitReply) {
      start = std::chrono::steady_clock::now();
      break;
    }
  }
  ASSERT_EQ(s->state(), kStateAwaitReply) << "nc did not listen";
  w = stepUntil(*s, anyWord, 6000);
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ::kill(nc, SIGKILL);
  ::waitpid(nc, nullptr, 0);
  EXPECT_EQ(w, withError(kTimeout));
  EXPECT_GT(waited, 2.0);
  EXPECT_LT(waited, 5.0);
}

}  // namespace
}  // namespace netlib
