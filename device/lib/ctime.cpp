#include "device/lib/ctime.h"

#include <fcntl.h>
#include <time.h>

#include <cstdio>
#include <cstring>

#include "device/lib/cmodel.h"
#include "device/lib/cutil_conf.h"
#include "device/platform/device_io.h"
#include "device/platform/system_clock.h"

const int CTIME_ZONE_OFFSET[CTIME_ZONES] = {-11, -10, -9, -8, -7, -7, -6, -6, -5, -5, -4, -4, -4, -3,  //
                                            -3,  -3,  -2, -1, 0,  0,  1,  1,  1,  1,  2,  2,  2,  2,   //
                                            2,   2,   3,  3,  3,  3,  4,  4,  4,  5,  5,  6,  6,  7,   //
                                            8,   8,   8,  9,  9,  9,  9,  10, 10, 10, 10, 11, 12, 12};

namespace {

constexpr unsigned long kDsRead = 1, kDsWrite = 3;
constexpr unsigned long kHiRtcRead = 0x801C7009, kHiRtcSet = 0x401C700A;

#if defined(MQT_PLATFORM_TUVA)
constexpr bool kTuva = true;
#else
constexpr bool kTuva = false;
#endif

bool validTime(int sec, int min, int hour, int day, int month, int year) {
  return sec >= 0 && sec <= 60 && min >= 0 && min <= 59 && hour >= 0 && hour <= 23 && day >= 1 && day <= 31 &&
         month >= 1 && month <= 12 && year >= 1970 && year <= 9999;
}

}  // namespace

CTIME_RtcDevice CTIME_SelectRTC(bool tuva_build) {
  CTIME_RtcDevice d{};
  d.read_request = kDsRead;
  d.write_request = kDsWrite;
  const char* path = "/dev/ds1339";
  if (tuva_build) {
    char rtc[64] = "hirtc";
    CUTIL_GetConfValue("/etc/capabilities.conf", "rtc_device_supported", rtc, sizeof rtc);
    if (std::strcmp(rtc, "ds1339") == 0) {
      char model[64];
      std::snprintf(model, sizeof model, "%s", CMODEL_DEFAULT_NAME);
      CUTIL_GetConfValue("/etc/cam_model.conf", "cam_model", model, sizeof model);
      path = CMODEL_GetPlatform(model) != 0 ? "/dev/ds1339" : "/dev/misc/ds1339";
    } else {
      path = "/dev/misc/hi_rtc";
      d.read_request = kHiRtcRead;
      d.write_request = kHiRtcSet;
    }
  }
  std::snprintf(d.path, sizeof d.path, "%s", path);
  return d;
}

namespace {

// Writes the chip: the seven ints year, month, day, hour, minute, second, weekday.
int writeChip(const char* who, const tm& t) {
  CTIME_RtcDevice dev = CTIME_SelectRTC(kTuva);
  devplat::DeviceIo& io = devplat::deviceIo();
  int fd = io.open(dev.path, O_RDWR);
  if (fd < 0) {
    std::printf("[%s] error, reason(open '%s')\n", who, dev.path);
    return -1;
  }
  int rec[7] = {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_wday};
  int r = io.ioctl(fd, dev.write_request, rec);
  if (r < 0) {
    std::printf("Error writing new time %d\n", r);
    std::perror("hardwaretest : ioctl RTC_SET_TIME");
  }
  io.close(fd);
  return r < 0 ? -1 : 0;
}

}  // namespace

int CTIME_GetRTC(int t[6]) {
  if (t == nullptr) return -1;
  CTIME_RtcDevice dev = CTIME_SelectRTC(kTuva);
  devplat::DeviceIo& io = devplat::deviceIo();
  int fd = io.open(dev.path, O_RDWR);
  if (fd < 0) {
    std::printf("[%s] error, reason(open '%s')\n", "CTIME_GetRTC", dev.path);
    return -1;
  }
  int rec[7] = {};
  int r = io.ioctl(fd, dev.read_request, rec);
  io.close(fd);
  if (r < 0) return -1;
  int out[6] = {rec[5], rec[4], rec[3], rec[2], rec[1], rec[0]};
  std::memcpy(t, out, sizeof out);
  return 0;
}

