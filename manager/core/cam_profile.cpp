#include "manager/core/cam_profile.h"

#include <cstring>
#include <vector>

#include "manager/core/struct_bytes.h"
#include "win/profile_document.h"
#include "win/secret.h"

namespace mgr {
namespace {

class SectionReader {
 public:
  SectionReader(const win::ProfileDocument& doc, std::string section) : doc_(doc), section_(std::move(section)) {}

  // Exactly size bytes, or false (corrupt or missing).
  bool Get(const char* key, std::size_t size, std::vector<std::uint8_t>& out) const {
    auto bytes = doc_.GetStructBytes(section_, key);
    if (!bytes || bytes->size() != size) return false;
    out = std::move(*bytes);
    return true;
  }
  void Text(const char* key, char (&field)[kCamText]) const {
    std::vector<std::uint8_t> b;
    if (!Get(key, kCamText, b)) return;
    std::size_t n = strnlen(reinterpret_cast<const char*>(b.data()), kCamText - 1);
    std::memcpy(field, b.data(), n);
    field[n] = '\0';
  }
  void Int(const char* key, std::int32_t& v) const {
    std::vector<std::uint8_t> b;
    if (Get(key, 4, b)) v = StructReader(b.data(), 4).I32();
  }
  void Ints(const char* key, std::int32_t* v, int count) const {
    std::vector<std::uint8_t> b;
    if (!Get(key, 4u * count, b)) return;
    StructReader r(b.data(), b.size());
    for (int i = 0; i < count; ++i) v[i] = r.I32();
  }
  void Bytes(const char* key, void* out, std::size_t size) const {
    std::vector<std::uint8_t> b;
    if (Get(key, size, b)) std::memcpy(out, b.data(), size);
  }
  const win::ProfileDocument& doc() const { return doc_; }
  const std::string& section() const { return section_; }

 private:
  const win::ProfileDocument& doc_;
  std::string section_;
};

class SectionWriter {
 public:
  SectionWriter(win::ProfileDocument& doc, std::string section) : doc_(doc), section_(std::move(section)) {}
  void Put(const char* key, const std::vector<std::uint8_t>& b) {
    ok_ &= doc_.SetStruct(section_, key, b.data(), b.size());
  }
  void Text(const char* key, const char (&field)[kCamText]) {
    std::vector<std::uint8_t> b(kCamText, 0);
    std::memcpy(b.data(), field, strnlen(field, kCamText - 1));
    Put(key, b);
  }
  void Int(const char* key, std::int32_t v) { Ints(key, &v, 1); }
  void Ints(const char* key, const std::int32_t* v, int count) {
    StructWriter w;
    for (int i = 0; i < count; ++i) w.I32(v[i]);
    Put(key, w.bytes());
  }
  void Bytes(const char* key, const void* data, std::size_t size) {
    auto p = static_cast<const std::uint8_t*>(data);
    Put(key, std::vector<std::uint8_t>(p, p + size));
  }
  void Fail() { ok_ = false; }
  bool ok() const { return ok_; }

