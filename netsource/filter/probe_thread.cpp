// The probe: one login to learn the device's format, then the session is closed so the
// device's viewer slot is free before the graph starts.
#include <chrono>
#include <cstring>
#include <thread>

#include "netsource/filter/filter_body.h"
#include "netsource/filter/silence_fill.h"
#include "netsource/netlib/control_commands.h"

namespace zpt {

namespace r = netlib::result;

namespace {
void keepFacts(const netlib::DeviceInfoBlock& info, const std::uint8_t* layout, FilterSettings& s, DeviceFacts& f) {
  f.channelCount = info.channelCount;
  netlib::writeFourCC(reinterpret_cast<std::uint8_t*>(f.modelCode), info.modelCode);
  f.modelCode[4] = '\0';
  const std::size_t n = netlib::cameraNameLength(info);
  std::memcpy(f.cameraName, info.cameraName, n);
  f.cameraName[n] = '\0';
  s.fps = info.fps;
  f.pacing = pacingFor(int(info.fps));
  if (info.width && info.height) s.width = info.width, s.height = info.height;
  s.videoFourcc = info.videoCodec;
  s.frameType = info.frameType;
  s.bitrate = info.bitrate;
  if (info.audioCodec == 0) {
    // No sound at all: the pin plays the silence the session thread makes, in the format
    // taken for such a device, so the filled frames match what the pin was set up for.
    const SoundFormat silent = soundlessDeviceFormat(info.modelCode);
    s.audioFourcc = silent.fourcc, s.audioChannels = silent.channels;
    s.sampleRate = silent.sampleRate, s.audioBits = silent.bits;
  } else {
    s.audioChannels = info.audioChannels;
    s.sampleRate = netlib::sampleRateOfCode(info.audioRateCode);
    s.audioBits = info.audioBits;
    s.audioFourcc = info.audioCodec;
  }
  if (layout) {
    std::memcpy(f.layout.data(), layout, 21);
    f.hasLayout = true;
  }
}
}  // namespace

void CFilterBody::probeBody(const std::atomic<bool>& stop) {
  const FilterSettings s = settingsCopy();
  auto session = netlib::StreamSession::create(s.host.c_str(), s.port, s.loginChannel ? s.loginChannel : 1,
                                               s.alias.c_str(), s.user.c_str(), s.password.c_str(), 3);
  if (!session) {
    // The host waits for a status: tell it the probe could not even start.
    postStatus(EC_ZPT_SOCKET_ERROR);
    return;
  }
  long status = ZPT_SESSION_ABORTED;
  int failures = 0;
  bool finished = false;
  while (!stop.load() && !finished) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::uint32_t word = session->step();
    const std::uint32_t kind = r::kindOf(word), error = r::errorOf(word);
    if (kind == r::kLoginAccepted || kind == r::kLoginTalkBackRefused) {
      std::lock_guard<std::mutex> lock(settingsMutex_);
      keepFacts(session->results().deviceInfo, session->results().layout, settings_, facts_);
      status = ZPT_SESSION_READY;
      finished = true;
    } else if (kind == r::kVideo || kind == r::kAudio) {
      status = ZPT_SESSION_READY;
      finished = true;
    } else if (error == r::kTooManyViewers) {
      status = EC_ZPT_LOGIN_FAIL_OVERMAX;
      finished = true;
    } else if (error == r::kAuthRefused) {
      status = EC_ZPT_LOGIN_FAIL_AUTH;
      finished = true;
    } else if (error == r::kConnectFailed || error == r::kSocketFailure || error == r::kInvalidMessage ||
               error == r::kTimeout) {
      status = error == r::kTimeout ? EC_ZPT_SERVER_ERROR : EC_ZPT_SOCKET_ERROR;
      if (++failures >= 2) finished = true;
    } else if (session->state() == netlib::kStateBackOff) {
      session->waitSocket(0, 100000);
    }
  }
  postStatus(status);
  session->close();
}

}  // namespace zpt
