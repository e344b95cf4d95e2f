// The six exports over one process-wide store; the manager calls them from its UI thread.
#include "password_store.h"
#include "zptsecure.h"

namespace {
zptsecure::PasswordStore &store() {
  static zptsecure::PasswordStore s;
  return s;
}
}  // namespace

extern "C" int InitQlvSecure(const char *folder) { return store().init(folder); }
extern "C" int IsEnablePasswd(void) { return store().isEnabled(); }
extern "C" int EnablePasswd(int on) { return store().enable(on); }
extern "C" int IsAdmin(const char *password) { return store().isAdmin(password); }
extern "C" int WritePasswd(const char *password, const char *confirmation) {
  return store().write(password, confirmation);
}
extern "C" int IsLanCard(void) { return store().hasAdapter(); }
