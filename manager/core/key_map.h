#pragma once
// The application's keyboard filter: keys that press the camera panel's buttons, the
// snapshot key and the swallowed Enter, active only while no counted dialog is open.
#include <set>

namespace mgr {

// Virtual keys the filter knows (the Windows numbers).
inline constexpr unsigned kVkReturn = 0x0D, kVkEscape = 0x1B, kVkPrior = 0x21, kVkNext = 0x22, kVkEnd = 0x23,
                          kVkHome = 0x24, kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28, kVkF2 = 0x71;

enum class KeyAction {
  Pass,        // normal handling
  Swallow,     // consumed, nothing done
  ButtonDown,  // left-button press on the control
  ButtonUp,    // left-button release on the control
  Snapshot,    // WM_CTRL_CLICKED 1073 to the main window
};

struct KeyDecision {
  KeyAction action = KeyAction::Pass;
  int controlId = 0;
};

// The control a key presses (1041..1051), 0 for none.
int PanelButtonOfKey(unsigned vk);

class KeyMap {
 public:
  // down: key-down (repeat: the key was already down) or key-up. A held key presses its
  // button once: its repeats are swallowed, and its one key-up releases it. F2 takes one
  // snapshot, at its key-up.
  KeyDecision OnKey(bool down, unsigned vk, bool repeat, int openDialogs, bool mainWindow);

 private:
  std::set<unsigned> held_;
};

// The main window's own filter: Escape, both ways, is always consumed; true = the
// Escape key-down of full screen asks for the normal screen.
bool EscapeLeavesFullScreen(bool down, unsigned vk, bool fullScreen);

}  // namespace mgr
