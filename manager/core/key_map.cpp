#include "manager/core/key_map.h"

namespace mgr {

int PanelButtonOfKey(unsigned vk) {
  switch (vk) {
    case kVkPrior: return 1049;  // focus
    case kVkNext: return 1051;
    case kVkHome: return 1041;  // zoom
    case kVkEnd: return 1042;
    case kVkLeft: return 1044;  // pan
    case kVkUp: return 1043;    // tilt
    case kVkRight: return 1045;
    case kVkDown: return 1046;
    default: return 0;
  }
}

KeyDecision KeyMap::OnKey(bool down, unsigned vk, bool repeat, int openDialogs, bool mainWindow) {
  if (openDialogs > 0 || !mainWindow) {
    held_.erase(vk);  // a dialog took the key: its release is not ours any more
    return {};
  }
  if (const int id = PanelButtonOfKey(vk)) {
    if (down) {
      if (repeat || held_.count(vk)) return {KeyAction::Swallow, id};
      held_.insert(vk);
      return {KeyAction::ButtonDown, id};
    }
    held_.erase(vk);
    return {KeyAction::ButtonUp, id};
  }
  if (vk == kVkF2) return down ? KeyDecision{} : KeyDecision{KeyAction::Snapshot, 1073};
  if (vk == kVkReturn) return {KeyAction::Swallow, 0};
  return {};
}

bool EscapeLeavesFullScreen(bool down, unsigned vk, bool fullScreen) { return vk == kVkEscape && down && fullScreen; }

}  // namespace mgr
