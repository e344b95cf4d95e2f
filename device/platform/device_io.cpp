#include "device/platform/device_io.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>

#include "device/platform/path_root.h"

namespace devplat {

namespace {
std::atomic<DeviceIo*> installed{nullptr};
}

DeviceIo& deviceIo() {
  static RealDeviceIo real;
  DeviceIo* io = installed.load();
  return io != nullptr ? *io : real;
}

void setDeviceIo(DeviceIo* io) { installed.store(io); }

int RealDeviceIo::open(const char* path, int flags) { return ::open(devicePath(path).c_str(), flags | O_CLOEXEC); }

int RealDeviceIo::close(int fd) { return ::close(fd); }

int RealDeviceIo::ioctl(int fd, unsigned long request, void* arg) { return ::ioctl(fd, request, arg); }

}  // namespace devplat
