#include "device/tool/audio_media.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

#include "bytes/little_endian.h"
#include "device/platform/command_runner.h"
#include "device/platform/path_root.h"

namespace mqt {

namespace {
constexpr int kFrameSamples = 320;

struct Path {
  std::mutex mu;
  bool running = false;
  AudioParams params;
  int timer = -1;
  FILE* mic = nullptr;
};
Path& path() {
  static Path p;
  return p;
}

bool rateSupported(uint32_t r) {
  for (uint32_t s : {8000u, 11025u, 12000u, 16000u, 22050u, 24000u, 32000u, 44100u, 48000u})
    if (r == s) return true;
  return false;
}

int16_t nextSample(FILE* mic) {
  if (mic == nullptr) return 0;
  unsigned char b[2];
  if (std::fread(b, 1, 2, mic) != 2) {
    std::rewind(mic);
    if (std::fread(b, 1, 2, mic) != 2) return 0;
  }
  return static_cast<int16_t>(bytes::load16(b));
}
}  // namespace

uint8_t linearToAlaw(int16_t pcm) {
  int v = pcm >> 3;  // 13 bits
  int mask = 0xD5;
  if (v < 0) {
    mask = 0x55;
    v = -v - 1;
  }
  static const int seg[8] = {0x1F, 0x3F, 0x7F, 0xFF, 0x1FF, 0x3FF, 0x7FF, 0xFFF};
  int s = 0;
  while (s < 8 && v > seg[s]) ++s;
  if (s >= 8) return static_cast<uint8_t>(0x7F ^ mask);
  int a = s << 4;
  a |= s < 2 ? (v >> 1) & 0x0F : (v >> s) & 0x0F;
  return static_cast<uint8_t>(a ^ mask);
}

int16_t alawToLinear(uint8_t a) {
  a ^= 0x55;
  int t = (a & 0x0F) << 4;
  int s = (a & 0x70) >> 4;
  if (s == 0) t += 8;
  else if (s == 1) t += 0x108;
  else t = (t + 0x108) << (s - 1);
  return static_cast<int16_t>((a & 0x80) ? t : -t);
}

uint8_t linearToUlaw(int16_t pcm) {
  const int bias = 0x84, clip = 32635;
  int v = pcm, sign = 0;
  if (v < 0) {
    v = -v;
    sign = 0x80;
  }
  if (v > clip) v = clip;
  v += bias;
  int exp = 7;
  for (int m = 0x4000; (v & m) == 0 && exp > 0; m >>= 1) --exp;
  int mant = (v >> (exp + 3)) & 0x0F;
  return static_cast<uint8_t>(~(sign | exp << 4 | mant));
}

int16_t ulawToLinear(uint8_t u) {
  u = static_cast<uint8_t>(~u);
  int t = ((u & 0x0F) << 3) + 0x84;
  t <<= (u & 0x70) >> 4;
  return static_cast<int16_t>((u & 0x80) ? 0x84 - t : t - 0x84);
}

int StartAudio(int mode, const AudioParams& p) {
  Path& a = path();
  std::lock_guard<std::mutex> lock(a.mu);
  std::printf("============================> gs_bMicIn : %d\n", static_cast<int>(p.micIn));
  devplat::commandRunner().run("rmmod /dvs/acodec.ko");
  devplat::commandRunner().run("insmod /dvs/acodec.ko");
  std::printf("========================== > reset\n");
  if (!rateSupported(p.sampleRate)) {
    std::printf("%s: not support stAioAttr.enSamplerate:%d\n", "StartAudio", static_cast<int>(p.sampleRate));
    return -1;
  }
  if (p.micIn == 1) std::printf("MIC volume %d\n", static_cast<int>(p.micVolume));
  std::printf("DA volume %d\n", static_cast<int>(p.daVolume));
  std::printf("AD volume %d\n", static_cast<int>(p.adVolume));
  std::printf("step 2: start Ai\n");
  std::printf("step 3: start Aenc\n");
  if (p.payloadType != PT_G711A && p.payloadType != PT_G711U) {
    // The stand-in codes G.711 only; the kit's other codings are the board's.
    std::printf("%s: invalid aenc payload type:%d\n", "StartAudio", static_cast<int>(p.payloadType));
    return -1;
  }
  std::printf("step 4: Aenc bind Ai Chn\n");
  std::printf("Ai(%d,%d) bind to AencChn:%d ok!\n", 2, 0, 0);
  std::printf("step 5: start Adec & Ao. ( if you want )\n");
  std::printf("bind adec:%d to ao(%d,%d) ok \n", 0, 2, 0);
  if (a.timer >= 0) close(a.timer);
  if (a.mic != nullptr) std::fclose(a.mic);
  a.timer = -1;
  a.mic = nullptr;
  if (mode == 1) {
    a.mic = std::fopen(devplat::devicePath("/dev/sim/audio_in.pcm").c_str(), "rbe");
    a.timer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    long ns = 1000000000L / static_cast<long>(p.sampleRate) * kFrameSamples;
    itimerspec it{{ns / 1000000000L, ns % 1000000000L}, {ns / 1000000000L, ns % 1000000000L}};
    timerfd_settime(a.timer, 0, &it, nullptr);
  }
  a.params = p;
  a.running = true;
  return 0;
}

int StopAudio() {
  Path& a = path();
  std::lock_guard<std::mutex> lock(a.mu);
  if (a.timer >= 0) close(a.timer);
  if (a.mic != nullptr) std::fclose(a.mic);
  a.timer = -1;
  a.mic = nullptr;
  a.running = false;
  return 0;
}

int AudioEncoderFd() {
  std::lock_guard<std::mutex> lock(path().mu);
  return path().timer;
}

int AudioGetStream(std::vector<uint8_t>* frame) {
  Path& a = path();
  std::lock_guard<std::mutex> lock(a.mu);
  if (a.timer < 0) return -1;
  uint64_t ticks = 0;
  if (read(a.timer, &ticks, sizeof ticks) != static_cast<ssize_t>(sizeof ticks)) return -1;
  frame->assign(4 + kFrameSamples, 0);
  bytes::store16(frame->data(), 0x0100);  // kit frame header: 0x0100, payload length in 16-bit words
  bytes::store16(frame->data() + 2, kFrameSamples / 2);
  bool alaw = a.params.payloadType == PT_G711A;
  for (int i = 0; i < kFrameSamples; ++i) {
    int16_t s = nextSample(a.mic);
    (*frame)[4 + i] = alaw ? linearToAlaw(s) : linearToUlaw(s);
  }
  return 0;
}

int AudioSendToDecoder(const uint8_t* frame, size_t length) {
  Path& a = path();
  std::lock_guard<std::mutex> lock(a.mu);
  if (!a.running || length < 4) return -1;
  size_t words = bytes::load16(frame + 2);
  if (4 + words * 2 > length) return -1;
  FILE* out = std::fopen(devplat::devicePath("/dev/sim/audio_out.pcm").c_str(), "abe");
  if (out == nullptr) return 0;  // no output wired: played to nowhere
  bool alaw = a.params.payloadType == PT_G711A;
  for (size_t i = 0; i < words * 2; ++i) {
    int16_t s = alaw ? alawToLinear(frame[4 + i]) : ulawToLinear(frame[4 + i]);
    unsigned char b[2];
    bytes::store16(b, static_cast<uint16_t>(s));
    std::fwrite(b, 1, 2, out);
  }
  std::fclose(out);
  return 0;
}

}  // namespace mqt
