#pragma once
// The board's driver nodes (register driver, bit-banged I2C, clock chips) are opened and driven
// through this seam: on the device the real nodes, in tests a board simulator.
namespace devplat {

class DeviceIo {
 public:
  virtual ~DeviceIo() = default;
  // As open(2) on the device path; -1 with errno set on failure.
  virtual int open(const char* path, int flags) = 0;
  virtual int close(int fd) = 0;
  // As ioctl(2) with a pointer argument; -1 with errno set on failure.
  virtual int ioctl(int fd, unsigned long request, void* arg) = 0;
};

// The node access in force: the real one unless a simulator was installed.
DeviceIo& deviceIo();
// Installs a simulator (not owned); nullptr restores the real nodes.
void setDeviceIo(DeviceIo* io);

// The real nodes, opened under the path root.
class RealDeviceIo : public DeviceIo {
 public:
  int open(const char* path, int flags) override;
  int close(int fd) override;
  int ioctl(int fd, unsigned long request, void* arg) override;
};

}  // namespace devplat
