#include "nodeinfo_sample.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "win/profile.h"

namespace bench {

namespace {

struct Key {
  const char* name;
  std::size_t size;
};

// Camera keys in the order the manager writes them, with their struct sizes.
const Key kCameraKeys[] = {
    {"Alias", 255},
    {"Address", 255},
    {"Port", 4},
    {"Channel", 4},
    {"id", 255},
    {"Password", 255},
    {"InternalCodec", 4},
    {"Output", 4},
    {"Protocol", 4},
    {"OCXIndex", 16},
    {"Fps", 4},
    {"DIO1", 4},
    {"DIO2", 4},
    {"DIO3", 4},
    {"DIO4", 4},
    {"DOUT_STATE1", 4},
    {"DOUT_STATE2", 4},
    {"DOUT_STATE3", 4},
    {"DOUT_STATE4", 4},
    {"Motion1", 4},
    {"Motion2", 4},
    {"Motion3", 4},
    {"Motion4", 4},
    {"SaveActive", 16},
    {"DisplayActive", 16},
    {"SaveDrv", 16},
    {"SaveFps", 16},
    {"Enable Mic", 4},
    {"Enable Speaker", 4},
    {"Mic Port", 4},
    {"Speaker Port", 4},
    {"Enable Audio", 4},
    {"Node Expand", 1},
    {"TimeStart", 112},
    {"TimeFinish", 112},
    {"TimeNext", 112},
    {"TimeTrash", 64},
    {"ReserveSaveActive", 4},
    {"DayofWeek", 8},
    {"NextDay", 28},
    {"CameraModel", 4},
    {"DIOEventSec1", 1},
    {"DIOEventSec2", 1},
    {"DIOEventSec3", 1},
    {"DIOEventSec4", 1},
    {"MotionEventSec1", 1},
    {"MotionEventSec2", 1},
    {"MotionEventSec3", 1},
    {"MotionEventSec4", 1},
};

const Key kPublicKeys[] = {
    {"captioninfo", 20},
    {"captiondisplay", 4},
    {"TimerInterval", 4},
    {"storage limit", 4},
    {"Delete unit", 4},
    {"mute", 4},
    {"Lock Full Screen", 4},
    {"Com open", 4},
    {"Serail Port", 4},
    {"SEND_AUDIO_TYPE", 4},
    {"MULTI_SEND_AUDIO_CH_MASK", 4},
};

std::vector<std::uint8_t> SampleBytes(const Key& key, int camera) {
  std::vector<std::uint8_t> bytes(key.size, 0);
  char text[64];
  if (!std::strcmp(key.name, "Alias")) {
    std::snprintf(text, sizeof text, "Entrance camera %d", camera);
  } else if (!std::strcmp(key.name, "Address")) {
    std::snprintf(text, sizeof text, "192.168.%d.%d", camera / 200, 10 + camera % 200);
  } else if (!std::strcmp(key.name, "id")) {
    std::snprintf(text, sizeof text, "admin");
  } else {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      bytes[i] = static_cast<std::uint8_t>((camera * 31 + i * 7) & 0xFF);
    }
    return bytes;
  }
  std::memcpy(bytes.data(), text, std::min(std::strlen(text), bytes.size()));
  return bytes;
}

}  // namespace

bool WriteNodeInfoSample(const std::string& path, int cameras) {
  win::ProfileEditor editor(path);
  if (!editor.ok()) return false;
  win::ProfileDocument& doc = editor.doc();
  bool ok = doc.SetString("public", "version", "2") && doc.SetString("public", "dividenum", "2");
  for (const Key& k : kPublicKeys) ok = doc.SetStruct("public", k.name, SampleBytes(k, 0).data(), k.size) && ok;
  ok = doc.SetString("public", "Drive Name", "C:\\") && ok;
  std::uint8_t screens[16];
  for (int i = 0; i < 16; ++i) screens[i] = static_cast<std::uint8_t>(i);
  ok = doc.SetStruct("screenarray", "array", screens, sizeof screens) && ok;
  ok = doc.SetString("SAVE_FOLDER", "SAVE_FOLDER", "save") && ok;
  char section[32];
  for (int c = 1; c <= cameras; ++c) {
    std::snprintf(section, sizeof section, "caminfo - cam %d", c);
    for (const Key& k : kCameraKeys) ok = doc.SetStruct(section, k.name, SampleBytes(k, c).data(), k.size) && ok;
  }
  return ok && editor.Commit();
}

// Both readers give the number of cameras, or -1 when a value the sample holds is missing: a
// reader that finds nothing would time nothing.
int ReadNodeInfoLikeTheLoader(const std::string& path) {
  const char* file = path.c_str();
  if (win::GetPrivateProfileInt("public", "version", 0, file) < 2) return 0;
  std::uint8_t buf[256];
  bool whole = true;
  for (const Key& k : kPublicKeys) whole = win::GetPrivateProfileStruct("public", k.name, buf, k.size, file) && whole;
  char text[256];
  win::GetPrivateProfileString("public", "Drive Name", "C:\\", text, sizeof text, file);
  whole = win::GetPrivateProfileStruct("screenarray", "array", buf, 16, file) && whole;
  int cameras = 0;
  char section[32];
  for (int c = 1; c <= 50; ++c) {
    std::snprintf(section, sizeof section, "caminfo - cam %d", c);
    if (!win::GetPrivateProfileStruct(section, "Alias", buf, 255, file)) break;
    ++cameras;
    for (const Key& k : kCameraKeys) whole = win::GetPrivateProfileStruct(section, k.name, buf, k.size, file) && whole;
  }
  return whole ? cameras : -1;
}

int ReadNodeInfoFromSnapshot(const std::string& path) {
  const auto doc = win::LoadProfile(path);
  if (doc->GetInt("public", "version", 0) < 2) return 0;
  std::uint8_t buf[256];
  bool whole = true;
  for (const Key& k : kPublicKeys) whole = doc->GetStruct("public", k.name, buf, k.size) && whole;
  const std::string drive = doc->GetString("public", "Drive Name", "C:\\");
  whole = doc->GetStruct("screenarray", "array", buf, 16) && whole;
  int cameras = 0;
  char section[32];
  for (int c = 1; c <= 50; ++c) {
    std::snprintf(section, sizeof section, "caminfo - cam %d", c);
    if (!doc->GetStruct(section, "Alias", buf, 255)) break;
    ++cameras;
    for (const Key& k : kCameraKeys) whole = doc->GetStruct(section, k.name, buf, k.size) && whole;
  }
  return whole ? cameras : -1;
}

}  // namespace bench
