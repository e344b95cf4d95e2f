// The exports over one process-wide store; the manager calls them from its UI thread.
#include "password_store.h"
#include "win/export_guard.h"
#include "zptsecure.h"

namespace {
zptsecure::PasswordStore& store() {
  static zptsecure::PasswordStore s;
  return s;
}

// A call that cannot finish gives `failed`, chosen so that a failure never lets a caller past
// the password.
template <class Body>
int guarded(const char* name, Body&& body, int failed = ZPTSECURE_NO) noexcept {
  return win::guardExport(name, failed, failed, body);
}
}  // namespace

extern "C" int InitQlvSecure(const char* folder) noexcept {
  return guarded("InitQlvSecure", [&] { return store().init(folder); });
}
extern "C" int IsEnablePasswd(void) noexcept {
  return guarded(
      "IsEnablePasswd", [] { return store().isEnabled(); }, ZPTSECURE_YES);  // failing: asked for
}
extern "C" int EnablePasswd(int on) noexcept {
  return guarded("EnablePasswd", [&] { return store().enable(on); });
}
extern "C" int IsAdmin(const char* password) noexcept {
  return guarded("IsAdmin", [&] { return store().isAdmin(password); });
}
extern "C" int WritePasswd(const char* password, const char* confirmation) noexcept {
  return guarded("WritePasswd", [&] { return store().write(password, confirmation); });
}
extern "C" int IsLanCard(void) noexcept {
  return guarded("IsLanCard", [] { return store().hasAdapter(); });
}
