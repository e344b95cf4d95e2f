#include "viewer_settings.h"

#include <cstdio>

#include "win/profile.h"
#include "win/registry.h"

namespace viewer {

std::string managerIniPath(const std::string& programFolder) { return programFolder + "/QMXManager.ini"; }

ViewerSettings loadViewerSettings(const std::string& programFolder, unsigned mainWindowHandle) {
  const std::string ini = managerIniPath(programFolder);
  char handle[16];
  std::snprintf(handle, sizeof handle, "%d", int(mainWindowHandle));
  // The manager finds the viewer by this handle; a file it cannot write is named.
  if (!win::WritePrivateProfileString(kViewerSection, "HANDLE", handle, ini.c_str()))
    std::fprintf(stderr, "QMXViewer: %s cannot be written\n", ini.c_str());
  ViewerSettings s;
  char buf[300] = {};
  win::GetPrivateProfileString(kViewerSection, "STORAGE_PATH", "C:\\", buf, sizeof buf, ini.c_str());
  s.driveRoot = buf[0] ? buf : "C:\\";
  win::GetPrivateProfileString("SAVE_FOLDER", "SAVE_FOLDER", "", buf, 261, ini.c_str());
  s.saveFolder = buf[0] ? buf : "save";
  win::GetPrivateProfileString(kViewerSection, "OEM", "", buf, sizeof buf, ini.c_str());
  s.oem = buf;
  return s;
}

void saveStorageDrive(const std::string& programFolder, const std::string& storagePath) {
  const std::string ini = managerIniPath(programFolder);
  if (!win::WritePrivateProfileString(kViewerSection, "STORAGE_PATH", storagePath.substr(0, 3).c_str(), ini.c_str()))
    std::fprintf(stderr, "QMXViewer: %s cannot be written\n", ini.c_str());
}

bool setFfdshowValues() {
  static const char* const kOne[] = {"xvid",    "div3",     "divx",     "dx50",      "mp43",      "mp42",
                                     "mp41",    "h263",     "mjpg",     "dvsd",      "hfyu",      "cyuv",
                                     "theo",    "fvfw",     "asv1",     "outYV12",   "outYUY2",   "outYVYU",
                                     "outUYVY", "outRGB32", "outRGB24", "outRGB555", "outRGB565", "ffv1"};
  static const char* const kFive[] = {"mpg1", "mpg2", "mpegAVI"};
  constexpr const char* kKey = "SOFTWARE\\GNU\\ffdshow";
  win::Registry reg;
  if (!reg.KeyExists(win::RegRoot::LocalMachine, kKey)) return false;
  return reg.Edit([&](win::RegistryTree& t) {
    for (const char* v : kOne)
      if (const win::RegStatus s = t.SetDword(win::RegRoot::LocalMachine, kKey, v, 1); s != win::RegStatus::Ok)
        return s;
    for (const char* v : kFive)
      if (const win::RegStatus s = t.SetDword(win::RegRoot::LocalMachine, kKey, v, 5); s != win::RegStatus::Ok)
        return s;
    return win::RegStatus::Ok;
  }) == win::RegStatus::Ok;
}

}  // namespace viewer