 private:
  win::ProfileDocument& doc_;
  std::string section_;
  bool ok_ = true;
};

std::string Numbered(const char* key, int n) { return key + std::to_string(n); }

void ReadPassword(const SectionReader& r, CCamInfo& cam) {
  auto bytes = r.doc().GetStructBytes(r.section(), "Password");
  if (!bytes) return;
  if (win::LooksProtected(*bytes)) {
    std::vector<std::uint8_t> plain;
    if (win::UnprotectSecret(*bytes, plain) != win::SecretStatus::Ok) {
      // Unreadable here (another user's key): keep the stored bytes so a save loses nothing.
      cam.m_storedPassword = std::move(*bytes);
      cam.m_storedPasswordPlain = cam.GetPassword();
      return;
    }
    plain.push_back(0);
    cam.SetPassword(reinterpret_cast<const char*>(plain.data()));
    cam.m_storedPassword = std::move(*bytes);
    cam.m_storedPasswordPlain = cam.GetPassword();
  } else if (bytes->size() == kCamText) {
    // The older readable form; written protected at the next save.
    bytes->push_back(0);
    cam.SetPassword(reinterpret_cast<const char*>(bytes->data()));
  }
}

bool WritePassword(SectionWriter& w, CCamInfo& cam) {
  if (cam.m_storedPassword.empty() || cam.m_storedPasswordPlain != cam.GetPassword()) {
    std::string plain = cam.GetPassword();
    std::vector<std::uint8_t> blob;
    if (win::ProtectSecret({reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()}, blob) !=
        win::SecretStatus::Ok) {
      return false;  // never fall back to the readable form
    }
    cam.m_storedPassword = std::move(blob);
    cam.m_storedPasswordPlain = plain;
  }
  w.Put("Password", cam.m_storedPassword);
  return true;
}

void ClampCamera(CCamInfo& cam) {
  if (cam.m_channelCount < 1) cam.m_channelCount = 1;
  if (cam.m_channelCount > kCamChannels) cam.m_channelCount = kCamChannels;
  for (auto& v : cam.m_viewIndex) {
    if (v < -1 || v > 15) v = -1;
  }
  if (cam.m_modelNumber < 0 || cam.m_modelNumber > kMaxModelNumber) cam.m_modelNumber = 0;
  for (auto& drive : cam.m_saveDrive) drive[3] = '\0';
}

}  // namespace

std::string CameraSectionName(int number) { return "caminfo - cam " + std::to_string(number); }

CameraRead ReadCamera(const win::ProfileDocument& doc, int number, CCamInfo& cam) {
  SectionReader r(doc, CameraSectionName(number));
  if (!doc.Find(r.section(), "Alias")) return CameraRead::Missing;
  std::vector<std::uint8_t> alias;
  if (!r.Get("Alias", kCamText, alias)) return CameraRead::Unreadable;
  r.Text("Alias", cam.m_alias);
  r.Text("Address", cam.m_address);
  r.Int("Port", cam.m_port);
  r.Int("Channel", cam.m_channelCount);
  r.Text("id", cam.m_id);
  ReadPassword(r, cam);
  cam.m_internalCodec = 1;
  r.Int("InternalCodec", cam.m_internalCodec);
  r.Int("Output", cam.m_outputType);
  r.Int("Protocol", cam.m_protocol);
  r.Ints("OCXIndex", cam.m_viewIndex, kCamChannels);
  r.Int("Fps", cam.m_fps);
  for (int c = 0; c < kCamChannels; ++c) {
    r.Int(Numbered("DIO", c + 1).c_str(), cam.m_inputEvent[c]);
    r.Int(Numbered("DOUT_STATE", c + 1).c_str(), cam.m_outputState[c]);
    r.Int(Numbered("Motion", c + 1).c_str(), cam.m_motionEvent[c]);
  }
  r.Ints("SaveActive", cam.m_saveFlag, kCamChannels);
  r.Ints("DisplayActive", cam.m_displayFlag, kCamChannels);
  r.Bytes("SaveDrv", cam.m_saveDrive, sizeof cam.m_saveDrive);
  r.Ints("SaveFps", cam.m_saveFps, kCamChannels);
  r.Int("Enable Mic", cam.m_enableMic);
  r.Int("Enable speaker", cam.m_enableSpeaker);
  r.Int("Mic Port", cam.m_micPort);
  r.Int("Speaker Port", cam.m_speakerPort);
  r.Int("Enable Audio", cam.m_enableAudio);
  r.Bytes("Node Expand", &cam.m_nodeExpand, 1);
  r.Ints("TimeStart", &cam.m_timeStart[0][0], kCamChannels * kWeekDays);
  r.Ints("TimeFinish", &cam.m_timeFinish[0][0], kCamChannels * kWeekDays);
  r.Ints("TimeNext", &cam.m_timeNext[0][0], kCamChannels * kWeekDays);
  std::vector<std::uint8_t> dates;
  if (r.Get("TimeTrash", kCamChannels * win::kSystemTimeSize, dates)) {
    for (int c = 0; c < kCamChannels; ++c)
      cam.m_referenceDate[c] = win::readSystemTime(dates.data() + c * win::kSystemTimeSize);
  }
  std::memset(cam.m_reserved, 0, sizeof cam.m_reserved);
  r.Bytes("ReserveSaveActive", cam.m_reserved, kCamChannels);
  r.Bytes("DayofWeek", cam.m_dayMasks, sizeof cam.m_dayMasks);
  r.Bytes("NextDay", cam.m_nextDay, sizeof cam.m_nextDay);
  std::int32_t model = cam.m_modelCode | (cam.m_modelNumber << 24);
  r.Int("CameraModel", model);
  cam.m_modelCode = model & 0xFF;
  cam.m_modelNumber = (static_cast<std::uint32_t>(model) >> 24) & 0xFF;
  for (int c = 0; c < kCamChannels; ++c) {
    r.Bytes(Numbered("DIOEventSec", c + 1).c_str(), &cam.m_inputPostRec[c], 1);
    r.Bytes(Numbered("MotionEventSec", c + 1).c_str(), &cam.m_motionPostRec[c], 1);
  }
  ClampCamera(cam);
  return CameraRead::Ok;
}

bool WriteCamera(CCamInfo& cam, int number, win::ProfileDocument& doc) {
  SectionWriter w(doc, CameraSectionName(number));
  w.Text("Alias", cam.m_alias);
  w.Text("Address", cam.m_address);
  w.Int("Port", cam.m_port);
  w.Int("Channel", cam.m_channelCount);
  w.Text("ID", cam.m_id);
  if (!WritePassword(w, cam)) w.Fail();
  w.Int("InternalCodec", cam.m_internalCodec);
  w.Int("Output", cam.m_outputType);
  w.Int("Protocol", cam.m_protocol);
  w.Ints("OCXIndex", cam.m_viewIndex, kCamChannels);
  w.Int("Fps", cam.m_fps);
  for (int c = 0; c < kCamChannels; ++c) w.Int(Numbered("DIO", c + 1).c_str(), cam.m_inputEvent[c]);
  for (int c = 0; c < kCamChannels; ++c) w.Int(Numbered("DOUT_STATE", c + 1).c_str(), cam.m_outputState[c]);
  for (int c = 0; c < kCamChannels; ++c) w.Int(Numbered("Motion", c + 1).c_str(), cam.m_motionEvent[c]);
  w.Ints("SaveActive", cam.m_saveFlag, kCamChannels);
  w.Ints("DisplayActive", cam.m_displayFlag, kCamChannels);
  w.Bytes("SaveDrv", cam.m_saveDrive, sizeof cam.m_saveDrive);
  w.Ints("SaveFps", cam.m_saveFps, kCamChannels);
  w.Int("Enable Mic", cam.m_enableMic);
  w.Int("Enable Speaker", cam.m_enableSpeaker);
  w.Int("Mic Port", cam.m_micPort);
  w.Int("Speaker Port", cam.m_speakerPort);
  w.Int("Enable Audio", cam.m_enableAudio);
  w.Bytes("Node Expand", &cam.m_nodeExpand, 1);
  w.Ints("TimeStart", &cam.m_timeStart[0][0], kCamChannels * kWeekDays);
  w.Ints("TimeFinish", &cam.m_timeFinish[0][0], kCamChannels * kWeekDays);
  w.Ints("TimeNext", &cam.m_timeNext[0][0], kCamChannels * kWeekDays);
  std::vector<std::uint8_t> dates(kCamChannels * win::kSystemTimeSize);
  for (int c = 0; c < kCamChannels; ++c)
    win::writeSystemTime(cam.m_referenceDate[c], dates.data() + c * win::kSystemTimeSize);
  w.Put("TimeTrash", dates);
  w.Bytes("ReserveSaveActive", cam.m_reserved, kCamChannels);
  w.Bytes("DayofWeek", cam.m_dayMasks, sizeof cam.m_dayMasks);
  w.Bytes("NextDay", cam.m_nextDay, sizeof cam.m_nextDay);
  w.Int("CameraModel", (cam.m_modelCode & 0xFF) | ((cam.m_modelNumber & 0xFF) << 24));
  for (int c = 0; c < kCamChannels; ++c) w.Bytes(Numbered("DIOEventSec", c + 1).c_str(), &cam.m_inputPostRec[c], 1);
  for (int c = 0; c < kCamChannels; ++c) w.Bytes(Numbered("MotionEventSec", c + 1).c_str(), &cam.m_motionPostRec[c], 1);
  return w.ok();
}

}  // namespace mgr
