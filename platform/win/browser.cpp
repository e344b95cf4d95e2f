#include "win/browser.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "win/process.h"

namespace win {
namespace {

bool safeUrl(const std::string& url) {
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
  if (url.size() > 2048) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7F || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
  return true;
}

std::string opener() {
  if (const char* env = std::getenv("ZPT_BROWSER"); env && env[0] == '/') return env;
  for (const char* p : {"/usr/bin/xdg-open", "/usr/local/bin/xdg-open", "/bin/xdg-open"})
    if (access(p, X_OK) == 0) return p;
  return {};
}

// Openers that were started and not yet reaped; ended ones are collected on the next call.
std::mutex g_lock;
std::vector<std::unique_ptr<Process>> g_started;

}  // namespace

ErrorCode OpenInBrowser(const std::string& url) {
  if (!safeUrl(url)) return ERROR_INVALID_PARAMETER;
  const std::string program = opener();
  if (program.empty()) return ERROR_FILE_NOT_FOUND;
  auto process = std::make_unique<Process>();
  const ErrorCode rc = process->start(program, {url});
  std::lock_guard<std::mutex> hold(g_lock);
  std::erase_if(g_started, [](const std::unique_ptr<Process>& p) { return !p->running(); });
  if (rc == ERROR_SUCCESS) g_started.push_back(std::move(process));
  return rc;
}

}  // namespace win
