#include "manager/core/monitor_probe.h"

#include "win/profile_store.h"

namespace mgr {

MonitorProbe ProbeMonitors(const Box& vs, const std::function<std::uint32_t(int, int)>& nearest) {
  MonitorProbe p;
  const int w = vs.w - 10, h = vs.h - 10;
  p.first = nearest(w / 2, h / 2);
  // As the probe always was: the row step moves the column value too.
  for (int x = vs.x; x < w; x += 640) {
    for (int y = vs.y; y < h; y += 720) {
      x += 320;
      const std::uint32_t m = nearest(x, y + 240);
      if (m != 0 && m != p.first) {
        p.second = m;
        break;
      }
    }
  }
  return p;
}

bool WriteMonitorHandles(const std::string& iniPath, const MonitorProbe& probe) {
  win::ProfileEditor editor(iniPath);
  if (!editor.ok()) return false;
  if (!editor.doc().SetString("MONITOR1", "HANDLE", std::to_string(probe.first)) ||
      !editor.doc().SetString("MONITOR2", "HANDLE", probe.second ? std::to_string(probe.second) : ""))
    return false;
  return editor.Commit();
}

InstanceChoice ChooseInstance(const std::function<bool(const char*)>& createExisted, int monitor2) {
  if (!createExisted(kFirstInstanceMutex)) return InstanceChoice::First;
  if (monitor2 == 0) return InstanceChoice::Quit;
  return createExisted(kSecondInstanceMutex) ? InstanceChoice::Quit : InstanceChoice::Second;
}

}  // namespace mgr
