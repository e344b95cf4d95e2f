#include "ui/url_open.h"

#include <list>
#include <mutex>

#include "win/process.h"
#include "win/registry.h"

namespace ui {
namespace {

bool AcceptableUrl(const std::string& url) {
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

// Openers started and not yet ended: each new start reaps the ones that have.
std::list<win::Process>& Started() {
  static std::list<win::Process> started;
  return started;
}

}  // namespace

std::string UrlOpener() {
  win::Registry reg;
  std::string opener;
  if (reg.GetString(win::RegRoot::CurrentUser, kDesktopSettingsKey, "UrlOpener", opener) == win::RegStatus::Ok &&
      !opener.empty())
    return opener;
  return "/usr/bin/xdg-open";
}

win::ErrorCode OpenUrl(const std::string& url) {
  if (!AcceptableUrl(url)) return win::ERROR_INVALID_PARAMETER;
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  auto& started = Started();
  started.remove_if([](win::Process& p) { return !p.running(); });
  win::Process p;
  const win::ErrorCode rc = p.start(UrlOpener(), {url});
  if (rc == win::ERROR_SUCCESS) started.push_back(std::move(p));
  return rc;
}

}  // namespace ui
