#include "manager/core/menu_model.h"

#include <cstdio>

#include "manager/core/language_table.h"
#include "manager/core/recording_control.h"

namespace mgr {
namespace {

MenuSpec Entry(int id, std::string text, int icon = 0, bool grey = false, bool checked = false) {
  MenuSpec m;
  m.id = id;
  m.text = std::move(text);
  m.icon = icon;
  m.grey = grey;
  m.checked = checked;
  return m;
}

MenuSpec Separator() {
  MenuSpec m;
  m.kind = MenuSpec::Separator;
  return m;
}

MenuSpec Title(std::string text) {
  MenuSpec m;
  m.kind = MenuSpec::Title;
  m.text = std::move(text);
  return m;
}

MenuSpec Submenu(std::string text, int icon, MenuEntries items) {
  MenuSpec m;
  m.kind = MenuSpec::Submenu;
  m.text = std::move(text);
  m.icon = icon;
  m.items = std::move(items);
  return m;
}

MenuSpec CaptionSubmenu(const CaptionSwitches& c) {
  return Submenu(GetLangText(54, " Caption "), 143,
                 {Entry(32769, GetLangText(55, "Server"), 0, false, c[0]),
                  Entry(32770, GetLangText(56, "Channel"), 0, false, c[1]),
                  Entry(32771, GetLangText(57, "Video Size"), 0, false, c[2]),
                  Entry(32772, GetLangText(58, "Event"), 0, false, c[3])});
}

std::string OnOff(const std::string& name, bool on) {
  return name + " " + (on ? GetLangText(536, "On") : GetLangText(537, "Off"));
}

MenuSpec ExtControlSubmenu(const ScreenMenuState& s) {
  MenuEntries items = {Entry(32789, OnOff(s.aux1, true)), Entry(32790, OnOff(s.aux1, false)),
                       Entry(32791, OnOff(s.aux2, true)), Entry(32792, OnOff(s.aux2, false)), Separator()};
  if (s.lightMenu) {
    items.push_back(Entry(32785, OnOff(s.lightName, true)));
    items.push_back(Entry(32786, OnOff(s.lightName, false)));
    items.push_back(Separator());
  }
  if (s.camMenu) {
    items.push_back(Entry(32773, OnOff(s.camName, true)));
    items.push_back(Entry(32774, OnOff(s.camName, false)));
    items.push_back(Separator());
  }
  MenuEntries presets;
  for (int n = 1; n <= 4; ++n) {
    char text[300];
    std::snprintf(text, sizeof text, GetLangText(539, "Num %d"), n);
    presets.push_back(Entry(32792 + n, text));
  }
  items.push_back(Submenu(GetLangText(538, "Preset"), 0, std::move(presets)));
  return Submenu(GetLangText(147, "Ext. Control"), 203, std::move(items));
}

void Append(std::string& out, const MenuEntries& entries) {
  bool first = true;
  for (const MenuSpec& m : entries) {
    if (!first) out += '|';
    first = false;
    switch (m.kind) {
      case MenuSpec::Separator: out += '-'; break;
      case MenuSpec::Title: out += "title:" + m.text; break;
      case MenuSpec::Submenu:
        out += m.text + ">[";
        Append(out, m.items);
        out += ']';
        break;
      case MenuSpec::Item:
        out += std::to_string(m.id) + ":" + m.text;
        if (m.grey) out += "!g";
        if (m.checked) out += "!c";
        break;
    }
  }
}

}  // namespace

MenuEntries BuildScreenMenu(const ScreenMenuState& s) {
  MenuEntries m = {Title("QMX Manager")};
  if (s.fullScreen) {
    m.push_back(Entry(32779, GetLangText(61, "Normal Screen"), 152));
    m.push_back(Entry(kCmdLockFullScreen,
                      s.locked ? GetLangText(134, "Unlock Full Screen") : GetLangText(133, "Lock Full Screen"), 202));
    m.push_back(Separator());
  }
  if (s.audioConsole && s.state == kCellPreview) m.push_back(Entry(kCmdQuickTake, GetLangText(144, "Quick REC."), 208));
  bool extra = false;
  if (s.externalDevice) {
    m.push_back(ExtControlSubmenu(s));
    extra = true;
  }
  if (s.fullScreen) {
    m.push_back(
        Submenu("Audio Info.", 206,
                {s.microphoneOn ? Entry(kCmdMicrophone, "MIC. Off", 154) : Entry(kCmdMicrophone, "MIC. On", 145),
                 s.speakerMuted ? Entry(kCmdSpeaker, "SPK. On", 156) : Entry(kCmdSpeaker, "SPK. Off", 162)}));
    extra = true;
  }
  if (extra) m.push_back(Separator());
  if (s.state == kCellPreview || s.state == kCellPreviewCapture) {
    if (s.state == kCellPreview && s.reserved) {
      m.push_back(Entry(kCmdRecordingOptions, GetLangText(51, "Show && Modify Recording Options"), 204));
    } else if (s.state == kCellPreview) {
      m.push_back(Entry(kCmdStartRecording, GetLangText(48, "Start REC."), 149));
      m.push_back(Entry(kCmdReserveRecording, GetLangText(49, "Reserve REC."), 160));
    } else {
      m.push_back(Entry(
          kCmdRecordingOptions,
          s.reserved ? GetLangText(51, "Show && Modify Recording Options") : GetLangText(50, "Show Recording Options"),
          204));
    }
    m.push_back(Entry(kCmdStopRecording, GetLangText(52, "Stop REC."), 158, s.state == kCellPreview && !s.reserved));
    m.push_back(Separator());
  }
  m.push_back(Entry(kCmdWebLink, GetLangText(53, "Web link"), 147));
  m.push_back(CaptionSubmenu(s.captions));
  m.push_back(Separator());
  m.push_back(Entry(kCmdClose, GetLangText(59, "Close"), 161, s.state == kCellIdle));
  return m;
}

MenuEntries BuildFullScreenLockMenu(bool locked) {
  return {Entry(kCmdLockFullScreen,
                locked ? GetLangText(134, "Unlock Full Screen") : GetLangText(133, "Lock Full Screen"))};
}

MenuEntries BuildTreeGeneralMenu() { return {Entry(kCmdSystemSettings, GetLangText(60, "Manager Sys. Setting"), 201)}; }

MenuEntries BuildTreeServerMenu(const CaptionSwitches& captions) {
  return {Title("Manager"), Entry(kCmdDeleteServer, GetLangText(14, "Delete Server Info."), 210),
          Separator(),      Entry(kCmdModifyServer, GetLangText(15, "Modify Server Info."), 209),
          Separator(),      CaptionSubmenu(captions)};
}

MenuEntries BuildTreeChannelMenu(int state, bool reserved) {
  MenuEntries m;
  if (state == kCellCapture || state == kCellPreviewCapture || reserved) {
    m.push_back(Entry(
        kCmdRecordingOptions,
        reserved ? GetLangText(51, "Show && Modify Recording Options") : GetLangText(50, "Show Recording Options"),
        204));
    m.push_back(Entry(kCmdStopRecording, GetLangText(52, "Stop REC."), 158));
  } else if (state == kCellPreview || state < 0) {
    m.push_back(Entry(kCmdStartRecording, GetLangText(48, "Start REC."), 149));
    m.push_back(Entry(kCmdReserveRecording, GetLangText(49, "Reserve REC."), 160));
    m.push_back(Entry(kCmdStopRecording, GetLangText(52, "Stop REC."), 158, true));
  } else {
    return {};
  }
  m.push_back(Separator());
  m.push_back(Entry(kCmdClose, GetLangText(59, "Close"), 161));
  return m;
}

std::string MenuItemsText(const MenuEntries& entries) {
  std::string out;
  Append(out, entries);
  return out;
}

const MenuSpec* FindMenuEntry(const MenuEntries& entries, int id) {
  for (const MenuSpec& m : entries) {
    if (m.kind == MenuSpec::Item && m.id == id) return &m;
    if (m.kind == MenuSpec::Submenu)
      if (const MenuSpec* inner = FindMenuEntry(m.items, id)) return inner;
  }
  return nullptr;
}

}  // namespace mgr
