#include "netsource/filter/property_page_model.h"

#include <cstdio>
#include <cstdlib>

#include "netsource/filter/account_defaults.h"

namespace zpt {

using namespace page_id;

const std::vector<std::string>& PropertyPageModel::resolutions() {
  static const std::vector<std::string> v = {"160 x 112", "176 x 112", "176 x 144", "320 x 240",
                                             "352 x 240", "352 x 288", "640 x 480", "704 x 480",
                                             "704 x 576", "720 x 480", "720 x 576"};
  return v;
}
const std::vector<std::string>& PropertyPageModel::coders() {
  static const std::vector<std::string> v = {"Motion JPEG(MJPG)", "MS MPEG4 (MP4S)", "DIVX (DX50)", "MPEG 2 (MPG2)",
                                             "MPEG 1 (MPG1)",     "H.263 (H263)",    "H.264 (H264)"};
  return v;
}
const std::vector<std::string>& PropertyPageModel::frameTypes() {
  static const std::vector<std::string> v = {"I", "IP", "IPB"};
  return v;
}
const std::vector<std::string>& PropertyPageModel::audioCoders() {
  static const std::vector<std::string> v = {"PCM", "MS ADPCM", "IMA ADPCM", "G726"};
  return v;
}
const std::vector<std::string>& PropertyPageModel::rates() {
  static const std::vector<std::string> v = {"8000", "11025", "16000", "22050", "32000", "44100", "48000"};
  return v;
}

namespace {
int indexOf(const std::vector<std::string>& list, const std::string& text) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == text) return int(i);
  return -1;
}
long number(const std::string& s) { return std::strtol(s.c_str(), nullptr, 10); }
}  // namespace

HRESULT PropertyPageModel::connect(com::IUnknown* object) {
  disconnect();
  if (!object) return com::E_POINTER;
  config_ = com::queryInterface<IZPTSourceConfig>(object);
  audio_ = com::queryInterface<IZPTAudioConfig>(object);
  if (!config_ || !audio_) {
    disconnect();
    return com::E_NOINTERFACE;
  }
  guest_ = loadAccountDefaults().guestLogin;
  PageValues v;
  char user[17] = {}, password[65] = {}, host[257] = {}, alias[17] = {};
  long port = 0, channel = 1, height = 0, width = 0, code = 0, ch = 0, rate = 0, bits = 0, acode = 0;
  BOOL internal = com::FALSE;
  std::uint16_t bitrate = 0;
  // The filter's getters fail only for null pointers or short buffers (these are its sizes): a
  // value that cannot be read keeps the empty or zero it starts with.
  (void)config_->GetAccount(user, sizeof user, password, sizeof password);
  (void)config_->GetAddress(host, sizeof host, &port, alias, sizeof alias);
  (void)config_->GetChannel(&channel);
  (void)config_->GetBitrate(&bitrate);
  (void)config_->GetResolution(&height, &width);
  (void)config_->GetVideoEncoder(&code);
  (void)config_->GetInternalCodec(&internal);
  (void)audio_->GetAudioFormat(&ch, &rate, &bits);
  (void)audio_->GetAudioEncoder(&acode);
  v.user = user, v.password = password, v.host = host, v.alias = alias, v.port = std::to_string(port);
  v.channel = int(channel) - 1;
  v.bitrate = std::to_string(bitrate);
  char res[32];
  std::snprintf(res, sizeof res, "%ld x %ld", width, height);
  v.resolution = indexOf(resolutions(), res);
  v.coder = code >= 1 ? int(code) - 1 : -1;
  v.internal = internal != 0;
  v.guest = v.user == guest_;
  v.audioChannels = int(ch) - 1;
  v.rate = indexOf(rates(), std::to_string(rate));
  v.bits = int(bits / 8);
  v.audioCoder = acode >= 1 && acode <= 4 ? int(acode) - 1 : -1;
  read_ = current_ = v;
  pan_ = tilt_ = zoom_ = 0;
  return com::S_OK;
}

void PropertyPageModel::disconnect() {
  config_ = {};
  audio_ = {};
}

