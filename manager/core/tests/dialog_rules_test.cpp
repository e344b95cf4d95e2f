// The dialogs' decisions as tables: server types and the add/modify form, the found-device list,
// the password page and prompt against a counting store, the save folder's text, the serial
// port's baud and port, the camera panel's commands and choices, the channel pop-up and the
// talk channel cells.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "manager/core/camera_panel_commands.h"
#include "manager/core/camera_panel_model.h"
#include "manager/core/camera_panel_texts.h"
#include "manager/core/password_gate.h"
#include "manager/core/server_info_model.h"
#include "manager/core/small_dialogs_model.h"
#include "manager/core/system_settings_model.h"
#include "topqm/topq_notify_record.h"

namespace mgr {
namespace {

std::vector<ServerSeries> Series(std::initializer_list<std::vector<int>> codes) {
  std::vector<ServerSeries> out;
  for (const auto& list : codes) {
    ServerSeries s;
    s.name = "Series " + std::to_string(out.size());
    for (std::size_t i = 0; i < list.size(); ++i) s.codes[i] = static_cast<std::uint8_t>(list[i]);
    out.push_back(s);
  }
  return out;
}

// The built-in table: K84M 0,1,2,3,5,6 and K73M 4,7.
const std::vector<ServerSeries> kBuiltIn = Series({{0, 1, 2, 3, 5, 6}, {4, 7}});
// An installer's table of nine types.
const std::vector<ServerSeries> kNine = Series({{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7, 17}, {8, 18}});

TEST(ServerTypes, ModelCodesFindTheirSeriesAndShortTablesAreNeverIndexedPast) {
  EXPECT_EQ(FindStreamerType(kBuiltIn, 5), 0);
  EXPECT_EQ(FindStreamerType(kBuiltIn, 7), 1);
  EXPECT_EQ(FindStreamerType(kBuiltIn, 9), -1);
  EXPECT_EQ(FindStreamerType(kBuiltIn, -1), -1);
  EXPECT_EQ(FindStreamerType({}, 0), -1);
  EXPECT_EQ(FindStreamerType(kBuiltIn, 255), -1);  // 255 ends a list, it is no code
  struct Row {
    const std::vector<ServerSeries>* table;
    int wanted, selection;
  };
  for (const Row& r : {Row{&kBuiltIn, 7, -1}, Row{&kBuiltIn, 8, -1}, Row{&kBuiltIn, 1, 1}, Row{&kNine, 7, 7},
                       Row{&kNine, 8, 8}, Row{&kNine, 9, -1}, Row{&kNine, -1, -1}})
    EXPECT_EQ(ServerTypeSelection(*r.table, r.wanted), r.selection) << r.wanted;
  EXPECT_EQ(ChannelCountForType(8), 4);
  EXPECT_EQ(ChannelCountForType(7), 1);
  EXPECT_EQ(ChannelCountForType(-1), 1);
  EXPECT_EQ(ModelNumberForType(14), 14);
  EXPECT_EQ(ModelNumberForType(15), 7);
  EXPECT_EQ(ModelNumberForType(-1), 7);
}

ServerForm GoodForm() {
  ServerForm f;
  f.name = "Gate";
  f.address = "10.0.0.5";
  f.port = "1852";
  f.id = "root";
  f.password = "wasp";
  return f;
}

TEST(ServerForm, OkChecksTheFieldsInOrderAndRefusesWhatNoDeviceTakes) {
  struct Row {
    const char* what;
    std::function<void(ServerForm&)> change;
    int text, focus;
  };
  const std::vector<Row> rows = {
      {"accepted", [](ServerForm&) {}, 0, 0},
      {"empty address", [](ServerForm& f) { f.address.clear(); }, 113, 1005},
      {"blank inside", [](ServerForm& f) { f.address = "10.0.0 .5"; }, 113, 1005},
      {"control byte", [](ServerForm& f) { f.address = std::string("10.0.0.5\x01", 9); }, 113, 1005},
      {"slash", [](ServerForm& f) { f.address = "cam/../x"; }, 113, 1005},
      {"backslash", [](ServerForm& f) { f.address = "cam\\x"; }, 113, 1005},
      {"ipv6 literal", [](ServerForm& f) { f.address = "fe80::1%3"; }, 0, 0},
      {"host name", [](ServerForm& f) { f.address = "yard-cam.local"; }, 0, 0},
      {"port 0", [](ServerForm& f) { f.port = "0"; }, 114, 1006},
      {"port empty", [](ServerForm& f) { f.port = ""; }, 114, 1006},
      {"port 65536", [](ServerForm& f) { f.port = "65536"; }, 114, 1006},
      {"port 65535", [](ServerForm& f) { f.port = "65535"; }, 0, 0},
      {"port with a sign", [](ServerForm& f) { f.port = "-1"; }, 114, 1006},
      {"address before port", [](ServerForm& f) { f.address.clear(), f.port = "0"; }, 113, 1005},
      {"id empty", [](ServerForm& f) { f.id.clear(); }, 115, 1008},
      {"id 15", [](ServerForm& f) { f.id = std::string(15, 'i'); }, 0, 0},
      {"id 16", [](ServerForm& f) { f.id = std::string(16, 'i'); }, 115, 1008},
      {"password empty", [](ServerForm& f) { f.password.clear(); }, 116, 1009},
      {"password 16", [](ServerForm& f) { f.password = std::string(16, 'p'); }, 116, 1009},
  };
  for (const Row& r : rows) {
    ServerForm f = GoodForm();
    r.change(f);
    const FormRefusal refusal = CheckServerForm(f);
    EXPECT_EQ(refusal.text, r.text) << r.what;
    EXPECT_EQ(refusal.focusId, r.focus) << r.what;
  }
  EXPECT_EQ(ParsePort("1852"), 1852);
  EXPECT_EQ(ParsePort("001852"), 0);  // more digits than a port has
}

TEST(ServerForm, TheCameraRecordFollowsTypeGuestAndAudioRules) {
  struct Row {
    const char* what;
    std::function<void(ServerForm&)> change;
    bool add;
    std::function<void(const CCamInfo&)> check;
  };
  const std::vector<Row> rows = {
      {"an empty name becomes the address", [](ServerForm& f) { f.name.clear(); }, true,
       [](const CCamInfo& c) { EXPECT_STREQ(c.GetAlias(), "10.0.0.5"); }},
      {"type 8 has four channels", [](ServerForm& f) { f.serverType = 8; }, true,
       [](const CCamInfo& c) {
         EXPECT_EQ(c.GetChannel(), 4);
         EXPECT_EQ(c.m_modelNumber, 8);
         EXPECT_EQ(c.m_modelCode, 8);  // the type's first code: no list entry was chosen
       }},
      {"guest: id and password are the guest id, no microphone",
       [](ServerForm& f) { f.restricted = true, f.enableMic = true, f.id = "x", f.password = "y"; }, true,
       [](const CCamInfo& c) {
         EXPECT_STREQ(c.GetID(), "guestid");
         EXPECT_STREQ(c.GetPassword(), "guestid");
         EXPECT_EQ(c.m_enableMic, 0);
       }},
      {"type 0 takes the video port for both audio ports", [](ServerForm& f) { f.serverType = 0, f.port = "2000"; },
       true,
       [](const CCamInfo& c) {
         EXPECT_EQ(c.GetAudioPort(1), 2000);
         EXPECT_EQ(c.GetAudioPort(2), 2000);
       }},
      {"other types keep the audio ports", [](ServerForm& f) { f.serverType = 1; }, true,
       [](const CCamInfo& c) {
         EXPECT_EQ(c.GetAudioPort(1), 1853);
         EXPECT_EQ(c.GetAudioPort(2), 1854);
       }},
      {"a list entry's code of the chosen type stays", [](ServerForm& f) { f.serverType = 7, f.listModelCode = 17; },
       true, [](const CCamInfo& c) { EXPECT_EQ(c.m_modelCode, 17); }},
      {"a list entry of another type takes the type's first code",
       [](ServerForm& f) { f.serverType = 7, f.listModelCode = 3; }, true,
       [](const CCamInfo& c) { EXPECT_EQ(c.m_modelCode, 7); }},
      {"codes 0-3, 5, 6 take output and fps", [](ServerForm& f) { f.serverType = 5, f.output = 1, f.fps = 12; }, true,
       [](const CCamInfo& c) {
         EXPECT_EQ(c.m_outputType, 2);
         EXPECT_EQ(c.GetFps(), 12);
       }},
      {"code 4 keeps them", [](ServerForm& f) { f.serverType = 4, f.output = 1, f.fps = 12; }, true,
       [](const CCamInfo& c) {
         EXPECT_EQ(c.m_outputType, 0);
         EXPECT_EQ(c.GetFps(), 30);
       }},
      {"protocol and audio flags",
       [](ServerForm& f) { f.protocol = 1, f.audioCapable = false, f.enableSpeaker = true; }, true,
       [](const CCamInfo& c) {
         EXPECT_EQ(c.m_protocol, 2);
         EXPECT_EQ(c.m_enableAudio, 0);
         EXPECT_EQ(c.m_enableSpeaker, 1);
       }},
      {"no type: model number 7, code kept", [](ServerForm& f) { f.serverType = -1, f.listModelCode = 3; }, true,
       [](const CCamInfo& c) {
         EXPECT_EQ(c.m_modelNumber, 7);
         EXPECT_EQ(c.m_modelCode, 3);
       }},
      {"modify keeps the model code", [](ServerForm& f) { f.serverType = 2; }, false,
       [](const CCamInfo& c) { EXPECT_EQ(c.m_modelCode, 42); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ServerForm f = GoodForm();
    r.change(f);
    CCamInfo cam;
    cam.m_modelCode = 42;
    AssembleCamInfo(f, r.add, kNine, "guestid", cam);
    r.check(cam);
  }
}

TEST(ServerForm, NewCamerasFillSlotsToFifty) {
  int last = 0;
  EXPECT_EQ(TakeNewCameraSlot(false, last), 0);
  EXPECT_EQ(last, 0);
  EXPECT_EQ(TakeNewCameraSlot(true, last), 1);
  last = 48;
  EXPECT_EQ(TakeNewCameraSlot(true, last), 49);
  EXPECT_EQ(TakeNewCameraSlot(true, last), -1);  // the 51st
  EXPECT_EQ(last, 49);
}

topq::TopqNotifyRecord Answer(std::array<std::uint8_t, 4> v4, const char* name, std::uint32_t audio = 1) {
  topq::TopqNotifyRecord r;
  r.ipv4 = v4;
  r.serverName = name;
  r.modelName = "K84M";
  r.streamerType = 5;
  r.audio = audio;
  return r;
}

TEST(FoundDevices, OneRowPerAddressAtMostFifty) {
  FoundDeviceList list;
  const auto first = list.Add(Answer({10, 0, 0, 2}, "cam-000"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->address, "10.0.0.2");
  EXPECT_EQ(first->name, "cam-000");
  EXPECT_EQ(first->model, "K84M");
  EXPECT_EQ(first->audio, "enabled");
  EXPECT_EQ(first->modelCode, 5);
  EXPECT_FALSE(list.Add(Answer({10, 0, 0, 2}, "again (remote scan)")));
  EXPECT_EQ(list.Add(Answer({10, 0, 0, 3}, "cam-001", 0))->audio, "disabled");
  for (int i = 4; list.Count() < 50; ++i) ASSERT_TRUE(list.Add(Answer({10, 0, 1, static_cast<std::uint8_t>(i)}, "n")));
  EXPECT_FALSE(list.Add(Answer({10, 0, 9, 9}, "the 51st")));
  list.Clear();
  EXPECT_TRUE(list.Add(Answer({10, 0, 0, 2}, "after refresh")));
}

TEST(FoundDevices, IPv6AnswersAreListedByTheirTextLinkLocalWithItsScope) {
  topq::TopqNotifyRecord r;
  r.ipv6 = {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x05};
  EXPECT_EQ(DeviceAddressText(r), "2001:db8::5");
  r.ipv6 = {0xfe, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01};
  r.ipv6Scope = 7;
  EXPECT_EQ(DeviceAddressText(r), "fe80::1%7");
  r.ipv6Scope = 0;
  EXPECT_EQ(DeviceAddressText(r), "fe80::1");
  EXPECT_TRUE(AudioCapableText("ENABLED"));
  EXPECT_TRUE(AudioCapableText("enabled"));
  EXPECT_FALSE(AudioCapableText("disabled"));
  EXPECT_FALSE(AudioCapableText("enabledx"));
}

// A password store that counts its calls; its flag follows EnablePasswd unless the disk is full.
struct CountingStore {
  static inline int enabled = 0, writes = 0, enables = 0, asks = 0, writeResult = 1;
  static inline bool diskFull = false;
  static int Init(const char*) { return 1; }
  static int IsEnabled() { return enabled; }
  static int Enable(int on) {
    ++enables;
    if (!diskFull) enabled = on;
    return enabled;
  }
  static int IsAdmin(const char* p) {
    ++asks;
    const std::size_t n = std::strlen(p);
    if (n < 4 || n > 12) return 11;
    return std::strcmp(p, "secret") == 0 ? 1 : 0;
  }
  static int Write(const char*, const char*) {
    ++writes;
    return writeResult;
  }
  static int LanCard() { return 1; }
  static SecureFunctions Table() { return {Init, IsEnabled, Enable, IsAdmin, Write, LanCard}; }
  static void Reset() { enabled = writes = enables = asks = 0, writeResult = 1, diskFull = false; }
};

TEST(PasswordPage, ApplyByTheTableAndTheStoresFlagReadBack) {
  struct Row {
    const char* what;
    bool check;
    std::string pw, confirm;
    int writeResult;
    bool diskFull;
    int result, text, focus, writes;
  };
  const std::vector<Row> rows = {
      {"check clear switches it off without asking", false, "", "", 1, false, 1, -1, 0, 0},
      {"empty", true, "", "", 1, false, 0, 109, 1172, 0},
      {"13 characters before the confirmation is read", true, std::string(13, 'a'), "", 1, false, 0, 110, 1172, 0},
      {"empty confirmation", true, "secret", "", 1, false, 0, 109, 1175, 0},
      {"different", true, "secret", "secreT", 1, false, 0, 119, 1172, 0},
      {"store denies", true, "secret", "secret", 0, false, 0, 121, 1172, 1},
      {"store: length", true, "abc", "abc", 11, false, 0, 112, 1172, 1},
      {"written", true, "secret", "secret", 1, false, 1, -1, 0, 1},
      {"written but the flag could not be stored", true, "secret", "secret", 1, true, 0, 0, 1172, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    CountingStore::Reset();
    CountingStore::writeResult = r.writeResult;
    CountingStore::diskFull = r.diskFull;
    const PasswordApplyResult a = ApplyPasswordPage(r.check, r.pw, r.confirm, CountingStore::Table());
    EXPECT_EQ(a.result, r.result);
    EXPECT_EQ(a.box.text, r.text);
    EXPECT_EQ(a.box.focusId, r.focus);
    EXPECT_EQ(CountingStore::writes, r.writes);
  }
  // Switching off on a full disk: the store keeps protection on, and the page says so.
  CountingStore::Reset();
  CountingStore::enabled = 1;
  CountingStore::diskFull = true;
  const PasswordApplyResult off = ApplyPasswordPage(false, "", "", CountingStore::Table());
  EXPECT_EQ(off.result, 0);
  EXPECT_FALSE(off.box.empty());
  EXPECT_EQ(CountingStore::enabled, 1);
  EXPECT_EQ(ApplyPasswordPage(true, "secret", "secret", SecureFunctions{}).result, 0);
}

TEST(PasswordPrompt, EntriesTheStoreNeverSeesAndTheRestAfterRefusals) {
  struct Row {
    std::string entered;
    bool accepted, asked;
    int text;
  };
  for (const Row& r : {Row{"", false, false, 109}, Row{std::string(13, 'x'), false, false, 110},
                       Row{"abc", false, true, 112}, Row{"wrongpw", false, true, 111}, Row{"secret", true, true, -1}}) {
    CountingStore::Reset();
    const PasswordCheck c = CheckAdminPassword(r.entered, CountingStore::IsAdmin);
    EXPECT_EQ(c.accepted, r.accepted) << r.entered;
    EXPECT_EQ(c.askedStore, r.asked) << r.entered;
    EXPECT_EQ(CountingStore::asks, r.asked ? 1 : 0);
    EXPECT_EQ(c.box.text, r.text) << r.entered;
  }
  EXPECT_FALSE(CheckAdminPassword("secret", nullptr).accepted);
  PasswordBackoff b;
  std::vector<long long> rests;
  for (int i = 0; i < 10; ++i) {
    b.Refused();
    rests.push_back(b.Rest().count());
  }
  EXPECT_EQ(rests, (std::vector<long long>{0, 0, 1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000}));
}

TEST(SaveFolder, TextsAreNormalisedAndCheckedInOrder) {
  struct Norm {
    const char* in;
    const char* out;
  };
  for (const Norm& n : {Norm{" save \\ 2024 ", "save\\2024"}, Norm{"save\\\\2024\\\\", "save\\2024"},
                        Norm{"\\save", "save"}, Norm{"  ", ""}, Norm{"a b\\c", "a b\\c"}, Norm{"\\\\\\", ""}})
    EXPECT_EQ(NormaliseFolderText(n.in), n.out) << n.in;
  EXPECT_EQ(SaveFolderExample("save\\2024"), "save\\2024\\2005\\12\\06\\_FILENAME_.avi");
  EXPECT_EQ(SaveFolderExample(""), "2005\\12\\06\\_FILENAME_.avi");
  struct Row {
    std::string text;
    int box;
    bool select;
    const char* folder;
  };
  const std::vector<Row> rows = {
      {"", 540, false, ""},
      {" \\ \\ ", 540, false, ""},  // empty once normalised
      {std::string(260, 'a'), 541, true, ""},
      {std::string(259, 'a'), -1, false, nullptr},
      {"a:b", 542, true, ""},
      {"a\tb", 542, true, ""},
      {"a\"b", 542, true, ""},
      {"a/b", 542, true, ""},
      {".hidden", 545, false, ""},
      {"save.", 545, false, ""},
      {" . ", 545, false, ""},
      {"save\\..\\x", 545, false, ""},
      {"save\\.", 545, false, ""},
      {"sa.ve\\2024", -1, false, "sa.ve\\2024"},
      {" rec \\\\ 2024 \\", -1, false, "rec\\2024"},
  };
  for (const Row& r : rows) {
    const FolderCheck c = CheckNewSaveFolder(r.text);
    EXPECT_EQ(c.box.text, r.box) << r.text;
    EXPECT_EQ(c.selectText, r.select) << r.text;
    if (r.box < 0) {
      EXPECT_EQ(c.folder, r.folder ? std::string(r.folder) : r.text) << r.text;
    }
  }
  EXPECT_NE(CheckNewSaveFolder("a|b").box.defaultText.find("/:*?\"<>|"), std::string::npos);
}

TEST(RemotePage, BaudRatesByTableAndSavedPortsThatNameNone) {
  struct Row {
    const char* typed;
    int index;
  };
  for (const Row& r : {Row{"4800", 0}, Row{"9600", 1}, Row{"14400", 2}, Row{"19200", 3}, Row{"38400", 4},
                       Row{"56000", 5}, Row{"57600", -1}, Row{"115200", -1}, Row{"0", -1}, Row{"", -1}, Row{"96OO", -1},
                       Row{"-9600", -1}, Row{"4799", -1}})
    EXPECT_EQ(BaudIndexOf(r.typed), r.index) << r.typed;
  // rate / 4800 - 1 would have given 7 and 10 for these, past the six rates.
  EXPECT_EQ(kBaudRates[static_cast<std::size_t>(BaudIndexOf("38400"))], 38400u);
  EXPECT_EQ(kBaudRates[static_cast<std::size_t>(BaudIndexOf("56000"))], 56000u);
  for (int saved = -1; saved <= 11; ++saved)
    EXPECT_EQ(SerialPortSelection(saved), saved >= 0 && saved <= 8 ? saved : -1) << saved;
}

TEST(CameraPanel, ResolutionChoicesByModel) {
  using D = ResolutionDecision;
  struct Row {
    int code, model;
    bool restricted;
    int state, width;
    D decision;
  };
  const std::vector<Row> rows = {
      {6, 9, false, 1, 352, D::Refuse},  {6, 12, false, 1, 352, D::Send},   {6, 13, false, 3, 352, D::Send},
      {5, 9, false, 1, 352, D::Send},    {5, 1, false, 1, 352, D::Refuse},  {4, 1, false, 1, 352, D::Send},
      {4, 12, false, 1, 720, D::Ignore}, {4, 12, true, 1, 352, D::Ignore},  {4, 12, false, 2, 352, D::Ignore},
      {4, 12, false, 0, 352, D::Ignore}, {7, 12, false, 1, 352, D::Ignore}, {-1, 12, false, 1, 352, D::Ignore},
      {5, 14, false, 1, 352, D::Send},   {6, 14, false, 1, 352, D::Refuse},
  };
  for (const Row& r : rows)
    EXPECT_EQ(DecideResolutionChoice(r.code, r.model, r.restricted, r.state, r.width), r.decision)
        << r.code << " model " << r.model;
  EXPECT_EQ(static_cast<int>(kResolutionItems.size()), kResolutionChoices);
}

TEST(CameraPanel, SliderSpeedsBecomeTheButtonsMoves) {
  std::map<int, std::uint32_t> moves;
  for (int slider : {1080, 1081, 1082})
    for (const ButtonMove& m : SliderMoves(slider, 127)) moves[m.id] = m.value;
  EXPECT_EQ(moves[1044], 0x81u);  // pan left at 127: -127
  EXPECT_EQ(moves[1045], 0x7Fu);
  EXPECT_EQ(moves[1043], 0x7F00u);
  EXPECT_EQ(moves[1046], 0x8100u);
  EXPECT_EQ(moves[1041], 0x7F0000u);
  EXPECT_EQ(moves[1042], 0x810000u);
  EXPECT_EQ(moves[1049], 127u);
  EXPECT_EQ(moves[1051], 0xFFFFFF81u);  // focus: one signed value
  EXPECT_TRUE(SliderMoves(1083, 10).empty());
}

class FakeCell : public LiveCell {
 public:
  int state = 1, width = 352, height = 240, bitrate = 128, bitratePuts = 0;
  CCamInfo* cam = nullptr;
  int ViewNumber() const override { return 0; }
  int State() const override { return state; }
  CCamInfo* Camera() const override { return cam; }
  int ChannelProperty() const override { return 1; }
  bool SuddenSave() const override { return false; }
  void SetSuddenSave(bool) override {}
  void SetEnableDIOEvent(bool) override {}
  void SetEnableMotionEvent(bool) override {}
  void SetDIOEventPostRecSec(int) override {}
  void SetMotionEventPostRecSec(int) override {}
  void SelectChannel(int) override {}
  bool PreviewCapture(const std::string&) override { return true; }
  bool Capture(const std::string&) override { return true; }
  bool Preview() override { return true; }
  bool Stop() override { return true; }
  void SetListenAudioVolume(int) override {}
  void SetCamera(CCamInfo* c) override { cam = c; }
  int ReconnectReason() const override { return 0; }
  void SetReconnectReason(int) override {}
  void ArmReconnectTimer(bool) override {}
  bool PutAddress(const std::string&, int, const std::string&) override { return true; }
  bool PutAccount(const std::string&, const std::string&) override { return true; }
  void SetEnableInternalCodec(bool) override {}
  void SetEnableSaveIDX(bool) override {}
  void SetEnableAudio(bool) override {}
  void SetCaptionData(int) override {}
  int GetMPEG4BitRate() override { return bitrate; }
  void SetMPEG4BitRate(int v) override { bitrate = v, ++bitratePuts; }
  int FrameWidth() override { return width; }
  int FrameHeight() override { return height; }
  bool IsShown() const override { return true; }
};

class FakeHost : public DialogHost {
 public:
  ManagerSettings settings;
  FakeCell cells[2];
  int focused = 0;
  std::vector<std::string> log;
  std::vector<std::pair<int, std::function<void()>>> later;
  int waitCode = 1;
  struct NoPort : SerialBridge {
    bool IsOpen() const override { return false; }
    int Open(const SerialPortSettings&) override { return 0; }
    int StartReadThread() override { return 0; }
    void Close() override {}
  } port;

  ManagerSettings& Settings() override { return settings; }
  bool SaveSettings() override { return true; }
  std::string ProgramFolder() const override { return "."; }
  bool AudioPresent() const override { return true; }
  LiveCell* ViewCell(int view) override { return view >= 0 && view < 2 ? &cells[view] : nullptr; }
  int FocusedView() const override { return focused; }
  bool PutCamCtlEx(int view, int channel, int control, int value, int size) override {
    char line[64];
    std::snprintf(line, sizeof line, "ctl view=%d ch=%d 0x%04x %d %d", view, channel, control, value, size);
    log.push_back(line);
    return true;
  }
  bool PutFrameResolution(int view, int h, int w) override {
    log.push_back("res view=" + std::to_string(view) + " " + std::to_string(w) + "x" + std::to_string(h));
    return true;
  }
  void ShowBitrate(int, int) override {}
  void ShowResolution(int view, int w, int h) override {
    log.push_back("show view=" + std::to_string(view) + " " + std::to_string(w) + "x" + std::to_string(h));
  }
  int StopSpaceMgr(bool) override { return 1; }
  void StartSpaceMgr() override {}
  bool ChangeSaveFolder(const std::string&, std::string*) override { return true; }
  SerialBridge& SerialPort() override { return port; }
  SerialChoice& SerialOptions() override { return serial; }
  SerialChoice serial;
  void ToggleTalkChannel(int) override {}
  int RunPleaseWait() override {
    log.push_back("wait");
    return waitCode;
  }
  void After(int ms, std::function<void()> fn) override { later.emplace_back(ms, std::move(fn)); }
  int ShowBox(const std::string& text, const std::string&, unsigned) override {
    log.push_back("box " + text);
    return 1;
  }
  const SecureFunctions& Secure() const override { return secure; }
  const DiscoveryFunctions& Discovery() const override { return discovery; }
  SecureFunctions secure;
  DiscoveryFunctions discovery;
};

TEST(CameraPanelCommands, TheClickTimeViewGetsTheCommandsModelFivesAfterItsTimer) {
  FakeHost host;
  CCamInfo cam5;
  cam5.m_modelNumber = 5;
  host.cells[1].cam = &cam5;
  host.focused = 1;
  CameraPanelCommands commands(host);
  EXPECT_EQ(commands.Apply(1097, 2, 0, 0), 2);
  EXPECT_EQ(host.log, (std::vector<std::string>{"ctl view=1 ch=1 0x4004 0 0"}));
  ASSERT_EQ(host.later.size(), 1u);
  EXPECT_EQ(host.later[0].first, 400);
  host.focused = 0;  // the selection moved meanwhile: the command still goes to the clicked view
  host.later[0].second();
  EXPECT_EQ(host.log.back(), "ctl view=1 ch=1 0x1021 3 1");
  host.log.clear();
  host.cells[0].state = 0;
  EXPECT_EQ(commands.Apply(1097, 2, 0, 0), 0);  // idle
  host.focused = -1;
  EXPECT_EQ(commands.Apply(1097, 2, 0, 0), 0);
  EXPECT_FALSE(commands.BitrateChoice(1500));
  EXPECT_TRUE(host.log.empty());
}

TEST(CameraPanelCommands, ApplyButtonsByStateAndModel) {
  struct Row {
    int button, state, model;
    std::vector<std::string> now, later;  // sent at the click, after the pause
  };
  const std::vector<Row> rows = {
      {1097, 1, 1, {"ctl view=0 ch=1 0x1021 3 1"}, {}},
      {1098, 3, 2, {"ctl view=0 ch=1 0x1031 5 1"}, {}},
      {1099, 1, 3, {"ctl view=0 ch=1 0x1061 2 1"}, {}},
      {1102, 1, 1, {"ctl view=0 ch=1 0x1020 3 1"}, {}},
      {1097, 1, 5, {"ctl view=0 ch=1 0x4004 0 0"}, {"ctl view=0 ch=1 0x1021 3 1"}},
      {1099, 3, 5, {"ctl view=0 ch=1 0x4004 0 0"}, {"ctl view=0 ch=1 0x1061 2 1"}},
      {1102, 1, 5, {"ctl view=0 ch=1 0x1020 3 1"}, {}},  // without the model-5 step
      {1097, 0, 1, {}, {}},                              // idle
      {1097, 2, 1, {}, {}},                              // recording in the background only
  };
  for (const Row& r : rows) {
    FakeHost host;
    CCamInfo cam;
    cam.m_modelNumber = r.model;
    host.cells[0].cam = &cam;
    host.cells[0].state = r.state;
    CameraPanelCommands(host).Apply(r.button, 2, 4, 1);
    EXPECT_EQ(host.log, r.now) << r.button << " state " << r.state << " model " << r.model;
    std::vector<std::string> later;
    for (auto& [ms, fn] : host.later) {
      EXPECT_EQ(ms, 400);
      host.log.clear();
      fn();
      later.insert(later.end(), host.log.begin(), host.log.end());
    }
    EXPECT_EQ(later, r.later) << r.button << " model " << r.model;
  }
}

TEST(CameraPanelCommands, ChoicesOfBitRateAndResolution) {
  FakeHost host;
  CCamInfo cam;
  cam.m_modelNumber = 9;
  host.cells[0].cam = &cam;
  CameraPanelCommands commands(host);
  EXPECT_TRUE(commands.BitrateChoice(1500));
  EXPECT_EQ(host.cells[0].bitrate, 1500);
  host.cells[0].state = 2;
  EXPECT_FALSE(commands.BitrateChoice(64));
  host.cells[0].state = 1;
  EXPECT_EQ(commands.ResolutionChoice(6), 0);  // 1080P on model 9: refused, nothing sent
  EXPECT_EQ(host.log, (std::vector<std::string>{"box Resolution is not supported.", "show view=0 352x240"}));
  host.log.clear();
  cam.m_modelNumber = 12;
  host.waitCode = 2;
  EXPECT_EQ(commands.ResolutionChoice(4), 2);  // D1: sent, then the wait box
  EXPECT_EQ(host.log, (std::vector<std::string>{"res view=0 720x480", "wait"}));
}

TEST(ChannelPopup, SwitchingChannelsSendsAllOffFirstAndTheLabelFollows) {
  ChannelSelectModel m;
  auto a = m.Click(1152, true);  // channel 3
  EXPECT_EQ(a.uncheck, 0);
  ASSERT_EQ(a.notices.size(), 1u);
  EXPECT_EQ(m.Label(), 3);
  auto b = m.Click(1154, true);  // channel 5
  EXPECT_EQ(b.uncheck, 1152);
  ASSERT_EQ(b.notices.size(), 2u);
  EXPECT_EQ(b.notices[0].id, kAllOffButton);
  EXPECT_EQ(b.notices[0].state, 0);
  EXPECT_EQ(b.notices[1].id, 1154);
  EXPECT_EQ(b.notices[1].state, 1);
  EXPECT_EQ(m.Label(), 5);
  auto c = m.Click(1154, false);  // unchecking the checked one
  EXPECT_EQ(c.uncheck, 0);
  EXPECT_EQ(m.Label(), 0);
  m.SetQuiet(true);
  EXPECT_TRUE(m.AllOff(true).empty());
  const auto off = m.AllOff(true);
  ASSERT_EQ(off.size(), 1u);
  EXPECT_EQ(off[0].state, 1);
}

TEST(TalkChannelCells, OneCellPerScreenOfTheDivisionInsideTheGroup) {
  const std::map<int, std::size_t> counts = {{1, 1}, {2, 4}, {3, 7}, {4, 9}, {5, 10}, {6, 13}, {7, 16}};
  for (auto [division, count] : counts) {
    const auto cells = TalkChannelCells(division);
    EXPECT_EQ(cells.size(), count) << division;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const CellBox& c = cells[i];
      EXPECT_GE(c.x, 10);
      EXPECT_LE(c.x + c.w, 182);
      EXPECT_GE(c.y, 40);
      EXPECT_LE(c.y + c.h, 175);
      for (std::size_t j = 0; j < i; ++j) {  // no two overlap
        const CellBox& o = cells[j];
        EXPECT_TRUE(c.x >= o.x + o.w || o.x >= c.x + c.w || c.y >= o.y + o.h || o.y >= c.y + c.h)
            << division << ": " << i << " and " << j;
      }
    }
  }
  EXPECT_TRUE(TalkChannelCells(0).empty());
  EXPECT_TRUE(TalkChannelCells(8).empty());
}

}  // namespace
}  // namespace mgr
