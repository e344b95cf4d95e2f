// Settings files: every key and default, the struct form, round trips, damaged files, clamps.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "manager/core/cam_profile.h"
#include "manager/core/settings_files.h"
#include "manager/core/storage_limit.h"
#include "test_folder.h"
#include "win/profile_value.h"
#include "win/secret.h"

namespace mgr {
namespace {

using test::TestFolder;

void FillCamera(CCamInfo& cam, int n) {
  std::string s = std::to_string(n);
  cam.SetAlias(("Camera " + s).c_str());
  cam.SetAddress(n % 3 == 0 ? ("fe80::" + s).c_str() : ("192.168.1." + s).c_str());
  cam.SetID(("user" + s).c_str());
  cam.SetPassword(("pw-" + s).c_str());
  cam.m_port = 1852 + n;
  cam.m_channelCount = 1 + n % 4;
  cam.m_fps = 5 + n;
  cam.m_micPort = 2000 + n;
  cam.m_speakerPort = 3000 + n;
  cam.m_internalCodec = n % 2;
  cam.m_outputType = n % 5;
  cam.m_protocol = n % 3;
  cam.m_nodeExpand = n % 2;
  for (int c = 0; c < kCamChannels; ++c) {
    cam.m_viewIndex[c] = (n + c) % 17 - 1;
    cam.m_inputEvent[c] = (n + c) % 2;
    cam.m_outputState[c] = (n * c) % 2;
    cam.m_motionEvent[c] = (n + c + 1) % 2;
    cam.m_saveFlag[c] = c % 2;
    cam.m_displayFlag[c] = (c + 1) % 2;
    std::snprintf(cam.m_saveDrive[c], 4, "%c:\\", 'C' + c);
    cam.m_saveFps[c] = 10 + c;
    cam.m_inputPostRec[c] = static_cast<std::uint8_t>(n + c);
    cam.m_motionPostRec[c] = static_cast<std::uint8_t>(200 + c);
    cam.m_reserved[c] = c == 1;
    cam.m_dayMasks[c][0] = 0x7F;
    cam.m_dayMasks[c][1] = static_cast<std::uint8_t>(n);
    cam.m_referenceDate[c] = win::SystemTime{2026, 12, 6, 19, 10, 20, static_cast<std::uint16_t>(c), 0};
    for (int d = 0; d < kWeekDays; ++d) {
      cam.m_timeStart[c][d] = 1700000000 + n * 100 + c * 10 + d;
      cam.m_timeFinish[c][d] = -(c * 7 + d);
      cam.m_timeNext[c][d] = d;
      cam.m_nextDay[c][d] = (c + d) % 2;
    }
  }
  cam.m_enableMic = 1;
  cam.m_enableSpeaker = n % 2;
  cam.m_enableAudio = 1;
  cam.m_modelCode = n * 5 % 256;
  cam.m_modelNumber = n % 15;
}

void ExpectSameCamera(const CCamInfo& a, const CCamInfo& b) {
  EXPECT_STREQ(a.GetAlias(), b.GetAlias());
  EXPECT_STREQ(a.GetAddress(), b.GetAddress());
  EXPECT_STREQ(a.GetID(), b.GetID());
  EXPECT_STREQ(a.GetPassword(), b.GetPassword());
  EXPECT_EQ(a.m_port, b.m_port);
  EXPECT_EQ(a.m_channelCount, b.m_channelCount);
  EXPECT_EQ(a.m_fps, b.m_fps);
  EXPECT_EQ(a.m_micPort, b.m_micPort);
  EXPECT_EQ(a.m_speakerPort, b.m_speakerPort);
  EXPECT_EQ(a.m_internalCodec, b.m_internalCodec);
  EXPECT_EQ(a.m_modelCode, b.m_modelCode);
  EXPECT_EQ(a.m_modelNumber, b.m_modelNumber);
  EXPECT_EQ(0, std::memcmp(a.m_viewIndex, b.m_viewIndex, sizeof a.m_viewIndex));
  EXPECT_EQ(0, std::memcmp(a.m_saveDrive, b.m_saveDrive, sizeof a.m_saveDrive));
  EXPECT_EQ(0, std::memcmp(a.m_timeStart, b.m_timeStart, sizeof a.m_timeStart));
  EXPECT_EQ(0, std::memcmp(a.m_timeFinish, b.m_timeFinish, sizeof a.m_timeFinish));
  EXPECT_EQ(0, std::memcmp(a.m_nextDay, b.m_nextDay, sizeof a.m_nextDay));
  EXPECT_EQ(0, std::memcmp(a.m_dayMasks, b.m_dayMasks, sizeof a.m_dayMasks));
  EXPECT_EQ(0, std::memcmp(a.m_reserved, b.m_reserved, sizeof a.m_reserved));
  EXPECT_EQ(0, std::memcmp(a.m_inputPostRec, b.m_inputPostRec, sizeof a.m_inputPostRec));
  EXPECT_EQ(0, std::memcmp(a.m_motionPostRec, b.m_motionPostRec, sizeof a.m_motionPostRec));
  EXPECT_EQ(a.m_referenceDate[3].wMilliseconds, b.m_referenceDate[3].wMilliseconds);
  EXPECT_EQ(a.m_referenceDate[2].wSecond, b.m_referenceDate[2].wSecond);
}

ManagerSettings FiftyCameras(const TestFolder& dir) {
  ManagerSettings s;
  s.folder = dir.path();
  for (int i = 0; i < kMaxCameras; ++i) {
    s.cameras[i] = std::make_unique<CCamInfo>();
    FillCamera(*s.cameras[i], i + 1);
  }
  s.lastCamera = kMaxCameras - 1;
  s.node.divideNum = 5;
  s.node.storageLimit = 3;
  s.node.driveName = "D:\\";
  s.node.screenArray[0] = 7;
  return s;
}

TEST(SettingsFiles, FiftyCamerasLoadAndSaveByteIdentically) {
  TestFolder dir;
  ManagerSettings original = FiftyCameras(dir);
  ASSERT_TRUE(SaveSettings(original, false));
  std::string first = dir.Read("NodeInfo.mni");

  ManagerSettings loaded;
  ASSERT_TRUE(LoadSettings(dir.path(), 1, loaded));
  ASSERT_EQ(loaded.cameraCount(), 50);
  EXPECT_EQ(loaded.lastCamera, 49);
  for (int i = 0; i < kMaxCameras; ++i) ExpectSameCamera(*original.cameras[i], *loaded.cameras[i]);
  EXPECT_EQ(loaded.node.divideNum, 5);
  EXPECT_EQ(loaded.node.storageLimit, 3);
  EXPECT_EQ(loaded.node.driveName, "D:\\");
  EXPECT_EQ(loaded.node.screenArray[0], 7);

  ASSERT_TRUE(SaveSettings(loaded, true));
  EXPECT_EQ(loaded.cameraCount(), 0);  // records freed after writing
  std::string second = dir.Read("NodeInfo.mni");
  ManagerSettings again;
  ASSERT_TRUE(LoadSettings(dir.path(), 1, again));
  ASSERT_TRUE(SaveSettings(again, false));
  EXPECT_EQ(dir.Read("NodeInfo.mni"), second);
  EXPECT_EQ(first, second);
  EXPECT_EQ(second.find("pw-1"), std::string::npos) << "password stored readable";
}

TEST(SettingsFiles, EmptyFolderGivesEveryDefault) {
  TestFolder dir;
  ManagerSettings s;
  ASSERT_TRUE(LoadSettings(dir.path(), 1, s));
  const ManagerIni& m = s.ini;
  EXPECT_EQ(m.skinWidth, 1024);
  EXPECT_EQ(m.skinHeight, 768);
  EXPECT_EQ(m.saveFolder, "save");
  EXPECT_EQ(m.monitor2, -1);
  EXPECT_EQ(m.quickTakeSeconds, 330);
  EXPECT_EQ(m.aux1, "AUX1");
  EXPECT_EQ(m.aux2, "AUX2");
  EXPECT_EQ(m.lightMenuName, "LIGHT");
  EXPECT_EQ(m.camMenuName, "CAM");
  EXPECT_EQ(m.timeSyncSeconds, 300);
  EXPECT_EQ(m.warnings[5], "Warning : Check out the audio module of this Camera.!!");
  ASSERT_EQ(m.series.size(), 2u);
  EXPECT_EQ(m.series[0].name, "K84M Series");
  EXPECT_EQ(m.series[0].codes[5], 6);
  EXPECT_EQ(m.series[0].codes[6], 255);
  EXPECT_EQ(m.series[1].name, "K73M Series");
  EXPECT_EQ(m.series[1].codes[1], 7);
  const NodePublic& p = s.node;
  EXPECT_EQ(p.divideNum, 2);
  EXPECT_EQ(p.captionInfo[4], 1);
  EXPECT_EQ(p.storageLimit, 1);
  EXPECT_EQ(p.deleteUnit, 1);
  EXPECT_EQ(p.mute, 1);
  EXPECT_EQ(p.driveName, "C:\\");
  EXPECT_EQ(p.sendAudioType, 1);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(p.screenArray[k], k);
  EXPECT_EQ(s.cameraCount(), 0);
  EXPECT_EQ(s.lastCamera, 0);
  for (const auto& t : s.reservations.table)
    for (auto slot : t) EXPECT_EQ(slot, kFreeSlot);
}

std::string Struct32(std::int32_t v) {
  std::uint8_t b[4] = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
  return win::EncodeProfileStruct(b, 4);
}

struct PublicCase {
  std::string line;  // one line of [public]
  int (*field)(const NodePublic&);
  int expected;
};

TEST(SettingsFiles, PublicValuesByTable) {
  auto divide = [](const NodePublic& p) { return p.divideNum; };
  auto timer = [](const NodePublic& p) { return int(p.timerInterval); };
  auto limit = [](const NodePublic& p) { return int(p.storageLimit); };
  auto port = [](const NodePublic& p) { return int(p.serialPort); };
  const PublicCase cases[] = {
      {"dividenum=7", divide, 7},
      {"dividenum=9", divide, 2},  // out of range: default
      {"dividenum=0", divide, 2},
      {"TimerInterval=" + Struct32(2), timer, 2},
      {"TimerInterval=" + Struct32(40), timer, 0},
      {"storage limit=" + Struct32(0), limit, 0},
      {"storage limit=" + Struct32(7), limit, 3},
      {"storage limit=" + Struct32(-4), limit, 0},
      {"storage limit=00000000FF", limit, 1},  // wrong sum: missing
      {"storage limit=000000", limit, 1},      // wrong length: missing
      {"Serail Port=" + Struct32(11), port, 0},
      {"Serail Port=" + Struct32(10), port, 10},
      {"mute=" + Struct32(0), [](const NodePublic& p) { return int(p.mute); }, 1},
      {"SEND_AUDIO_TYPE=" + Struct32(2), [](const NodePublic& p) { return int(p.sendAudioType); }, 2},
      {"Delete unit=" + Struct32(5), [](const NodePublic& p) { return int(p.deleteUnit); }, 1},
      {"captiondisplay=" + Struct32(1), [](const NodePublic& p) { return int(p.captionDisplay); }, 1},
      {"MULTI_SEND_AUDIO_CH_MASK=" + Struct32(9), [](const NodePublic& p) { return int(p.multiSendAudioMask); }, 9},
      {"Lock Full Screen=" + Struct32(1), [](const NodePublic& p) { return int(p.lockFullScreen); }, 1},
      {"Drive Name=E:\\", [](const NodePublic& p) { return int(p.driveName[0]); }, 'E'},
  };
  for (const auto& c : cases) {
    TestFolder dir;
    dir.Write("NodeInfo.mni", "[public]\r\nversion=2\r\n" + c.line + "\r\n");
    ManagerSettings s;
    ASSERT_TRUE(LoadSettings(dir.path(), 1, s));
    EXPECT_EQ(c.field(s.node), c.expected) << c.line;
  }
}

TEST(SettingsFiles, ScreenArrayValuesBeyondTheViewsMeanNothingThere) {
  TestFolder dir;
  std::uint8_t screens[16];
  for (int k = 0; k < 16; ++k) screens[k] = static_cast<std::uint8_t>(std::min(255, k * 20));
  dir.Write("NodeInfo.mni",
            "[public]\r\nversion=2\r\n[screenarray]\r\narray=" + win::EncodeProfileStruct(screens, 16) + "\r\n");
  ManagerSettings s;
  LoadSettings(dir.path(), 1, s);
  EXPECT_EQ(s.node.screenArray[0], 0);
  for (int k = 1; k < 16; ++k) EXPECT_EQ(s.node.screenArray[k], kNoView);
}

// The same settings written by Python's configparser and by hand with CRLF and odd spacing.
TEST(SettingsFiles, ConfigParserAndHandWrittenIniReadTheSame) {
  TestFolder dir;
  std::string script =
      "import configparser,sys\n"
      "c=configparser.ConfigParser(); c.optionxform=str\n"
      "c['skinsize']={'width':'1280','height':'1024'}\n"
      "c['SAVE_FOLDER']={'SAVE_FOLDER':'QMXSave'}\n"
      "c['AudioConsole']={'REC_Period':'0100','AUX1':'Door','EnableLightOnOffMenu':'1'}\n"
      "c['TimeSync']={'Enable_TS':'1','Sec':'0'}\n"
      "c['EnableMultiLang']={'MultiLang':'1'}\n"
      "c['ErrMsg']={'ErrorNo6':'Too many','ErrorNo7':'Audio'}\n"
      "c['SERVER TYPE']={'0':'Alpha|1,2,,3','1':'Beta|9'}\n"
      "c.write(open(sys.argv[1],'w'))\n";
  dir.Write("make.py", script);
  std::string cmd = "python3 " + dir.File("make.py") + " " + dir.File("QMXManager.ini");
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  win::ClearProfileCache();
  ManagerSettings a;
  LoadSettings(dir.path(), 1, a);

  TestFolder other;
  other.Write("QMXManager.ini",
              "; written by hand\r\n[ skinsize ]\r\n  WIDTH = 1280  \r\nheight=1024\r\n\r\n"
              "[save_folder]\r\nsave_folder =  QMXSave\r\n[AUDIOCONSOLE]\r\nrec_period=0100\r\n"
              "aux1 = Door\r\nEnableLightOnOffMenu=1\r\n[TimeSync]\r\nEnable_TS=1\r\nSec=0\r\n"
              "[EnableMultiLang]\r\nMultiLang = 1\r\n[ErrMsg]\r\nErrorNo6=Too many\r\n"
              "ErrorNo7 =Audio\r\n[SERVER TYPE]\r\n0 = Alpha|1,2,,3\r\n1=Beta|9\r\n");
  ManagerSettings b;
  LoadSettings(other.path(), 1, b);

  for (const ManagerIni* m : {&a.ini, &b.ini}) {
    EXPECT_EQ(m->skinWidth, 1280);
    EXPECT_EQ(m->skinHeight, 1024);
    EXPECT_EQ(m->saveFolder, "QMXSave");
    EXPECT_EQ(m->quickTakeSeconds, 60);
    EXPECT_EQ(m->aux1, "Door");
    EXPECT_EQ(m->enableLightMenu, 1);
    EXPECT_EQ(m->timeSyncSeconds, 300);
    EXPECT_EQ(m->warnings[6], "Too many");  // ErrorNo6 fills slot 6
    EXPECT_EQ(m->warnings[5], "Audio");     // ErrorNo7 fills slot 5
    EXPECT_EQ(m->warnings[0], "Warning : Disk Storage is full.!! Automatically Terminated");
    ASSERT_EQ(m->series.size(), 2u);
    EXPECT_EQ(m->series[0].name, "Alpha");
    EXPECT_EQ(m->series[0].codes[2], 0);
    EXPECT_EQ(m->series[0].codes[3], 3);
    EXPECT_EQ(m->series[0].codes[4], 255);
    EXPECT_EQ(m->series[1].codes[0], 9);
  }
}

TEST(SettingsFiles, QuickTakePeriodAndSeries) {
  EXPECT_EQ(QuickTakeSeconds("0100"), 60);
  EXPECT_EQ(QuickTakeSeconds("1000"), 600);
  EXPECT_EQ(QuickTakeSeconds("0530"), 330);
  ServerSeries s;
  EXPECT_FALSE(ParseSeriesValue("NoBar", s));
  EXPECT_EQ(s.name, "NoBar");
  EXPECT_EQ(s.codes[0], 255);
}

// Unusable NodeInfo files are moved aside, never deleted with the cameras in them.
TEST(SettingsFiles, OldOrUnreadableNodeInfoIsBackedUp) {
  const std::string cam = "[caminfo - cam 1]\r\nAlias=" + std::string(510, '0') + "00\r\n";
  const std::string heads[] = {
      "[public]\r\nversion=1\r\n",  // old version
      "[pub",                       // truncated head
      "garbage\r\nversion=2\r\n",   // no first section
  };
  for (const auto& head : heads) {
    TestFolder dir;
    std::string bytes = head + "\r\n" + cam;
    dir.Write("NodeInfo.mni", bytes);
    ManagerSettings s;
    ASSERT_TRUE(LoadSettings(dir.path(), 1, s));
    EXPECT_EQ(s.cameraCount(), 0);
    ASSERT_FALSE(s.backupPath.empty()) << head;
    EXPECT_EQ(TestFolder::ReadPath(s.backupPath), bytes);
    EXPECT_FALSE(std::filesystem::exists(dir.File("NodeInfo.mni")));
  }
}

TEST(SettingsFiles, ByteOrderMarkIsReadNotDiscarded) {
  TestFolder dir;
  ManagerSettings s = FiftyCameras(dir);
  ASSERT_TRUE(SaveSettings(s, false));
  dir.Write("NodeInfo.mni", "\xEF\xBB\xBF" + dir.Read("NodeInfo.mni"));
  ManagerSettings loaded;
  LoadSettings(dir.path(), 1, loaded);
  EXPECT_TRUE(loaded.backupPath.empty());
  EXPECT_EQ(loaded.cameraCount(), 50);
}

TEST(SettingsFiles, BadCameraLosesOnlyThatCameraAndGapsEndTheList) {
  TestFolder dir;
  ManagerSettings s = FiftyCameras(dir);
  ASSERT_TRUE(SaveSettings(s, false));
  {
    win::ProfileEditor ed(dir.File("NodeInfo.mni"));
    EXPECT_TRUE(ed.doc().SetString(CameraSectionName(2), "Alias", "ZZ"));  // corrupt struct
    ed.doc().DeleteSection(CameraSectionName(6));                          // gap after 5
    ASSERT_TRUE(ed.Commit());
  }
  win::ClearProfileCache();
  ManagerSettings loaded;
  LoadSettings(dir.path(), 1, loaded);
  ASSERT_EQ(loaded.cameraCount(), 4);  // 1, 3, 4, 5
  EXPECT_STREQ(loaded.cameras[1]->GetAlias(), "Camera 3");
  EXPECT_EQ(loaded.lastCamera, 3);
  ASSERT_TRUE(SaveSettings(loaded, false));
  ManagerSettings again;
  LoadSettings(dir.path(), 1, again);
  EXPECT_EQ(again.cameraCount(), 4);
  EXPECT_STREQ(again.cameras[3]->GetAlias(), "Camera 5");
}

TEST(SettingsFiles, CameraValuesOutOfRangeAreClamped) {
  TestFolder dir;
  ManagerSettings s;
  s.folder = dir.path();
  s.cameras[0] = std::make_unique<CCamInfo>();
  ASSERT_TRUE(SaveSettings(s, false));
  auto ed = std::make_unique<win::ProfileEditor>(dir.File("NodeInfo.mni"));
  auto sec = CameraSectionName(1);
  std::uint8_t views[16];
  std::int32_t values[4] = {3, 99, -7, 15};
  for (int i = 0; i < 16; ++i) views[i] = std::uint8_t(values[i / 4] >> (8 * (i % 4)));
  EXPECT_TRUE(ed->doc().SetStruct(sec, "OCXIndex", views, 16));
  EXPECT_TRUE(ed->doc().SetString(sec, "Channel", Struct32(9)));
  EXPECT_TRUE(ed->doc().SetString(sec, "CameraModel", Struct32(0x63000042)));  // model number 99
  ASSERT_TRUE(ed->Commit());
  ed.reset();
  win::ClearProfileCache();
  ManagerSettings loaded;
  LoadSettings(dir.path(), 1, loaded);
  ASSERT_EQ(loaded.cameraCount(), 1);
  const CCamInfo& cam = *loaded.cameras[0];
  EXPECT_EQ(cam.m_viewIndex[0], 3);
  EXPECT_EQ(cam.m_viewIndex[1], -1);
  EXPECT_EQ(cam.m_viewIndex[2], -1);
  EXPECT_EQ(cam.m_viewIndex[3], 15);
  EXPECT_EQ(cam.m_channelCount, 4);
  EXPECT_EQ(cam.m_modelCode, 0x42);
  EXPECT_EQ(cam.m_modelNumber, 0);
}

TEST(SettingsFiles, MissingKeysKeepDefaultsWithTheTwoExceptions) {
  TestFolder dir;
  CCamInfo source;
  source.SetAlias("Only alias");
  dir.Write(
      "NodeInfo.mni", "[public]\r\nversion=2\r\n[caminfo - cam 1]\r\nAlias=" + [&] {
        std::vector<std::uint8_t> b(255, 0);
        std::memcpy(b.data(), "Only alias", 10);
        return win::EncodeProfileStruct(b.data(), b.size());
      }() + "\r\n");
  ManagerSettings s;
  LoadSettings(dir.path(), 1, s);
  ASSERT_EQ(s.cameraCount(), 1);
  const CCamInfo& cam = *s.cameras[0];
  EXPECT_STREQ(cam.GetAlias(), "Only alias");
  EXPECT_STREQ(cam.GetPassword(), "default");
  EXPECT_EQ(cam.m_internalCodec, 1);
  EXPECT_EQ(cam.m_fps, 30);
  EXPECT_EQ(cam.m_micPort, 1853);
  EXPECT_EQ(cam.m_viewIndex[2], -1);
  EXPECT_EQ(cam.m_saveFps[3], 30);
}

TEST(SettingsFiles, ReadablePasswordIsReadAndWrittenProtected) {
  TestFolder dir;
  std::vector<std::uint8_t> alias(255, 0), pw(255, 0);
  std::memcpy(alias.data(), "A", 1);
  std::memcpy(pw.data(), "s3cret", 6);
  dir.Write("NodeInfo.mni",
            "[public]\r\nversion=2\r\n[caminfo - cam 1]\r\nAlias=" + win::EncodeProfileStruct(alias.data(), 255) +
                "\r\nPassword=" + win::EncodeProfileStruct(pw.data(), 255) + "\r\n");
  ManagerSettings s;
  LoadSettings(dir.path(), 1, s);
  ASSERT_EQ(s.cameraCount(), 1);
  EXPECT_STREQ(s.cameras[0]->GetPassword(), "s3cret");
  ASSERT_TRUE(SaveSettings(s, false));
  std::string bytes = dir.Read("NodeInfo.mni");
  EXPECT_EQ(bytes.find(win::EncodeProfileStruct(pw.data(), 255)), std::string::npos);
  auto blob = win::LoadProfile(dir.File("NodeInfo.mni"))->GetStructBytes(CameraSectionName(1), "Password");
  ASSERT_TRUE(blob);
  EXPECT_TRUE(win::LooksProtected(*blob));
  ManagerSettings again;
  LoadSettings(dir.path(), 1, again);
  EXPECT_STREQ(again.cameras[0]->GetPassword(), "s3cret");
}

TEST(SettingsFiles, StaleTempFileIsRemovedAndFailedSaveReported) {
  TestFolder dir;
  dir.Write("NodeInfo.tmp", "[caminfo - cam 9]\r\nAlias=00\r\n");
  ManagerSettings s;
  s.folder = dir.path();
  ASSERT_TRUE(SaveSettings(s, false));
  EXPECT_FALSE(std::filesystem::exists(dir.File("NodeInfo.tmp")));
  EXPECT_EQ(dir.Read("NodeInfo.mni").find("cam 9"), std::string::npos);

  ManagerSettings nowhere;
  nowhere.folder = dir.path() + "/missing-folder";
  EXPECT_FALSE(SaveSettings(nowhere, false));

  ManagerSettings badDrive;
  badDrive.folder = dir.path();
  badDrive.node.driveName = "D:\\\r\nx";
  ASSERT_TRUE(SaveSettings(badDrive, false));  // falls back to c:\ as the manager always did
  ManagerSettings loaded;
  LoadSettings(dir.path(), 1, loaded);
  EXPECT_EQ(loaded.node.driveName, "c:\\");
}

TEST(SettingsFiles, SecondInstanceUsesItsOwnFiles) {
  TestFolder dir;
  ManagerSettings s = FiftyCameras(dir);
  s.instance = 2;
  s.reservations.table[1][3] = 19;
  ASSERT_TRUE(SaveSettings(s, false));
  ASSERT_TRUE(SaveReservations(s.reservationPath(), s.reservations));
  EXPECT_TRUE(std::filesystem::exists(dir.File("NodeInfo2.mni")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("QMXResrv2.mni")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("NodeInfo.mni")));
  ManagerSettings loaded;
  LoadSettings(dir.path(), 2, loaded);
  EXPECT_EQ(loaded.cameraCount(), 50);
  EXPECT_EQ(loaded.reservations.table[1][3], 19);
  EXPECT_EQ(loaded.reservations.table[0][3], kFreeSlot);
}

TEST(FreeSpaceRule, FloorsAndShortDrives) {
  const std::pair<int, std::int64_t> floors[] = {{0, 5120}, {1, 10240}, {2, 20480}, {3, 30720}, {9, 30720}, {-1, 5120}};
  for (auto [index, mb] : floors) EXPECT_EQ(StorageFloorMegabytes(index), mb) << index;
  TestFolder dir;
  std::int64_t freeMb = -5, total = -5, used = -5;
  EXPECT_EQ(GetDiskSpace("Q:\\", freeMb, total, used, 0), 0);  // unknown drive
  EXPECT_EQ(freeMb, -5);
  EXPECT_NE(GetDiskSpace("X:\\", freeMb, total, used, 0), 0);
  EXPECT_EQ(used, total - freeMb);
}

}  // namespace
}  // namespace mgr