bool PropertyPageModel::setEnabled(int button) const {
  const PageValues &a = current_, &b = read_;
  switch (button) {
    // The filter refuses an account without a user, so there is nothing to set then.
    case kSetAccount: return !a.user.empty() && (a.user != b.user || a.password != b.password);
    case kSetAddress: return a.host != b.host || number(a.port) != number(b.port) || a.alias != b.alias;
    case kSetChannel: return a.channel != b.channel;
    case kSetBitrate: return number(a.bitrate) != number(b.bitrate);
    case kSetResolution: return a.resolution != b.resolution;
    case kSetCoder: return a.coder != b.coder;
    case kSetFrameType: return a.frameType != b.frameType;
    case kSetGop: return number(a.gop) != number(b.gop);
    case kSetInternal: return a.internal != b.internal;
    case kSetAudio:
      return a.audioChannels != b.audioChannels || a.rate != b.rate || a.bits != b.bits || a.audioCoder != b.audioCoder;
    case kGetFormat: return true;
    default: return false;
  }
}

HRESULT PropertyPageModel::press(int button, WindowHandle window) {
  if (!config_) return com::E_FAIL;
  const PageValues& v = current_;
  HRESULT h = com::E_INVALIDARG;
  switch (button) {
    case kSetAccount: h = config_->SetAccount(v.user.c_str(), v.password.c_str()); break;
    case kSetAddress: h = config_->SetAddress(v.host.c_str(), number(v.port), v.alias.c_str()); break;
    case kSetChannel: h = config_->SetChannel(v.channel + 1); break;
    case kSetBitrate: h = config_->SetBitrate(number(v.bitrate)); break;
    case kSetResolution: {
      if (v.resolution < 0 || v.resolution >= int(resolutions().size())) return com::E_INVALIDARG;
      long w = 0, hgt = 0;
      std::sscanf(resolutions()[std::size_t(v.resolution)].c_str(), "%ld x %ld", &w, &hgt);
      h = config_->SetResolution(w, hgt);
      break;
    }
    case kSetCoder: h = config_->SetVideoEncoder(v.coder + 1); break;
    case kSetFrameType: h = config_->SetFrameType(v.frameType + 1); break;
    case kSetGop: h = config_->SetGOP(number(v.gop)); break;
    case kSetInternal: h = config_->SetInternalCodec(v.internal ? com::TRUE : com::FALSE); break;
    case kSetAudio: {
      const long rate = v.rate >= 0 && v.rate < int(rates().size()) ? number(rates()[std::size_t(v.rate)]) : 0;
      h = audio_->SetAudioFormat(v.audioChannels + 1, rate, v.bits == 0 ? 4 : v.bits * 8);
      if (com::SUCCEEDED(h)) h = audio_->SetAudioEncoder(v.audioCoder + 1);
      break;
    }
    case kGetFormat: return config_->Connect(window);
    default: return com::E_INVALIDARG;
  }
  if (com::SUCCEEDED(h)) read_ = current_;  // the filter now holds what the controls show
  return h;
}

void PropertyPageModel::guestChanged(bool checked) {
  current_.guest = checked;
  if (checked) {
    current_.user = guest_;
    current_.password = guest_;
  } else {
    current_.user.clear();
    current_.password.clear();
  }
}

HRESULT PropertyPageModel::cameraButton(int button, bool pressed, int zoomSpeed, int panSpeed) {
  if (!config_) return com::E_FAIL;
  const int z = pressed ? zoomSpeed : 0, p = pressed ? panSpeed : 0;
  switch (button) {
    case kTele: zoom_ = std::int8_t(z); break;
    case kWide: zoom_ = std::int8_t(-z); break;
    case kUp: tilt_ = std::int8_t(p); break;
    case kDown: tilt_ = std::int8_t(-p); break;
    case kRight: pan_ = std::int8_t(p); break;
    case kLeft: pan_ = std::int8_t(-p); break;
    default: return com::E_INVALIDARG;
  }
  const std::uint8_t bytes[3] = {std::uint8_t(pan_), std::uint8_t(tilt_), std::uint8_t(zoom_)};
  return config_->CameraControl(1, 0x2002, bytes, 3);
}

HRESULT PropertyPageModel::stopCamera() {
  if (!config_ || (pan_ == 0 && tilt_ == 0 && zoom_ == 0)) return com::S_FALSE;
  pan_ = tilt_ = zoom_ = 0;
  const std::uint8_t bytes[3] = {0, 0, 0};
  return config_->CameraControl(1, 0x2002, bytes, 3);
}

}  // namespace zpt
