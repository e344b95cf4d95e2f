// mgrnode: NodeInfo.mni (NodeInfo2.mni) and QMXResrv.mni for a manager's program folder,
// through the manager's own settings writer.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "manager/core/cam_info.h"
#include "manager/core/manager_ini.h"
#include "manager/core/reservations.h"
#include "manager/core/schedule_time.h"
#include "manager/core/settings_files.h"

namespace {

constexpr const char kUsage[] =
    "mgrnode --folder DIR [--instance 2] [--division D] [--drive X:\\] [--folder-name save]\n"
    "        --camera ADDRESS:PORT[:CHANNELS[:USER[:PASSWORD]]] ...\n"
    "        [--show SLOT:CH:VIEW] [--record SLOT:CH:VIEW] [--background SLOT:CH:RECORDER]\n"
    "        [--map P0,P1,...] [--drive-of SLOT:X:\\] [--internal-codec 0|1] [--model SLOT:N]\n"
    "        [--reserve SLOT:CH:RECORDER:DAY:HHMM:HHMM] [--mic SLOT] [--output SLOT:STATE]\n"
    "        [--com N]\n"
    "Cameras get slots 0, 1, ... in order. --show puts channel CH (1..4) of camera SLOT on visible\n"
    "view VIEW (0..15), --record also records it there, --background records it on hidden\n"
    "recorder RECORDER (0..15). --map gives the screen map (view per position, 16 none).\n"
    "--model gives a camera its model number (0..14). --reserve reserves a weekly window on a\n"
    "hidden recorder: weekday DAY (0 Monday .. 6 Sunday) from HHMM to HHMM, into the next day\n"
    "when the end is not after the start.\n"
    "--mic switches talk-back on for a camera (\"Enable Mic\"); --output sets its first\n"
    "channel's digital output state (\"DOUT_STATE1\").\n"
    "--com opens COMn (1..11) as the remote controller's port at start (\"Com open\").\n"
    "Everything else keeps the file format's defaults.\n";

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::stringstream in(s);
  for (std::string part; std::getline(in, part, sep);) out.push_back(part);
  return out;
}

bool Triple(const char* text, int& a, int& b, int& c) { return std::sscanf(text, "%d:%d:%d", &a, &b, &c) == 3; }

}  // namespace

