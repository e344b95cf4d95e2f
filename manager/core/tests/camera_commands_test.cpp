// The camera-control scripts by model, the panel's texts and resolution rules, the web link and
// the pop-up menus' entries.
#include <gtest/gtest.h>

#include "manager/core/cam_info.h"
#include "manager/core/camera_moves.h"
#include "manager/core/camera_panel_texts.h"
#include "manager/core/menu_model.h"
#include "manager/core/recording_cell.h"

namespace mgr {
namespace {

std::string Describe(const CamCtlScript& s) {
  std::string out;
  for (const CamCtlCall& c : s) {
    if (!out.empty()) out += ' ';
    if (c.pauseMs) out += "+" + std::to_string(c.pauseMs) + " ";
    char text[80];
    switch (c.kind) {
      case CamCtlCall::Numeric: std::snprintf(text, sizeof text, "%04X=%X/%d", c.id, c.value, c.size); break;
      case CamCtlCall::Hex: std::snprintf(text, sizeof text, "%04X:%s/%d", c.id, c.hex.c_str(), c.size); break;
      case CamCtlCall::PtzPad: std::snprintf(text, sizeof text, "pad"); break;
    }
    out += text;
  }
  return out;
}

constexpr std::uint32_t kMove = 0x00FF0A05;  // pan 5, tilt 10, zoom -1

TEST(PanelButtons, PressAndReleaseByModel) {
  struct Case {
    int id, model;
    bool press;
    const char* want;
  };
  const Case cases[] = {
      {1041, 0, true, "2002=FF0A05/3"},
      {1041, 0, false, "2002=0/3"},
      {1041, 1, true, "7001:FF010020000021/7"},
      {1042, 3, true, "7001:FF010040000041/7"},
      {1042, 3, false, "7001:FF010000000001/7"},
      {1041, 2, true, ""},
      {1041, 2, false, ""},  // the zoom menu instead
      {1041, 4, false, ""},
      {1044, 7, true, "2002=FF0A05/3"},
      {1045, 14, false, "2002=0/3"},
      {1046, 2, true, ""},
      {1043, 4, false, ""},
      {1049, 5, true, "2001=FF0A05/1"},
      {1051, 5, false, "2001=0/1"},
      {1051, 2, true, ""},
      {1048, 5, false, "4004=0/0 +400 4003=0/0"},
      {1048, 6, false, "4003=0/0"},
      {1048, 5, true, ""},
      {1055, 9, false, "4004=0/0"},
      {1533, 0, true, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(PanelButtonScript(c.id, c.model, c.press, kMove)), c.want)
        << c.id << " model " << c.model << (c.press ? " press" : " release");
  }
  bool menu = false;
  PanelButtonScript(1042, 2, false, 0, &menu);
  EXPECT_TRUE(menu);
  PanelButtonScript(1042, 2, true, 0, &menu);
  EXPECT_FALSE(menu);
  PanelButtonScript(1042, 4, false, 0, &menu);
  EXPECT_FALSE(menu);
}

TEST(PanelButtons, MenuCommandsZoomAndApply) {
  EXPECT_EQ(Describe(MenuCommandScript(32773)), "1016=1/1");
  EXPECT_EQ(Describe(MenuCommandScript(32774)), "1017=1/1");
  EXPECT_EQ(Describe(MenuCommandScript(32785)), "1014=1/1");
  EXPECT_EQ(Describe(MenuCommandScript(32786)), "1015=1/1");
  EXPECT_EQ(Describe(MenuCommandScript(32789)), "4001=1/1");
  EXPECT_EQ(Describe(MenuCommandScript(32790)), "4002=1/1");
  EXPECT_EQ(Describe(MenuCommandScript(32791)), "4001=2/1");
  EXPECT_EQ(Describe(MenuCommandScript(32792)), "4002=2/1");
  EXPECT_EQ(Describe(MenuCommandScript(32793)), "1021=1/1");
  EXPECT_EQ(Describe(MenuCommandScript(32796)), "1021=4/1");
  EXPECT_TRUE(MenuCommandScript(32775).empty());
  const char* zoom[] = {"A014020000AF", "A014021400AF", "A014021E00AF", "A014022800AF",
                        "A014023200AF", "A014023C00AF", "A014024600AF", "A014025000AF"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Describe(ZoomCommandScript(32801 + i)), std::string("7001:") + zoom[i] + "/6");
  EXPECT_TRUE(ZoomCommandScript(32809).empty());
  EXPECT_EQ(Describe(ApplyButtonScript(1097, 5, 0)), "4004=0/0 +400 1021=1/1");
  EXPECT_EQ(Describe(ApplyButtonScript(1098, 1, 7)), "1031=8/1");
  EXPECT_EQ(Describe(ApplyButtonScript(1099, 5, 3)), "4004=0/0 +400 1061=4/1");
  EXPECT_EQ(Describe(ApplyButtonScript(1102, 5, 254)), "1020=FF/1");  // never the model-5 step
  EXPECT_EQ(ApplyButtonCombo(1097), 1094);
  EXPECT_EQ(ApplyButtonCombo(1098), 1095);
  EXPECT_EQ(ApplyButtonCombo(1099), 1096);
  EXPECT_EQ(ApplyButtonCombo(1102), 1094);
}

TEST(PtzMoves, FourDialects) {
  struct Case {
    int id, model;
    bool release;
    const char* want;
  };
  const Case cases[] = {
      // Model 2 and 4: box texts on release only, 0x7001 / 0x7000.
      {6112, 2, false, ""},
      {6112, 2, true, "7001:A0A0020000AF/6"},
      {6113, 2, true, "7001:A0A0040000AF/6"},
      {6114, 4, true, "7000:A0A0050000AF/6"},
      {6115, 4, true, "7000:A0A0030000AF/6"},
      {6116, 2, true, "7001:A0A0010000AF/6"},
      {1100, 2, true, "7001:A000000000AF/6 +400 7001:A0A0010000AF/6 pad 7001:A001000000AF/6"},
      {1100, 4, true, "7000:A000000000AF/6 +400 7000:A0A0010000AF/6 pad 7000:A001000000AF/6"},
      // Models 5 and 6: numeric on press and release.
      {6112, 5, false, "2002=FF0A05/3"},
      {6115, 6, true, "2002=0/3"},
      {6116, 5, false, "2001=FF0A05/1"},
      {6116, 6, true, "2001=0/1"},
      {1100, 5, true, "4004=0/0 +400 1020=5F/1 pad"},
      {1100, 6, true, "1020=5F/1 pad"},
      {1100, 5, false, ""},
      // Models 1 and 3: Pelco-D on release, stopped 400 ms later.
      {6112, 1, false, ""},
      {6112, 1, true, "7001:FF010008000009/7 +400 7001:FF010000000001/7"},
      {6113, 3, true, "7001:FF010004000005/7 +400 7001:FF010000000001/7"},
      {6114, 1, true, "7001:FF010002000003/7 +400 7001:FF010000000001/7"},
      {6115, 3, true, "7001:FF010010000011/7 +400 7001:FF010000000001/7"},
      {6116, 1, true, "7001:FF010003005F63/7 +400 7001:FF010000000001/7"},
      {1100, 3, true, "7001:FF010003005F63/7 +400 7001:FF010000000001/7 pad"},
      // Other models do nothing.
      {6112, 0, true, ""},
      {6112, 7, false, ""},
      {6113, 14, true, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Describe(PtzMoveScript(c.id, c.model, c.release, kMove)), c.want)
        << c.id << " model " << c.model << (c.release ? " release" : " press");
  EXPECT_EQ(PelcoFrame(0, 0x08, 0, 0), "FF010008000009");
  EXPECT_EQ(PelcoFrame(0xFF, 0xFF, 0xFF, 0xFF), "FF01FFFFFFFFFD");  // the sum wraps at 256
}

TEST(PanelTexts, BitrateAndResolution) {
  EXPECT_EQ(BitrateText(0), "VBR");
  EXPECT_EQ(BitrateText(999), "999K");
  EXPECT_EQ(BitrateText(1000), "1.0M");
  EXPECT_EQ(BitrateText(1500), "1.5M");
  EXPECT_EQ(BitrateText(-1), "-1K");
  EXPECT_EQ(ResolutionText(352, 288), "CIF");
  EXPECT_EQ(ResolutionText(704, 576), "4CIF");
  EXPECT_EQ(ResolutionText(720, 480), "D1");
  EXPECT_EQ(ResolutionText(1920, 1080), "1080P");
  EXPECT_EQ(ResolutionText(1920, 1088), "");
  for (int model = 0; model <= 14; ++model) {
    for (int choice = 0; choice < 7; ++choice) {
      const int top = model == 12 || model == 13 ? 6 : (model >= 9 && model <= 11) || model == 14 ? 5 : 4;
      EXPECT_EQ(ResolutionSupported(model, choice), choice <= top) << model << " " << choice;
    }
    EXPECT_FALSE(ResolutionSupported(model, 7));
    EXPECT_FALSE(ResolutionSupported(model, -1));
  }
  EXPECT_EQ(ResolutionOfChoice(4).width, 720);
  EXPECT_EQ(ResolutionOfChoice(6).height, 1080);
  EXPECT_EQ(ResolutionText(ResolutionOfChoice(1).width, ResolutionOfChoice(1).height), "CIF");
}

TEST(PanelTexts, WebLinkTakesOnlyHostNamesAndLiterals) {
  EXPECT_EQ(WebLinkUrl("192.168.0.10"), "http://192.168.0.10/");
  EXPECT_EQ(WebLinkUrl("camera-3.example.net"), "http://camera-3.example.net/");
  EXPECT_EQ(WebLinkUrl("fe80::1"), "http://[fe80::1]/");
  EXPECT_EQ(WebLinkUrl("2001:db8:0:0:0:0:2:1"), "http://[2001:db8:0:0:0:0:2:1]/");
  EXPECT_EQ(WebLinkUrl("::ffff:10.0.0.1"), "http://[::ffff:10.0.0.1]/");
  EXPECT_EQ(WebLinkUrl("::"), "http://[::]/");
  for (const char* bad :
       {"", "a b", "host/path", "evil.com/../x", "-lead.example", "x..y", "javascript:alert(1)", "1:2:3:4:5:6:7:8:9",
        "1::2::3", "fe80::1%eth0", "[::1]", "user@host", "h\tx", "a;b", "12345::"})
    EXPECT_EQ(WebLinkUrl(bad), "") << bad;
}

TEST(PanelTexts, ServerTipAndModelNames) {
  CCamInfo cam;
  cam.SetAddress("10.1.2.3");
  cam.SetPort(1852);
  cam.SetChannel(4);
  cam.SetID("root");
  cam.m_enableAudio = 1;
  cam.m_modelNumber = 3;
  EXPECT_EQ(ServerInfoText(cam), std::string("Type : ") + DeviceModelName(3) +
                                     "\nIP : 10.1.2.3\nPort : 1852\nChannel : 4\nAccount : root\nAudio : enabled");
  EXPECT_STREQ(DeviceModelName(99), DeviceModelName(14));
  EXPECT_STREQ(DeviceModelName(-1), DeviceModelName(14));
}

TEST(PanelTexts, TalkChannelInfoNamesTheFirstCameraOnTheView) {
  std::array<std::unique_ptr<CCamInfo>, kMaxCameras> cams;
  auto add = [&](int slot, const char* alias, int view0, int view1, int mic) {
    cams[slot] = std::make_unique<CCamInfo>();
    cams[slot]->SetAlias(alias);
    cams[slot]->SetAddress("10.0.0.1");
    cams[slot]->SetPort(1852 + slot);
    cams[slot]->m_viewIndex[0] = view0;
    cams[slot]->m_viewIndex[1] = view1;
    cams[slot]->m_enableMic = mic;
  };
  add(0, "gate", -1, 3, 1);  // view 3 shows its second channel only: not this camera's cell
  add(2, "yard", 3, -1, 0);
  add(4, "hall", 3, -1, 1);  // a later camera on the same view is not named
  EXPECT_EQ(TalkChannelInfoText(cams, 3), " Name : yard\r\n IP : 10.0.0.1\r\n Port : 1854\r\n Mic. : Disable");
  cams[2].reset();
  EXPECT_EQ(TalkChannelInfoText(cams, 3), " Name : hall\r\n IP : 10.0.0.1\r\n Port : 1856\r\n Mic. : Enable");
  EXPECT_EQ(TalkChannelInfoText(cams, 5), "Not Connected ...");
}

// The entries' ids in order (submenus flattened after their title).
std::string Ids(const MenuEntries& m) { return MenuItemsText(m); }

TEST(ScreenMenu, EveryState) {
  ScreenMenuState s;
  s.state = kCellIdle;
  EXPECT_EQ(Ids(BuildScreenMenu(s)),
            "title:QMX Manager|32780:Web link| Caption >[32769:Server|32770:Channel|32771:Video Size|32772:Event]|-|"
            "32776:Close!g");
  s.state = kCellPreview;
  s.captions = {true, false, true, false};
  EXPECT_EQ(Ids(BuildScreenMenu(s)),
            "title:QMX Manager|32775:Start REC.|32782:Reserve REC.|32777:Stop REC.!g|-|32780:Web link| Caption >"
            "[32769:Server!c|32770:Channel|32771:Video Size!c|32772:Event]|-|32776:Close");
  s.captions = {};
  s.reserved = true;
  EXPECT_EQ(Ids(BuildScreenMenu(s)),
            "title:QMX Manager|32799:Show && Modify Recording Options|32777:Stop REC.|-|32780:Web link| Caption >"
            "[32769:Server|32770:Channel|32771:Video Size|32772:Event]|-|32776:Close");
  s.state = kCellPreviewCapture;
  s.reserved = false;
  const MenuEntries rec = BuildScreenMenu(s);
  ASSERT_NE(FindMenuEntry(rec, 32799), nullptr);
  EXPECT_EQ(FindMenuEntry(rec, 32799)->text, "Show Recording Options");
  EXPECT_FALSE(FindMenuEntry(rec, 32777)->grey);
  EXPECT_EQ(FindMenuEntry(rec, 32775), nullptr);
  s.reserved = true;
  EXPECT_EQ(FindMenuEntry(BuildScreenMenu(s), 32799)->text, "Show && Modify Recording Options");

  // Quick take only with the audio console and a previewing view.
  s = {};
  s.state = kCellPreview;
  s.audioConsole = true;
  EXPECT_NE(FindMenuEntry(BuildScreenMenu(s), 32797), nullptr);
  s.state = kCellPreviewCapture;
  EXPECT_EQ(FindMenuEntry(BuildScreenMenu(s), 32797), nullptr);

  // Full screen: normal screen, the lock and the audio switches.
  s = {};
  s.state = kCellPreview;
  s.fullScreen = true;
  s.locked = true;
  s.microphoneOn = true;
  s.speakerMuted = false;
  EXPECT_EQ(Ids(BuildScreenMenu(s)),
            "title:QMX Manager|32779:Normal Screen|32768:Unlock Full Screen|-|Audio Info.>[32784:MIC. Off|"
            "32798:SPK. Off]|-|32775:Start REC.|32782:Reserve REC.|32777:Stop REC.!g|-|32780:Web link| Caption >"
            "[32769:Server|32770:Channel|32771:Video Size|32772:Event]|-|32776:Close");
  s.locked = false;
  s.microphoneOn = false;
  s.speakerMuted = true;
  const MenuEntries full = BuildScreenMenu(s);
  EXPECT_EQ(FindMenuEntry(full, kCmdLockFullScreen)->text, "Lock Full Screen");
  EXPECT_EQ(FindMenuEntry(full, kCmdMicrophone)->text, "MIC. On");
  EXPECT_EQ(FindMenuEntry(full, kCmdSpeaker)->text, "SPK. On");
  EXPECT_EQ(Ids(BuildFullScreenLockMenu(true)), "32768:Unlock Full Screen");

  // External devices: AUX names, light and camera menus, presets.
  s = {};
  s.state = kCellPreview;
  s.externalDevice = true;
  s.aux1 = "Gate";
  s.lightMenu = true;
  s.lightName = "Lamp";
  const MenuEntries ext = BuildScreenMenu(s);
  EXPECT_EQ(MenuItemsText({ext[1]}),
            "Ext. Control>[32789:Gate On|32790:Gate Off|32791:AUX2 On|32792:AUX2 Off|-|32785:Lamp On|32786:Lamp Off|-|"
            "Preset>[32793:Num 1|32794:Num 2|32795:Num 3|32796:Num 4]]");
  EXPECT_EQ(ext[2].kind, MenuSpec::Separator);
  s.camMenu = true;
  s.camName = "IR";
  EXPECT_EQ(FindMenuEntry(BuildScreenMenu(s), 32774)->text, "IR Off");
}

TEST(TreeMenus, ByChannelState) {
  EXPECT_EQ(Ids(BuildTreeGeneralMenu()), "32800:Manager Sys. Setting");
  EXPECT_EQ(Ids(BuildTreeServerMenu({false, true, false, false})),
            "title:Manager|32778:Delete Server Info.|-|32781:Modify Server Info.|-| Caption >[32769:Server|"
            "32770:Channel!c|32771:Video Size|32772:Event]");
  EXPECT_EQ(Ids(BuildTreeChannelMenu(kCellPreview, false)),
            "32775:Start REC.|32782:Reserve REC.|32777:Stop REC.!g|-|32776:Close");
  EXPECT_EQ(Ids(BuildTreeChannelMenu(-1, false)), Ids(BuildTreeChannelMenu(kCellPreview, false)));
  EXPECT_EQ(Ids(BuildTreeChannelMenu(kCellCapture, false)),
            "32799:Show Recording Options|32777:Stop REC.|-|32776:Close");
  EXPECT_EQ(Ids(BuildTreeChannelMenu(kCellPreviewCapture, false)), Ids(BuildTreeChannelMenu(kCellCapture, false)));
  EXPECT_EQ(Ids(BuildTreeChannelMenu(kCellIdle, true)),
            "32799:Show && Modify Recording Options|32777:Stop REC.|-|32776:Close");
  EXPECT_TRUE(BuildTreeChannelMenu(kCellIdle, false).empty());  // a cell waiting for its reconnect
}

}  // namespace
}  // namespace mgr
