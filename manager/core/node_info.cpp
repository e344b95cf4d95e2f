#include "manager/core/node_info.h"

#include "manager/core/storage_limit.h"
#include "manager/core/struct_bytes.h"
#include "win/profile_document.h"

namespace mgr {
namespace {

constexpr char kPublic[] = "public";

std::int32_t Int32Struct(const win::ProfileDocument& doc, const char* key, std::int32_t def) {
  std::uint8_t b[4];
  if (!doc.GetStruct(kPublic, key, b, 4)) return def;
  return StructReader(b, 4).I32();
}

bool PutInt32(win::ProfileDocument& doc, const char* key, std::int32_t v) {
  StructWriter w;
  w.I32(v);
  return doc.SetStruct(kPublic, key, w.bytes().data(), 4);
}

std::int32_t InRange(std::int32_t v, std::int32_t lo, std::int32_t hi, std::int32_t def) {
  return v < lo || v > hi ? def : v;
}

}  // namespace

NodePublic::NodePublic() {
  for (int k = 0; k < kScreenPositions; ++k) screenArray[k] = static_cast<std::uint8_t>(k);
}

NodePublic ReadNodePublic(const win::ProfileDocument& doc) {
  NodePublic p;
  p.version = doc.GetInt(kPublic, "version", 0);
  p.divideNum = InRange(doc.GetInt(kPublic, "dividenum", 2), 1, 7, 2);
  std::uint8_t caption[20];
  if (doc.GetStruct(kPublic, "captioninfo", caption, 20)) {
    StructReader r(caption, 20);
    for (auto& v : p.captionInfo) v = r.I32();
  }
  p.captionDisplay = Int32Struct(doc, "captiondisplay", 0);
  p.timerInterval = InRange(Int32Struct(doc, "TimerInterval", 0), 0, 3, 0);
  p.storageLimit = ClampStorageLimitIndex(Int32Struct(doc, "storage limit", 1));
  p.deleteUnit = InRange(Int32Struct(doc, "Delete unit", 1), 0, 1, 1);
  p.mute = 1;  // every start begins muted
  p.lockFullScreen = Int32Struct(doc, "Lock Full Screen", 0);
  std::string drive = doc.GetString(kPublic, "Drive Name", "C:\\");
  if (drive.size() > 254) drive.resize(254);
  p.driveName = drive;
  p.comOpen = Int32Struct(doc, "Com open", 0);
  p.serialPort = InRange(Int32Struct(doc, "Serail Port", 0), 0, 10, 0);
  p.sendAudioType = Int32Struct(doc, "SEND_AUDIO_TYPE", 1);
  p.multiSendAudioMask = Int32Struct(doc, "MULTI_SEND_AUDIO_CH_MASK", 0);
  std::uint8_t screens[kScreenPositions];
  if (doc.GetStruct("screenarray", "array", screens, kScreenPositions)) {
    for (int k = 0; k < kScreenPositions; ++k) p.screenArray[k] = screens[k] < kNoView ? screens[k] : kNoView;
  }
  return p;
}

bool WriteNodePublic(const NodePublic& p, const std::string& saveFolder, win::ProfileDocument& doc) {
  bool ok = doc.SetString(kPublic, "version", "2");
  ok &= doc.SetInt(kPublic, "dividenum", p.divideNum);
  ok &= doc.SetStruct("screenarray", "array", p.screenArray.data(), kScreenPositions);
  StructWriter caption;
  for (auto v : p.captionInfo) caption.I32(v);
  ok &= doc.SetStruct(kPublic, "captioninfo", caption.bytes().data(), 20);
  ok &= PutInt32(doc, "captiondisplay", p.captionDisplay);
  ok &= PutInt32(doc, "TimerInterval", p.timerInterval);
  ok &= PutInt32(doc, "storage limit", p.storageLimit);
  ok &= PutInt32(doc, "Delete unit", p.deleteUnit);
  ok &= PutInt32(doc, "mute", p.mute);
  ok &= PutInt32(doc, "Lock Full Screen", p.lockFullScreen);
  if (!doc.SetString(kPublic, "Drive Name", p.driveName)) {
    ok &= doc.SetString(kPublic, "Drive Name", "c:\\");
  }
  ok &= PutInt32(doc, "Com open", p.comOpen);
  ok &= PutInt32(doc, "Serail Port", p.serialPort);
  ok &= PutInt32(doc, "SEND_AUDIO_TYPE", p.sendAudioType);
  ok &= PutInt32(doc, "MULTI_SEND_AUDIO_CH_MASK", p.multiSendAudioMask);
  ok &= doc.SetString("SAVE_FOLDER", "SAVE_FOLDER", saveFolder);
  return ok;
}

}  // namespace mgr