int main(int argc, char** argv) {
  auto s = std::make_unique<mgr::ManagerSettings>();
  std::string folder;
  int instance = 1;
  std::vector<std::string> cams, shows, records, backgrounds, drivesOf, models, reserves, mics, outputs;
  std::string map, drive = "C:\\";
  int division = 7;
  int internalCodec = 1;
  int com = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "mgrnode: %s needs a value\n", a.c_str());
      return 2;
    }
    const char* v = argv[++i];
    if (a == "--folder") folder = v;
    else if (a == "--instance") instance = std::atoi(v);
    else if (a == "--division") division = std::atoi(v);
    else if (a == "--drive") drive = v;
    else if (a == "--folder-name") s->ini.saveFolder = v;
    else if (a == "--camera") cams.push_back(v);
    else if (a == "--show") shows.push_back(v);
    else if (a == "--record") records.push_back(v);
    else if (a == "--background") backgrounds.push_back(v);
    else if (a == "--map") map = v;
    else if (a == "--drive-of") drivesOf.push_back(v);
    else if (a == "--mic") mics.push_back(v);
    else if (a == "--output") outputs.push_back(v);
    else if (a == "--internal-codec") internalCodec = std::atoi(v) != 0 ? 1 : 0;
    else if (a == "--model") models.push_back(v);
    else if (a == "--reserve") reserves.push_back(v);
    else if (a == "--com") com = std::atoi(v);
    else {
      std::fprintf(stderr, "mgrnode: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  if (folder.empty() || cams.size() > mgr::kMaxCameras || com < 0 || com > 11) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  s->folder = folder;
  s->instance = instance == 2 ? 2 : 1;
  s->node.divideNum = division;
  s->node.driveName = drive;
  if (com > 0) {
    s->node.comOpen = 1;
    s->node.serialPort = com - 1;
  }
  for (std::size_t i = 0; i < cams.size(); ++i) {
    const auto parts = Split(cams[i], ':');
    auto cam = std::make_unique<mgr::CCamInfo>();
    cam->SetAddress(parts[0].c_str());
    cam->SetAlias(parts[0].c_str());
    cam->SetPort(parts.size() > 1 ? std::atoi(parts[1].c_str()) : 1852);
    cam->SetChannel(parts.size() > 2 ? std::atoi(parts[2].c_str()) : 1);
    cam->SetID(parts.size() > 3 ? parts[3].c_str() : "root");
    cam->SetPassword(parts.size() > 4 ? parts[4].c_str() : "wasp");
    cam->m_internalCodec = internalCodec;
    for (int c = 0; c < mgr::kCamChannels; ++c) std::snprintf(cam->m_saveDrive[c], 4, "%s", drive.c_str());
    s->cameras[i] = std::move(cam);
  }
  s->lastCamera = cams.empty() ? 0 : static_cast<int>(cams.size()) - 1;
  for (const std::string& d : drivesOf) {  // SLOT:X:\ gives every channel of a camera that drive
    const auto colon = d.find(':');
    const int slot = std::atoi(d.substr(0, colon).c_str());
    if (colon == std::string::npos || slot < 0 || slot >= int(cams.size())) {
      std::fprintf(stderr, "mgrnode: bad --drive-of %s\n", d.c_str());
      return 2;
    }
    for (int c = 0; c < mgr::kCamChannels; ++c)
      std::snprintf(s->cameras[slot]->m_saveDrive[c], 4, "%s", d.substr(colon + 1).c_str());
  }
  for (const std::string& m : mics) {
    const int slot = std::atoi(m.c_str());
    if (slot < 0 || slot >= int(cams.size())) {
      std::fprintf(stderr, "mgrnode: bad --mic %s\n", m.c_str());
      return 2;
    }
    s->cameras[slot]->m_enableMic = 1;
  }
  for (const std::string& o : outputs) {
    int slot = -1, state = 0;
    if (std::sscanf(o.c_str(), "%d:%d", &slot, &state) != 2 || slot < 0 || slot >= int(cams.size())) {
      std::fprintf(stderr, "mgrnode: bad --output %s\n", o.c_str());
      return 2;
    }
    s->cameras[slot]->m_outputState[0] = state;
  }
  auto place = [&](const std::string& text, bool display, bool save) {
    int slot = 0, ch = 0, view = 0;
    if (!Triple(text.c_str(), slot, ch, view) || slot < 0 || slot >= int(cams.size()) || ch < 1 || ch > 4 || view < 0 ||
        view > 15) {
      std::fprintf(stderr, "mgrnode: bad SLOT:CH:VIEW %s\n", text.c_str());
      return false;
    }
    mgr::CCamInfo& cam = *s->cameras[slot];
    cam.m_viewIndex[ch - 1] = view;
    cam.m_displayFlag[ch - 1] = display ? 1 : 0;
    cam.m_saveFlag[ch - 1] = save ? 1 : 0;
    return true;
  };
  for (auto& t : shows)
    if (!place(t, true, false)) return 2;
  for (auto& t : records)
    if (!place(t, true, true)) return 2;
  for (auto& t : backgrounds)
    if (!place(t, false, true)) return 2;
  for (const std::string& m : models) {
    int slot = -1, number = 0;
    if (std::sscanf(m.c_str(), "%d:%d", &slot, &number) != 2 || slot < 0 || slot >= int(cams.size()) || number < 0 ||
        number > mgr::kMaxModelNumber) {
      std::fprintf(stderr, "mgrnode: bad --model %s\n", m.c_str());
      return 2;
    }
    s->cameras[slot]->m_modelNumber = number;
  }
  int reserved = 0;
  for (const std::string& r : reserves) {
    int slot = -1, ch = 0, recorder = -1, day = -1, from = 0, to = 0;
    if (std::sscanf(r.c_str(), "%d:%d:%d:%d:%d:%d", &slot, &ch, &recorder, &day, &from, &to) != 6 || slot < 0 ||
        slot >= int(cams.size()) || ch < 1 || ch > 4 || recorder < 0 || recorder > 15 || day < 0 || day > 6 ||
        reserved >= 16) {
      std::fprintf(stderr, "mgrnode: bad --reserve %s\n", r.c_str());
      return 2;
    }
    mgr::CCamInfo& cam = *s->cameras[slot];
    const int c = ch - 1;
    const bool nextDay = to <= from;
    const auto bit = static_cast<std::uint8_t>(1u << day);
    cam.m_viewIndex[c] = recorder;
    cam.m_displayFlag[c] = cam.m_saveFlag[c] = 0;
    cam.m_reserved[c] = 1;
    cam.m_dayMasks[c][0] = bit;
    cam.m_dayMasks[c][1] = nextDay ? static_cast<std::uint8_t>(bit | (1u << ((day + 1) % 7))) : bit;
    cam.m_nextDay[c][day] = nextDay ? 1 : 0;
    // Times as the dialog stores them: any date, at their hour and minute.
    cam.m_timeStart[c][day] = static_cast<std::int32_t>(mgr::LocalTime(2011, 1, 3, from / 100, from % 100, 0));
    cam.m_timeFinish[c][day] = static_cast<std::int32_t>(mgr::LocalTime(2011, 1, 3, to / 100, to % 100, 0));
    s->reservations.table[1][reserved++] = static_cast<std::uint8_t>(16 + recorder);
  }
  if (!reserves.empty() && !mgr::SaveReservations(s->reservationPath(), s->reservations)) {
    std::fprintf(stderr, "mgrnode: %s not written\n", s->reservationPath().c_str());
    return 1;
  }
  if (!map.empty()) {
    const auto views = Split(map, ',');
    for (std::size_t k = 0; k < views.size() && k < 16; ++k)
      s->node.screenArray[k] = std::uint8_t(std::atoi(views[k].c_str()));
  }
  if (s->ini.saveFolder != "save" && !mgr::WriteSaveFolder(s->iniPath(), s->ini.saveFolder)) {
    std::fprintf(stderr, "mgrnode: %s not written\n", s->iniPath().c_str());
    return 1;
  }
  if (!mgr::SaveSettings(*s, false)) {
    std::fprintf(stderr, "mgrnode: %s not written\n", s->nodeInfoPath().c_str());
    return 1;
  }
  std::printf("wrote=%s cameras=%zu\n", s->nodeInfoPath().c_str(), cams.size());
  return 0;
}
