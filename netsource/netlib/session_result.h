#pragma once
// The result word of one session step: bits 8-15 change bits, 16-23 event bits, 24-27 kind,
// 28-31 error. A word with an error carries no kind; 0 means nothing to report.
#include <cstdint>

namespace netlib::result {

// Kinds (bits 24-27).
inline constexpr std::uint32_t kLoginAccepted = 1;
inline constexpr std::uint32_t kVideo = 2;
inline constexpr std::uint32_t kAudio = 3;
inline constexpr std::uint32_t kLoginTalkBackRefused = 4;
inline constexpr std::uint32_t kStreamType = 5;  // "STYP"
inline constexpr std::uint32_t kKeepAlive = 6;   // "ACK_"
inline constexpr std::uint32_t kEvent = 7;       // "EVNT"
inline constexpr std::uint32_t kEventBegin = 8;  // "EVBE"
inline constexpr std::uint32_t kEventEnd = 9;    // "EVEN"
inline constexpr std::uint32_t kOtherControl = 0xA;

// Errors (bits 28-31).
inline constexpr std::uint32_t kTooManyViewers = 1;
inline constexpr std::uint32_t kAuthRefused = 2;  // or relay alias mismatch
inline constexpr std::uint32_t kConnectFailed = 3;
inline constexpr std::uint32_t kTimeout = 4;
inline constexpr std::uint32_t kSocketFailure = 5;
// The device sent a message whose lengths do not hold together; the connection is closed.
inline constexpr std::uint32_t kInvalidMessage = 6;

// Video change bits; audio uses 0x100..0x800 for codec, channels, bits, rate code.
inline constexpr std::uint32_t kChangeCodec = 0x100;
inline constexpr std::uint32_t kChangeFrameType = 0x200;
inline constexpr std::uint32_t kChangeOption35 = 0x400;
inline constexpr std::uint32_t kChangeBitrate = 0x800;
inline constexpr std::uint32_t kChangeWidth = 0x1000;
inline constexpr std::uint32_t kChangeHeight = 0x2000;
inline constexpr std::uint32_t kChangeOption43 = 0x4000;
inline constexpr std::uint32_t kChangeFps = 0x8000;
inline constexpr std::uint32_t kChangeAudioCodec = 0x100;
inline constexpr std::uint32_t kChangeAudioChannels = 0x200;
inline constexpr std::uint32_t kChangeAudioBits = 0x400;
inline constexpr std::uint32_t kChangeAudioRate = 0x800;

// Event bits.
inline constexpr std::uint32_t kMotion = 0x10000;  // four-channel: << (channel - 1)
inline constexpr std::uint32_t kDigitalInput = 0x100000;
inline constexpr std::uint32_t kSignalChanged = 0x200000;
inline constexpr std::uint32_t kAlarm = 0x400000;

constexpr std::uint32_t kindOf(std::uint32_t word) { return (word >> 24) & 0xF; }
constexpr std::uint32_t errorOf(std::uint32_t word) { return word >> 28; }
constexpr std::uint32_t eventBitsOf(std::uint32_t word) { return word & 0x00FF0000; }
constexpr std::uint32_t changeBitsOf(std::uint32_t word) { return word & 0x0000FF00; }
constexpr std::uint32_t withKind(std::uint32_t kind) { return kind << 24; }
constexpr std::uint32_t withError(std::uint32_t error) { return error << 28; }

}  // namespace netlib::result
