#pragma once
// Process search and signalling by command line (as "/proc/<pid>/cmdline" gives it), the
// controlled reboot, pid files, pipes to a child, and small file and interface utilities.
#include <cstddef>

// 1 when a process with pid 21 or higher has a command line beginning with prefix; 0 none; -1
// when "/proc" cannot be read.
int CUTIL_IsProc(const char* prefix, int verbose);
// Signals every process with pid 20 or higher whose command line begins with prefix; 0.
int CUTIL_KillProc(const char* prefix, int signal);
// The same for up to 16 names listed in a file (one a line); 0, or -1 when the list or "/proc"
// cannot be read.
int CUTIL_KillProcAll(const char* list_path, int signal);
// Stops the daemons (lists "/etc/killList" and "/etc/termList"), unmounts the cards, takes the
// wireless interface down and reboots; on the device it does not return.
void CUTIL_Reboot();
void CUTIL_RebootNetDaemons();
int CUTIL_ReadPidFile(const char* path);
int CUTIL_WritePidFile(const char* path);  // 1, or 0
// Two pipes and a fork: each side gets the read end of one pipe and the write end of the other.
// The fork result, or -1.
int CUTIL_ForkPipes(int* read_end, int* write_end);
int CUTIL_AtoiStrict(const char* text);  // -1 for null or a non-digit; "" gives 0
long long CUTIL_GetFileSize(const char* path);
// what "IPV4" or "IPV4NETMASK" of the interface (or of "ppp0" when that exists) as dotted text
// into out (size bytes, at least 16): 0, or -1.
int CUTIL_GetIfAddr(const char* interface_name, const char* what, char* out, size_t size);
