#include "viewerctrl/desktop_power.h"

#include <mutex>

#include "ui/desktop_inhibit.h"

namespace zpt {

namespace {
std::mutex hooksMutex;
ScreenSaverHook screenSaverHook;
ExecutionStateHook executionStateHook;
std::string mutexName = "_ZPTVIEWERCTRL_SCREENSAVER_MUTEX_";

void switchScreenSaver(bool active) {
  ScreenSaverHook hook;
  {
    std::lock_guard lock(hooksMutex);
    hook = screenSaverHook;
  }
  if (hook) hook(active);
  else ui::SetScreenSaverActive(active);  // the desktop's own, when no host took it over
}

void executionState(std::uint32_t flags) {
  ExecutionStateHook hook;
  {
    std::lock_guard lock(hooksMutex);
    hook = executionStateHook;
  }
  if (hook) hook(flags);
  else ui::SetDisplayRequired((flags & ES_DISPLAY_REQUIRED) != 0);
}

std::string currentName() {
  std::lock_guard lock(hooksMutex);
  return mutexName;
}
}  // namespace

ScreenSaverHook setScreenSaverHook(ScreenSaverHook hook) {
  std::lock_guard lock(hooksMutex);
  std::swap(hook, screenSaverHook);
  return hook;
}

ExecutionStateHook setExecutionStateHook(ExecutionStateHook hook) {
  std::lock_guard lock(hooksMutex);
  std::swap(hook, executionStateHook);
  return hook;
}

void setScreenSaverMutexName(std::string name) {
  std::lock_guard lock(hooksMutex);
  mutexName = std::move(name);
}

DesktopPowerHold::DesktopPowerHold() {
  executionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED);
  bool existed = true;
  if (mutex_.create(currentName(), false, &existed) == win::ERROR_SUCCESS && !existed) switchScreenSaver(false);
}

DesktopPowerHold::~DesktopPowerHold() {
  mutex_.close();
  // Made again at once: when it did not exist any more, this was the last control.
  win::NamedMutex probe;
  bool existed = true;
  if (probe.create(currentName(), false, &existed) == win::ERROR_SUCCESS && !existed) switchScreenSaver(true);
  probe.close();
  executionState(ES_CONTINUOUS);
}

}  // namespace zpt
