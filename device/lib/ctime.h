#pragma once
// Time: the battery-backed clock chip, the time-zone table, SNTP, and the millisecond time-out
// arithmetic of the applets' waits. The system clock runs in local time: SNTP adds the zone's
// offset before setting it. Setting the clock goes through the platform's clock seam.
#include <sys/time.h>

#include <cstddef>
#include <cstdint>

constexpr int CTIME_ZONES = 56;
// Whole-hour offsets from UTC by time-zone index.
extern const int CTIME_ZONE_OFFSET[CTIME_ZONES];

// The clock device of this build: its node and read/write requests. TUVA builds follow
// rtc_device_supported of "/etc/capabilities.conf" and the model.
struct CTIME_RtcDevice {
  char path[32];
  unsigned long read_request, write_request;
};
CTIME_RtcDevice CTIME_SelectRTC(bool tuva_build);

// t: second, minute, hour, day, month (1-12), full year. 0, or -1 when the chip cannot be read.
int CTIME_GetRTC(int t[6]);
// Sets the system clock from the local broken-down time, then the chip. 0 or -1 (also for a
// field out of range).
int CTIME_SetRTC(int second, int minute, int hour, int day, int month, int year);

// One SNTP exchange with server (a name or address, optionally ":port"; 123 by default) that sets
// the system clock and the chip. timezone 0..55. 0, or -1 without touching the clocks.
int sntp_sync(const char* server, int summer_time, int timezone);
// Sets the clocks from a server reply (at least 48 bytes). 0 or -1.
int setTime(const unsigned char* reply, size_t length, int summer_time, int timezone);
// Builds the 48-byte client request for the time now; returns the transmit timestamp written
// (NTP seconds << 32 | fraction).
uint64_t sntp_make_request(unsigned char request[48], const timeval& now);

// A time value for time-outs. It follows the monotonic clock, so setting the time of day neither
// stretches nor cuts a wait; only differences between such values mean anything.
int CTIME_GetNow(timeval* now);
// Microseconds since start.
long long CTIME_GetElapsed(const timeval* start);
// 0 when at least milliseconds have passed since start (or the difference is negative), else -1.
int CTIME_CheckTimeout(const timeval* start, int milliseconds);
// The same on a given "now", for callers that hold both values.
int CTIME_CheckTimeoutAt(const timeval* start, const timeval* now, int milliseconds);
