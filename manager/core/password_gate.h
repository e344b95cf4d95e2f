#pragma once
// The password dialog's decisions: what an entered password gets from the store, and how long
// OK rests after refusals, so the prompt cannot be tried at machine speed.
#include <chrono>
#include <string>

#include "manager/core/system_settings_model.h"

namespace mgr {

struct PasswordCheck {
  bool accepted = false;
  bool askedStore = false;  // IsAdmin was called
  PageMessage box;          // the refusal's box (focus on the edit 1000)
};

// Empty or longer than 12 characters: refused without asking the store; else IsAdmin: 1
// accepted, 11 the length text, anything else the Caps Lock hint. Without a store nothing is
// accepted.
PasswordCheck CheckAdminPassword(const std::string& entered, int (*isAdmin)(const char*));

// After three refusals in a row, OK rests 1 s before the next try, doubling with each further
// refusal up to 30 s. Empty and too long entries never reach the store and do not count.
class PasswordBackoff {
 public:
  void Refused() { ++refusals_; }
  int Refusals() const { return refusals_; }
  // How long OK rests after the latest refusal.
  std::chrono::milliseconds Rest() const;

 private:
  int refusals_ = 0;
};

}  // namespace mgr
