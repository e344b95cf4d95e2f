// The custom interfaces of the filter: settings kept for the next session, commands sent on
// the streaming one.
#include <algorithm>
#include <cstring>

#include "netsource/filter/filter_body.h"
#include "netsource/filter/source_codes.h"
#include "netsource/netlib/control_commands.h"
#include "netsource/netlib/qlv_api.h"

namespace zpt {

using com::E_ACCESSDENIED;
using com::E_FAIL;
using com::E_HANDLE;
using com::E_INVALIDARG;
using com::E_NOTIMPL;
using com::E_POINTER;
using com::S_OK;
namespace tag = netlib::tag;

namespace {

void copyText(const std::string& text, char* out, int size) {
  const std::size_t n = std::min(text.size(), std::size_t(size - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

std::string cut(const char* text, std::size_t limit) {
  std::string s(text);
  if (s.size() > limit) s.resize(limit);
  return s;
}

}  // namespace

HRESULT CFilterBody::SetAddress(const char* host, long port, const char* relayAlias) {
  if (!host && (port < 0 || port > 65535)) return E_INVALIDARG;
  if (streaming()) return E_FAIL;
  std::lock_guard<std::mutex> lock(settingsMutex_);
  if (host) settings_.host = cut(host, 256);
  if (port >= 1 && port <= 65535) settings_.port = std::uint16_t(port);
  settings_.alias.clear();
  if (relayAlias) settings_.alias = cut(relayAlias, 32);
  return S_OK;
}

HRESULT CFilterBody::GetAddress(char* host, int hostSize, long* port, char* alias, int aliasSize) {
  if (!host || !port || !alias || hostSize <= 0 || aliasSize <= 0) return E_POINTER;
  std::lock_guard<std::mutex> lock(settingsMutex_);
  copyText(settings_.host, host, hostSize);
  *port = settings_.port;
  copyText(settings_.alias, alias, aliasSize);
  return S_OK;
}

HRESULT CFilterBody::SelectChannel(long channel) {
  std::lock_guard<std::mutex> lock(settingsMutex_);
  settings_.loginChannel = std::uint8_t(channel >= 1 && channel <= 4 ? channel : 1);
  return S_OK;
}

HRESULT CFilterBody::SetChannel(long value) {
  std::lock_guard<std::mutex> lock(settingsMutex_);
  settings_.channelValue = value;
  return S_OK;
}

HRESULT CFilterBody::GetChannel(long* value) {
  if (!value) return E_POINTER;
  std::lock_guard<std::mutex> lock(settingsMutex_);
  *value = settings_.channelValue;
  return S_OK;
}

HRESULT CFilterBody::SetAccount(const char* user, const char* password) {
  if (!user) return E_INVALIDARG;
  // The session refuses a user of 16 characters or more: refuse it here, where the host hears it.
  if (std::strlen(user) >= 16) return E_INVALIDARG;
  std::string plain;
  const bool given = password != nullptr;
  if (given && std::strcmp(user, guest_.guestLogin.c_str()) != 0) {
    const std::size_t length = std::strlen(password);
    if (length < 64) {
      plain = cut(password, 32);
    } else {
      std::uint8_t block[32], clear[32];
      if (QLV_HexToBytes(password, block, 64) != 32 || QLV_CredentialFromHex(block, clear) < 0) return E_INVALIDARG;
      const char* text = reinterpret_cast<const char*>(clear + 16);
      plain.assign(text, strnlen(text, 16));
    }
    if (plain.size() >= 16) return E_INVALIDARG;  // the session could never send it
  }
  std::lock_guard<std::mutex> lock(settingsMutex_);
  settings_.user = user;
  if (given) settings_.password = plain;
  return S_OK;
}

HRESULT CFilterBody::GetAccount(char* user, int userSize, char* password, int passwordSize) {
  if (!user || !password || userSize <= 0 || passwordSize <= 0) return E_POINTER;
  std::lock_guard<std::mutex> lock(settingsMutex_);
  copyText(settings_.user, user, userSize);
  copyText(settings_.password, password, passwordSize);
  return S_OK;
}

HRESULT CFilterBody::SetDigitalOutput(BOOL on) {
  if (!streaming()) return S_OK;
  std::uint8_t p[4];
  netlib::writeU32Payload(on ? 1 : 0, p, sizeof p);
  return sendControl(tag::kDout, p, 4) < 0 ? E_FAIL : S_OK;
}

HRESULT CFilterBody::GetBitrate(std::uint16_t* bitrate) {
  if (!bitrate) return E_POINTER;
  std::lock_guard<std::mutex> lock(settingsMutex_);
  *bitrate = std::uint16_t(settings_.bitrate);
  return S_OK;
}

HRESULT CFilterBody::SetBitrate(long bitrate) {
  if (streaming()) {
    std::uint8_t p[4];
    netlib::writeU32Payload(std::uint32_t(bitrate) & 0xFFFF, p, sizeof p);
    return sendControl(tag::kVbit, p, 4) < 0 ? E_FAIL : S_OK;
  }
  std::lock_guard<std::mutex> lock(settingsMutex_);
  settings_.bitrate = std::uint32_t(bitrate);
  return S_OK;
}

HRESULT CFilterBody::SetResolution(long width, long height) {
  if (streaming()) {
    std::uint8_t p[4];
    netlib::writeU32Payload(resolutionCode(width, height), p, sizeof p);
    return sendControl(tag::kVres, p, 4) < 0 ? E_FAIL : S_OK;
  }
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return E_INVALIDARG;
  std::lock_guard<std::mutex> lock(settingsMutex_);
  settings_.width = std::uint32_t(width);
  settings_.height = std::uint32_t(height);
  return S_OK;
}

HRESULT CFilterBody::GetResolution(long* height, long* width) {
  if (!height || !width) return E_POINTER;
  std::lock_guard<std::mutex> lock(settingsMutex_);
  *height = long(settings_.height);
  *width = long(settings_.width);
  return S_OK;
}

HRESULT CFilterBody::SetVideoEncoder(long code) {
  const netlib::FourCC f = videoFourccOf(code);
  if (!f) return E_INVALIDARG;
  if (streaming()) {
    std::uint8_t p[4];
    netlib::writeFourCCPayload(f, p, sizeof p);
    return sendControl(tag::kVenc, p, 4) < 0 ? E_FAIL : S_OK;
  }
  std::lock_guard<std::mutex> lock(settingsMutex_);
  settings_.videoFourcc = f;
  return S_OK;
}

HRESULT CFilterBody::GetVideoEncoder(long* code) {
  if (!code) return E_POINTER;
  std::lock_guard<std::mutex> lock(settingsMutex_);
  *code = videoCodeOf(settings_.videoFourcc);
  return *code ? S_OK : E_INVALIDARG;
}

HRESULT CFilterBody::SetFrameType(long type) {
  bool hadSession = false;
  {
    std::lock_guard<std::mutex> lock(sessionMutex_);
    hadSession = session_ != nullptr;
  }
  if (!hadSession) return E_ACCESSDENIED;
  if (!loggedIn_.load() || !streaming()) return E_FAIL;
  if (type < 1 || type > 3) return E_INVALIDARG;
  std::uint8_t p[4];
  netlib::writeU32Payload(std::uint32_t(type), p, sizeof p);
  return sendControl(tag::kVfrm, p, 4) < 0 ? E_FAIL : S_OK;
}

HRESULT CFilterBody::SetGOP(long interval) {
  bool hadSession = false;
  {
    std::lock_guard<std::mutex> lock(sessionMutex_);
    hadSession = session_ != nullptr;
  }
  if (!hadSession) return E_ACCESSDENIED;
  if (!loggedIn_.load() || !streaming()) return E_FAIL;
  if (interval < 0 || interval > 90) return E_INVALIDARG;
  std::uint8_t p[4];
  netlib::writeU32Payload(std::uint32_t(interval), p, sizeof p);
  return sendControl(tag::kVgrs, p, 4) < 0 ? E_FAIL : S_OK;
}

HRESULT CFilterBody::GetCameraName(char* buffer) {
  if (!buffer) return E_POINTER;
  std::lock_guard<std::mutex> lock(settingsMutex_);
  std::memcpy(buffer, facts_.cameraName, 33);
  buffer[32] = '\0';
  return S_OK;
}

HRESULT CFilterBody::SetFPS(long fps) {
  if (fps < 1 || fps > 30) return E_INVALIDARG;
  if (!streaming()) return S_OK;
  std::uint8_t p[4];
  netlib::writeU32Payload(std::uint32_t(fps), p, sizeof p);
  return sendControl(tag::kSfps, p, 4) < 0 ? E_FAIL : S_OK;
}

HRESULT CFilterBody::CameraControl(long channel, long controlId, const std::uint8_t* values, long count) {
  if (!values) return E_POINTER;
  bool hadSession = false;
  {
    std::lock_guard<std::mutex> lock(sessionMutex_);
    hadSession = session_ != nullptr;
  }
  if (!hadSession) return E_ACCESSDENIED;
  if (!streaming()) return E_FAIL;
  std::uint8_t p[4 + 255];
  const std::size_t n = netlib::writeCameraControl(std::uint16_t(channel), std::uint16_t(controlId), values,
                                                   std::size_t(count) & 0xFF, p, sizeof p);
  return n == 0 || sendControl(tag::kPctl, p, n) < 0 ? E_FAIL : S_OK;
}

HRESULT CFilterBody::SetPostRecordSec(long inputSeconds, long motionSeconds) {
  std::lock_guard<std::mutex> lock(settingsMutex_);
  settings_.postInputSeconds = inputSeconds;
  settings_.postMotionSeconds = motionSeconds;
  return S_OK;
}

HRESULT CFilterBody::GetPostRecordSec(long* inputSeconds, long* motionSeconds) {
  std::lock_guard<std::mutex> lock(settingsMutex_);
  if (inputSeconds) *inputSeconds = settings_.postInputSeconds;
  if (motionSeconds) *motionSeconds = settings_.postMotionSeconds;
  return S_OK;
}

HRESULT CFilterBody::SetCaptureFrame(long mode) {
  if (mode < 1 || mode > 3) return E_INVALIDARG;
  std::lock_guard<std::mutex> lock(settingsMutex_);
  settings_.captureMode = mode;
  return S_OK;
}

HRESULT CFilterBody::GetCaptureFrame(long* mode) {
  if (!mode) return E_POINTER;
  std::lock_guard<std::mutex> lock(settingsMutex_);
  *mode = settings_.captureMode;
  return S_OK;
}

#define ZPT_FLAG_ACCESSORS(Name, member)              \
  HRESULT CFilterBody::Set##Name(BOOL on) {           \
    std::lock_guard<std::mutex> lock(settingsMutex_); \
    settings_.member = on != 0;                       \
    return S_OK;                                      \
  }                                                   \
  HRESULT CFilterBody::Get##Name(BOOL* on) {          \
    if (!on) return E_POINTER;                        \
    std::lock_guard<std::mutex> lock(settingsMutex_); \
    *on = settings_.member ? com::TRUE : com::FALSE;  \
    return S_OK;                                      \
  }
ZPT_FLAG_ACCESSORS(EnableCaptureFrame, captureRestriction)
ZPT_FLAG_ACCESSORS(EnableMotionEvent, motionEvent)
ZPT_FLAG_ACCESSORS(EnableDIOEvent, dioEvent)
#undef ZPT_FLAG_ACCESSORS

HRESULT CFilterBody::SetInternalCodec(BOOL on) {
  if (streaming()) return E_FAIL;
  {
    std::lock_guard<std::mutex> lock(settingsMutex_);
    settings_.internalCodec = on != 0;
  }
  std::lock_guard<std::mutex> lock(objectsMutex_);
  if (videoSource_) ensureVideoSource();
  return S_OK;
}

HRESULT CFilterBody::GetInternalCodec(BOOL* on) {
  if (!on) return E_POINTER;
  std::lock_guard<std::mutex> lock(settingsMutex_);
  *on = settings_.internalCodec ? com::TRUE : com::FALSE;
  return S_OK;
}

HRESULT CFilterBody::Connect(WindowHandle window) {
  if (probe_.Running()) return S_OK;
  {
    std::lock_guard<std::mutex> lock(settingsMutex_);
    window_ = window;
  }
  // The thread holds the filter while it runs.
  const bool started = probe_.Start(
      [this, keep = com::ComPtr<com::IUnknown>(unknown())](const win::StopToken& stop) { probeBody(stop.Flag()); });
  return started ? S_OK : E_FAIL;
}

// IZPTAudioConfig

HRESULT CFilterBody::SetAudioEncoder(long code) {
  if (code < 1 || code > 10) return E_INVALIDARG;
  if (code >= 5 && code <= 8) return E_NOTIMPL;
  const netlib::FourCC f = audioFourccOf(code);
  const FilterSettings s = settingsCopy();
  if (streaming()) {
    std::uint8_t p[16];
    netlib::writeAudioSetting(f, s.audioChannels, s.audioBits, rateCodeOf(long(s.sampleRate)), p, sizeof p);
    return sendControl(tag::kAset, p, 16) < 0 ? E_FAIL : S_OK;
  }
  std::lock_guard<std::mutex> lock(settingsMutex_);
  settings_.audioFourcc = f;
  return S_OK;
}

HRESULT CFilterBody::GetAudioEncoder(long* code) {
  if (!code) return E_POINTER;
  std::lock_guard<std::mutex> lock(settingsMutex_);
  *code = audioCodeOf(settings_.audioFourcc);
  return *code ? S_OK : E_FAIL;
}

HRESULT CFilterBody::GetAudioFormat(long* channels, long* sampleRate, long* bits) {
  if (!channels || !sampleRate || !bits) return E_FAIL;
  std::lock_guard<std::mutex> lock(settingsMutex_);
  *channels = long(settings_.audioChannels);
  *sampleRate = long(settings_.sampleRate);
  *bits = long(settings_.audioBits);
  return S_OK;
}

HRESULT CFilterBody::SetAudioFormat(long channels, long sampleRate, long bits) {
  if (channels != 1 && channels != 2) return E_INVALIDARG;
  if (streaming()) {
    const std::uint32_t rateCode = rateCodeOf(sampleRate);
    if (!rateCode) return E_INVALIDARG;
    std::uint8_t p[16];
    netlib::writeAudioSetting(settingsCopy().audioFourcc, std::uint32_t(channels), std::uint32_t(bits), rateCode, p,
                              sizeof p);
    return sendControl(tag::kAset, p, 16) < 0 ? E_FAIL : S_OK;
  }
  // Zero bits or rate would later divide or announce an empty format.
  if (bits <= 0 || bits > 32 || sampleRate <= 0) return E_INVALIDARG;
  std::lock_guard<std::mutex> lock(settingsMutex_);
  settings_.audioChannels = std::uint32_t(channels);
  settings_.sampleRate = std::uint32_t(sampleRate);
  settings_.audioBits = std::uint32_t(bits);
  return S_OK;
}

// IZPTScreenControl

HRESULT CFilterBody::SetScreenMode(long mode, long a, long b, long c, long d) {
  if (!streaming()) return S_OK;
  std::uint8_t values[4] = {0, 0, 0, 0};
  if (mode == 6)
    values[0] = std::uint8_t(a), values[1] = std::uint8_t(b), values[2] = std::uint8_t(c), values[3] = std::uint8_t(d);
  std::uint8_t p[5];
  netlib::writeScreenMode(std::uint8_t(mode), values, p, sizeof p);
  return sendControl(tag::kSwst, p, 5) < 0 ? E_FAIL : S_OK;
}

HRESULT CFilterBody::SetScreenUserMode(long p1, long p2, long p3, long p4, long scale, long pip) {
  if (!streaming()) return S_OK;
  netlib::ScreenLayoutBlock l;
  l.p1 = std::uint32_t(p1), l.p2 = std::uint32_t(p2), l.p3 = std::uint32_t(p3), l.p4 = std::uint32_t(p4);
  l.scale = std::uint32_t(scale), l.pip = std::uint8_t(pip);
  std::uint8_t p[21];
  netlib::writeScreenUserMode(l, p, sizeof p);
  sendControl(tag::kWset, p, 21);
  return S_OK;
}

// IZPTDeviceInfo

HRESULT CFilterBody::GetScreenLayout(long* p1, long* p2, long* p3, long* p4, long* scale, long* pip) {
  if (!p1 || !p2 || !p3 || !p4 || !scale || !pip) return E_INVALIDARG;
  {
    std::lock_guard<std::mutex> lock(sessionMutex_);
    if (!session_) return E_HANDLE;
  }
  std::lock_guard<std::mutex> lock(settingsMutex_);
  if (!facts_.hasLayout) return E_HANDLE;
  const netlib::ScreenLayoutBlock l = netlib::readScreenLayout(facts_.layout.data());
  *p1 = long(l.p1), *p2 = long(l.p2), *p3 = long(l.p3), *p4 = long(l.p4), *scale = long(l.scale), *pip = l.pip;
  return S_OK;
}

HRESULT CFilterBody::GetModel(char* buffer, int size) {
  if (!buffer || size < 5) return E_INVALIDARG;
  std::lock_guard<std::mutex> lock(settingsMutex_);
  std::memcpy(buffer, facts_.modelCode, 4);
  buffer[4] = '\0';
  return S_OK;
}

HRESULT CFilterBody::GetChannelSignal(long channel, long* state) {
  if (!state || channel < 1 || channel > 4) return E_INVALIDARG;
  std::lock_guard<std::mutex> lock(settingsMutex_);
  *state = facts_.signal[std::size_t(channel - 1)] == 0x40 ? 0x40 : 0;
  return S_OK;
}

// IZPTSerialNotify

// Null clears the callback. The session thread calls it under the same mutex, so once this
// returns no call is running and none will come: the owner may then go away.
HRESULT CFilterBody::SetSerialCallback(IZPTSerialCallback* callback) {
  std::lock_guard<std::mutex> lock(serialMutex_);
  serialCallback_ = callback;
  return S_OK;
}

}  // namespace zpt
