#include "manager/ui/accel_key_text.h"

#include "ui/keys.h"

namespace mgr {

std::string CAccelKeyText::Text() const {
  std::string text;
  if (accel_.fVirt & FCONTROL) text += "Ctrl+";
  if (accel_.fVirt & FSHIFT) text += "Shift+";
  if (accel_.fVirt & FALT) text += "Alt+";
  if (accel_.fVirt & FVIRTKEY) {
    std::string name = ui::KeyName(accel_.key);
    if (name.size() > 63) name.resize(63);
    text += name;
  } else if (accel_.key != 27 && accel_.key != 0) {
    // A character key; only plain ASCII is written as itself.
    if (accel_.key < 0x80) text += static_cast<char>(accel_.key);
  }
  return text;
}

}  // namespace mgr
