#pragma once
// QMXManager.ini as the manager reads it: window size, save folder, audio console, time
// synchronisation, alerts, language switch, warning texts and the device series table.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace win {
class ProfileDocument;
}

namespace mgr {

constexpr int kWarningSlots = 7;
constexpr int kSeriesCodes = 100;

struct ServerSeries {
  std::array<std::uint8_t, kSeriesCodes> codes;  // 255 = unused
  std::string name;
  ServerSeries() { codes.fill(255); }
};

struct ManagerIni {
  int skinWidth = 1024;
  int skinHeight = 768;
  std::string saveFolder = "save";
  int monitor2 = -1;
  std::string recPeriod = "0530";
  int quickTakeSeconds = 330;
  int enableAudioConsole = 0;
  std::string aux1 = "AUX1", aux2 = "AUX2";
  int enableLightMenu = 0;
  std::string lightMenuName = "LIGHT";
  int enableCamMenu = 0;
  std::string camMenuName = "CAM";
  int enableExternalDevice = 0;
  int enableTimeSync = 0;
  int timeSyncSeconds = 300;
  int dSound = 0, mSound = 0;
  std::uint8_t doutMode = 0;
  std::uint8_t recordMode = 0;
  int multiLang = 0;
  std::array<std::string, kWarningSlots> warnings;
  std::vector<ServerSeries> series;
  ManagerIni();
};

// The built-in warning text of a slot.
const char* BuiltInWarning(int slot);
// The "ErrMsg" key that fills a slot ("ErrorNo6" fills slot 6, "ErrorNo7" slot 5).
const char* WarningKey(int slot);

ManagerIni ReadManagerIni(const win::ProfileDocument& doc);
// "MMSS" -> seconds.
int QuickTakeSeconds(const std::string& recPeriod);
// One "SERVER TYPE" value into a record; false when it has no "|" (parsing ends there).
bool ParseSeriesValue(const std::string& value, ServerSeries& out);

// The two keys the manager writes itself.
bool WriteSaveFolder(const std::string& iniPath, const std::string& folder);
bool WriteMultiLang(const std::string& iniPath, int value);

}  // namespace mgr
