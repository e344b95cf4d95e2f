#pragma once
// What the applets take from their surroundings beyond the platform seams: the fixed pauses
// (tests shorten them), unmounting /etc, and finding and signalling processes without ever
// hitting the tool itself or the shell that started it.
#include <functional>
#include <string>

namespace mqt {

// Sleeps; tests may replace it (the pauses are part of the upgrade's fixed timing).
void toolSleepMs(int ms);
void setToolSleep(std::function<void(int)> sleeper);  // empty restores the real one

// Unmounts the device path (under the path root): 0 or -1 with errno.
int toolUmount(const char* devicePath);
void setToolUmount(std::function<int(const char*)> umounter);  // empty restores umount2(2)

// Mounts a device node on a folder (both device paths): 0 or -1 with errno.
int toolMount(const char* device, const char* folder, const char* type);
void setToolMount(std::function<int(const char*, const char*, const char*)> mounter);

// Signals every process (pid 20 and up, as the device's process list counts) whose command line
// begins with prefix, found through /proc; this process and its ancestors (the shell that
// started it) are never signalled.
// The number signalled.
int killByPrefix(const char* prefix, int signal);
// 1 when such a process (not this one) is alive, 0 when none, -1 when /proc cannot be read.
int isProcAlive(const char* prefix);
// SIGKILL to every process that holds a file, its working folder or its root on the file system
// mounted at devicePath ("/etc"), found through /proc/<pid>/fd, cwd and root; never this process
// or its ancestors. The number signalled.
int killHoldersOf(const char* devicePath);

}  // namespace mqt
