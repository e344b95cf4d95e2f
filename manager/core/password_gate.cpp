#include "manager/core/password_gate.h"

#include "manager/core/language_table.h"

namespace mgr {

PasswordCheck CheckAdminPassword(const std::string& entered, int (*isAdmin)(const char*)) {
  constexpr int kEdit = 1000;
  const std::string text = entered.substr(0, 64);
  PasswordCheck c;
  if (text.empty()) {
    c.box = {109, GetLangText(109, "Input Password In Blank"), kEdit};
    return c;
  }
  if (text.size() > 12) {
    c.box = {110, GetLangText(110, "Max. Password Length is 12"), kEdit};
    return c;
  }
  if (isAdmin == nullptr) {
    c.box = {0, "The password store is not there.", kEdit};
    return c;
  }
  c.askedStore = true;
  const int r = isAdmin(text.c_str());
  if (r == 1) {
    c.accepted = true;
    return c;
  }
  if (r == 11) c.box = {112, GetLangText(112, "Your Password must be 4 ~ 12 characters, try again!!"), kEdit};
  else
    c.box = {
        111,
        GetLangText(111,
                    "Invalid Password \r\nIs the \"Caps Lock\" light on keyboard on? \r\nrefer to Manual, try again!!"),
        kEdit};
  return c;
}

std::chrono::milliseconds PasswordBackoff::Rest() const {
  if (refusals_ < 3) return std::chrono::milliseconds(0);
  const int doublings = refusals_ - 3;
  long long ms = 1000;
  for (int i = 0; i < doublings && ms < 30000; ++i) ms *= 2;
  return std::chrono::milliseconds(ms > 30000 ? 30000 : ms);
}

}  // namespace mgr
