#pragma once
// The monitor probe of every start: which monitor is this program's first one and which,
// if any, its second, as written to "MONITOR1" and "MONITOR2" "HANDLE" of QMXManager.ini.
#include <cstdint>
#include <functional>
#include <string>

#include "manager/core/screen_layout.h"

namespace mgr {

struct MonitorProbe {
  std::uint32_t first = 0;
  std::uint32_t second = 0;  // 0: none
};

// virtualScreen: the rectangle over every monitor; nearest(x, y): the id of the monitor
// nearest that point. The first monitor is the one nearest the middle of the virtual
// screen (less 10 pixels each way); probe points walk the screen in columns 640 apart and
// rows 720 apart, and the last column that meets another monitor names the second.
MonitorProbe ProbeMonitors(const Box& virtualScreen, const std::function<std::uint32_t(int x, int y)>& nearest);

// Writes MONITOR1 (the first, in decimal) and MONITOR2 (the second, or empty) in one edit.
bool WriteMonitorHandles(const std::string& iniPath, const MonitorProbe& probe);

// The instance rule at start. first/second: create the mutex of that name (initially
// owned) and report whether it existed already; monitor2: "MONITOR2" "HANDLE" as read.
enum class InstanceChoice { First, Second, Quit };
InstanceChoice ChooseInstance(const std::function<bool(const char* mutexName)>& createExisted, int monitor2);
inline constexpr const char* kFirstInstanceMutex = "__QMX__MANAGER_4_0_1_";
inline constexpr const char* kSecondInstanceMutex = "__QMX__MANAGER_4_0_2_";

}  // namespace mgr
