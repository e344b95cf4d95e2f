#include "manager/core/manager_ini.h"

#include <cstdlib>

#include "win/profile.h"
#include "win/profile_document.h"

namespace mgr {
namespace {

constexpr const char* kWarnings[kWarningSlots] = {
    "Warning : Disk Storage is full.!! Automatically Terminated",
    "Warning : Log In Failed, insert ID, Password.!!",
    "Warning : Disconnected Server!!",
    "Warning : Disconnected Server!!",
    "Warning : Disconnected Server!!",
    "Warning : Check out the audio module of this Camera.!!",
    "Warning : A lot of People Connected ...",
};
constexpr const char* kWarningKeys[kWarningSlots] = {"ErrorNo1", "ErrorNo2", "ErrorNo3", "ErrorNo4",
                                                     "ErrorNo5", "ErrorNo7", "ErrorNo6"};

// Texts are read into fixed buffers of `size` bytes: at most size - 1 characters.
std::string Text(const win::ProfileDocument& doc, const char* section, const char* key, const char* def,
                 std::size_t size) {
  std::string s = doc.GetString(section, key, def);
  if (s.size() > size - 1) s.resize(size - 1);
  return s;
}

std::vector<ServerSeries> ReadSeries(const win::ProfileDocument& doc) {
  int count = 0;
  while (count < 100 && !Text(doc, "SERVER TYPE", std::to_string(count).c_str(), "", 33).empty()) ++count;
  std::vector<ServerSeries> out(count);
  for (int i = 0; i < count; ++i) {
    std::string value = Text(doc, "SERVER TYPE", std::to_string(i).c_str(), "", 256);
    if (!ParseSeriesValue(value, out[i])) break;
  }
  if (count == 0) {
    out.resize(2);
    out[0].name = "K84M Series";
    const std::uint8_t k84[] = {0, 1, 2, 3, 5, 6};
    for (std::size_t i = 0; i < sizeof k84; ++i) out[0].codes[i] = k84[i];
    out[1].name = "K73M Series";
    out[1].codes[0] = 4;
    out[1].codes[1] = 7;
  }
  return out;
}

}  // namespace

ManagerIni::ManagerIni() {
  for (int i = 0; i < kWarningSlots; ++i) warnings[i] = kWarnings[i];
}

const char* BuiltInWarning(int slot) { return slot >= 0 && slot < kWarningSlots ? kWarnings[slot] : ""; }
const char* WarningKey(int slot) { return slot >= 0 && slot < kWarningSlots ? kWarningKeys[slot] : ""; }

int QuickTakeSeconds(const std::string& recPeriod) {
  if (recPeriod.size() < 2) return 0;
  int minutes = std::atoi(recPeriod.substr(0, 2).c_str());
  int seconds = std::atoi(recPeriod.substr(recPeriod.size() - 2).c_str());
  return minutes * 60 + seconds;
}

bool ParseSeriesValue(const std::string& value, ServerSeries& out) {
  std::size_t bar = value.find('|');
  if (bar == std::string::npos) {
    out.name = value;
    return false;
  }
  out.name = value.substr(0, bar);
  std::size_t pos = bar + 1;
  for (int n = 0; n < kSeriesCodes && pos <= value.size(); ++n) {
    std::size_t comma = value.find(',', pos);
    std::string item = value.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
    if (item.empty() && comma == std::string::npos) break;
    out.codes[n] = static_cast<std::uint8_t>(std::atoi(item.c_str()));
    if (comma == std::string::npos) break;
    pos = comma + 1;
  }
  return true;
}

ManagerIni ReadManagerIni(const win::ProfileDocument& doc) {
  ManagerIni m;
  m.skinWidth = doc.GetInt("skinsize", "width", 1024);
  m.skinHeight = doc.GetInt("skinsize", "height", 768);
  m.saveFolder = Text(doc, "SAVE_FOLDER", "SAVE_FOLDER", "", 256);
  if (m.saveFolder.empty()) m.saveFolder = "save";
  m.monitor2 = doc.GetInt("MONITOR2", "HANDLE", -1);
  m.recPeriod = Text(doc, "AudioConsole", "REC_Period", "0530", 5);
  m.quickTakeSeconds = QuickTakeSeconds(m.recPeriod);
  m.enableAudioConsole = doc.GetInt("AudioConsole", "EnableAudioConsole", 0);
  m.aux1 = Text(doc, "AudioConsole", "AUX1", "AUX1", 64);
  m.aux2 = Text(doc, "AudioConsole", "AUX2", "AUX2", 64);
  m.enableLightMenu = doc.GetInt("AudioConsole", "EnableLightOnOffMenu", 0);
  m.lightMenuName = Text(doc, "AudioConsole", "LIGHT_MENU_NAME", "LIGHT", 64);
  m.enableCamMenu = doc.GetInt("AudioConsole", "EnableCamOnOffMenu", 0);
  m.camMenuName = Text(doc, "AudioConsole", "CAM_MENU_NAME", "CAM", 64);
  m.enableExternalDevice = doc.GetInt("ExternalDevice", "EnableExternalDevicel", 0);
  m.enableTimeSync = doc.GetInt("TimeSync", "Enable_TS", 0);
  if (m.enableTimeSync != 0) {
    m.timeSyncSeconds = doc.GetInt("TimeSync", "Sec", 300);
    if (m.timeSyncSeconds <= 0) m.timeSyncSeconds = 300;
  }
  m.dSound = doc.GetInt("NOTIFY", "D_SOUND", 0);
  m.mSound = doc.GetInt("NOTIFY", "M_SOUND", 0);
  m.doutMode = static_cast<std::uint8_t>(doc.GetInt("DIGITAL_OUT", "DOUT_MODE", 0));
  m.recordMode = static_cast<std::uint8_t>(doc.GetInt("RECORD_MODE", "RECORD_MODE", 0));
  m.multiLang = doc.GetInt("EnableMultiLang", "MultiLang", 0);
  if (m.multiLang != 0) {
    for (int i = 0; i < kWarningSlots; ++i) m.warnings[i] = Text(doc, "ErrMsg", kWarningKeys[i], kWarnings[i], 256);
  }
  m.series = ReadSeries(doc);
  return m;
}

bool WriteSaveFolder(const std::string& iniPath, const std::string& folder) {
  return win::WritePrivateProfileString("SAVE_FOLDER", "SAVE_FOLDER", folder.c_str(), iniPath.c_str());
}

bool WriteMultiLang(const std::string& iniPath, int value) {
  return win::WritePrivateProfileString("EnableMultiLang", "MultiLang", std::to_string(value).c_str(), iniPath.c_str());
}

}  // namespace mgr