int CTIME_SetRTC(int second, int minute, int hour, int day, int month, int year) {
  if (!validTime(second, minute, hour, day, month, year)) return -1;
  tm t{};
  t.tm_sec = second;
  t.tm_min = minute;
  t.tm_hour = hour;
  t.tm_mday = day;
  t.tm_mon = month - 1;
  t.tm_year = year - 1900;
  time_t secs = timegm(&t);  // the clock holds local time; the device has no zone rules
  if (secs == static_cast<time_t>(-1)) return -1;
  timeval tv{secs, 0};
  if (devplat::systemClock().set(tv) != 0) {
    std::perror("settimeofday");
    return -1;
  }
  return writeChip("CTIME_SetRTC", t);
}

namespace {

constexpr uint64_t kNtpToUnix = 2208988800ULL;

uint32_t be32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
         p[3];
}

void putBe32(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v >> 24);
  p[1] = static_cast<unsigned char>(v >> 16);
  p[2] = static_cast<unsigned char>(v >> 8);
  p[3] = static_cast<unsigned char>(v);
}

}  // namespace

uint64_t sntp_make_request(unsigned char request[48], const timeval& now) {
  std::memset(request, 0, 48);
  putBe32(request, 0x1B0004FA);      // LI 0, version 3, mode 3, stratum 0, poll 4, precision -6
  putBe32(request + 4, 0x00010000);  // root delay 1.0
  putBe32(request + 8, 0x00010000);  // root dispersion 1.0
  uint32_t secs = static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) + kNtpToUnix);  // era wraps in 2036
  uint32_t usec = static_cast<uint32_t>(now.tv_usec);
  uint32_t frac = usec * 4294u + ((usec * 1981u) >> 11);
  putBe32(request + 40, secs);
  putBe32(request + 44, frac);
  return static_cast<uint64_t>(secs) << 32 | frac;
}

int setTime(const unsigned char* reply, size_t length, int summer_time, int timezone) {
  if (reply == nullptr || length < 48 || timezone < 0 || timezone >= CTIME_ZONES) return -1;
  uint32_t ntpSecs = be32(reply + 40), frac = be32(reply + 44);
  // Seconds below 2^31 belong to the era that begins in 2036.
  uint64_t unixSecs = ntpSecs >= 0x80000000u ? ntpSecs - kNtpToUnix : ntpSecs + (1ULL << 32) - kNtpToUnix;
  int64_t secs = static_cast<int64_t>(unixSecs) + 3600LL * CTIME_ZONE_OFFSET[timezone] + (summer_time ? 3600 : 0);
  long usec = static_cast<long>((frac >> 12) - 759 * (((frac >> 10) + 32768) >> 16));
  timeval tv{static_cast<time_t>(secs), usec};
  if (static_cast<int64_t>(tv.tv_sec) != secs) return -1;  // beyond this build's time_t
  if (devplat::systemClock().set(tv) != 0) {
    std::perror("settimeofday");
    return -1;
  }
  time_t t = tv.tv_sec;
  tm broken{};
  gmtime_r(&t, &broken);
  return writeChip("setTime", broken);
}

int CTIME_GetNow(timeval* now) {
  if (now == nullptr) return -1;
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  now->tv_sec = ts.tv_sec;
  now->tv_usec = ts.tv_nsec / 1000;
  return 0;
}

namespace {
long long diffUs(const timeval& start, const timeval& now) {
  return (static_cast<long long>(now.tv_sec) - start.tv_sec) * 1000000LL + (now.tv_usec - start.tv_usec);
}
}  // namespace

long long CTIME_GetElapsed(const timeval* start) {
  if (start == nullptr) return 0;
  timeval now;
  CTIME_GetNow(&now);
  return diffUs(*start, now);
}

int CTIME_CheckTimeoutAt(const timeval* start, const timeval* now, int milliseconds) {
  if (start == nullptr || now == nullptr) return 0;
  long long d = diffUs(*start, *now);
  return d >= 1000LL * milliseconds || d < 0 ? 0 : -1;
}

int CTIME_CheckTimeout(const timeval* start, int milliseconds) {
  timeval now;
  CTIME_GetNow(&now);
  return CTIME_CheckTimeoutAt(start, &now, milliseconds);
}
