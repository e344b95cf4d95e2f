#pragma once
// The entries of the manager's pop-up menus as data: the screen menu of a view and the device
// tree's menus, decided from the state they show. The windows turn them into owner-drawn menus;
// the scripted driver prints them.
#include <array>
#include <string>
#include <vector>

namespace mgr {

struct MenuSpec {
  enum Kind { Item, Separator, Title, Submenu };
  Kind kind = Item;
  int id = 0;
  std::string text;
  int icon = 0;  // bitmap resource, 0 none
  bool grey = false;
  bool checked = false;
  std::vector<MenuSpec> items;  // a submenu's entries
};
using MenuEntries = std::vector<MenuSpec>;

// Commands of the menus besides the recording and caption ones.
constexpr int kCmdLockFullScreen = 0x8000;
constexpr int kCmdWebLink = 32780;
constexpr int kCmdMicrophone = 32784;
constexpr int kCmdSpeaker = 32798;
constexpr int kCmdDeleteServer = 32778;
constexpr int kCmdModifyServer = 32781;
constexpr int kCmdSystemSettings = 32800;

// The four caption switches: server, channel, video size, event (commands 32769..32772).
using CaptionSwitches = std::array<bool, 4>;

struct ScreenMenuState {
  int state = 0;  // the view's state (low byte)
  bool reserved = false;
  bool fullScreen = false;
  bool locked = false;
  bool audioConsole = false;    // "EnableAudioConsole"
  bool externalDevice = false;  // "EnableExternalDevicel"
  std::string aux1 = "AUX1", aux2 = "AUX2";
  bool lightMenu = false;
  std::string lightName = "LIGHT";
  bool camMenu = false;
  std::string camName = "CAM";
  bool microphoneOn = false;
  bool speakerMuted = true;
  CaptionSwitches captions{};
};

// The screen menu of a playing view (and of any view in full-screen mode).
MenuEntries BuildScreenMenu(const ScreenMenuState& s);
// The one-entry menu of an idle screen in full-screen mode: the lock switch.
MenuEntries BuildFullScreenLockMenu(bool locked);

// The device tree's menus.
MenuEntries BuildTreeGeneralMenu();
MenuEntries BuildTreeServerMenu(const CaptionSwitches& captions);
// A channel's menu by its cell's state (2 or 3 recording, 1 preview) and reservation; state -1
// is a channel without a cell, which gets the preview form (its "Start REC." takes a hidden
// recorder). Empty for any other state.
MenuEntries BuildTreeChannelMenu(int state, bool reserved);

// The entries as one line: "id:text" joined by "|", "-" a separator, "!g" greyed, "!c" checked,
// a submenu as "text>[...]".
std::string MenuItemsText(const MenuEntries& entries);

// The first entry with the id anywhere in the menu, or null.
const MenuSpec* FindMenuEntry(const MenuEntries& entries, int id);

}  // namespace mgr
