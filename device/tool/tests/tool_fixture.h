#pragma once
// One scratch device for a test: a tree under MQT_ROOT, three simulated NOR partitions (and the
// boot partition), a command recorder, no pauses and a recorded /etc unmount; and packages built
// from real images (mkimage, mkfs.jffs2, random data).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bytes/little_endian.h"
#include "device/platform/command_runner.h"
#include "device/platform/flash.h"
#include "device/platform/watchdog.h"
#include "device/tool/tool_env.h"
#include "device/tool/traits.h"

namespace mqttest {

using Bytes = std::vector<uint8_t>;

inline Bytes readFile(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
inline void writeFile(const std::string& p, const Bytes& b) {
  std::filesystem::create_directories(std::filesystem::path(p).parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}
// Runs an applet's main with args (args[0] its name) and gives what it printed; its status in rc.
inline std::string applet(int (*fn)(int, char**), std::vector<std::string> args, int* rc = nullptr) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  testing::internal::CaptureStdout();
  int r = fn(static_cast<int>(args.size()), argv.data());
  if (rc) *rc = r;
  return testing::internal::GetCapturedStdout();
}
inline void writeText(const std::string& p, const std::string& t) { writeFile(p, Bytes(t.begin(), t.end())); }
inline std::string readText(const std::string& p) {
  Bytes b = readFile(p);
  return std::string(b.begin(), b.end());
}
inline int sh(const std::string& cmd) { return std::system(cmd.c_str()); }

inline Bytes randomBytes(size_t n, unsigned seed) {
  std::mt19937 g(seed);
  Bytes b(n);
  for (auto& x : b) x = static_cast<uint8_t>(g());
  return b;
}

inline void le32(Bytes* b, size_t at, uint32_t v) { bytes::store32(b->data() + at, v); }

struct Images {
  Bytes kernel, middle, etc;
};

// Real images in dir: a uImage of random "kernel" data, random middle data, a JFFS2 /etc.
inline Images makeImages(const std::string& dir, const std::string& mkimageArgs = "-A arm -O linux -T kernel -C none",
                         const std::string& jffs2Args = "-l -e 0x10000", size_t kernelBytes = 100000) {
  writeFile(dir + "/kernel.bin", randomBytes(kernelBytes, 1));
  sh("mkimage " + mkimageArgs + " -a 0x80008000 -e 0x80008000 -n test -d " + dir + "/kernel.bin " + dir +
     "/uImage >/dev/null");
  std::filesystem::create_directories(dir + "/etcsrc/network");
  writeText(dir + "/etcsrc/network/network.conf", "ip=10.0.0.9\nnetmask=255.0.0.0\n");
  writeText(dir + "/etcsrc/system.conf", "name=factory\n");
  writeText(dir + "/etcsrc/tcp_server.conf", "server_port=1852\n");
  writeFile(dir + "/etcsrc/blob.bin", randomBytes(150000, 3));
  sh("mkfs.jffs2 " + jffs2Args + " -d " + dir + "/etcsrc -o " + dir + "/etc.jffs2");
  return Images{readFile(dir + "/uImage"), randomBytes(70001, 2), readFile(dir + "/etc.jffs2")};
}

inline Bytes makePackage(int version, const Images& im, const char marker[4] = "MQTV") {
  size_t h = version == 1 ? 20 : 64;
  Bytes p(h, 0);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(marker[i]);
  le32(&p, 4, static_cast<uint32_t>(version));
  size_t at = version == 1 ? 8 : 12;
  le32(&p, at, static_cast<uint32_t>(im.kernel.size()));
  le32(&p, at + 4, static_cast<uint32_t>(im.middle.size()));
  le32(&p, at + 8, static_cast<uint32_t>(im.etc.size()));
  for (const Bytes* b : {&im.kernel, &im.middle, &im.etc}) p.insert(p.end(), b->begin(), b->end());
  return p;
}

class Device {
 public:
  static constexpr uint32_t kErase = 0x10000;
  explicit Device(mqt::ToolBuild build = mqt::ToolBuild::Kirvan) {
    char tmpl[] = "/tmp/mqttool.XXXXXX";
    root_ = mkdtemp(tmpl);
    for (const char* d : {"/etc/network", "/tmp", "/usr", "/dev/sim", "/bin", "/etc/lighttpd", "/proc"})
      std::filesystem::create_directories(root_ + d);
    setenv("MQT_ROOT", root_.c_str(), 1);
    mqt::selectToolBuild(build);
    const mqt::ToolTraits& t = mqt::toolTraits();
    flash_.addNor(t.mtd[0], root_ + "/dev/sim/mtd0", 0x80000, kErase);
    flash_.addNor(t.mtd[1], root_ + "/dev/sim/mtd1", 0x40000, kErase);
    flash_.addNor(t.mtd[2], root_ + "/dev/sim/mtd2", 0x20000, kErase);
    flash_.addNor(t.mtd[3], root_ + "/dev/sim/mtd3", 0x40000, kErase);
    devplat::setFlashIo(&flash_);
    devplat::setCommandRunner(&commands_);
    devplat::setWatchdogIo(&dog_);
    mqt::setToolSleep([](int) {});
    mqt::setToolUmount([this](const char* p) {
      umounts_.push_back(p);
      return 0;
    });
  }
  ~Device() {
    mqt::setToolSleep(nullptr);
    mqt::setToolUmount(nullptr);
    devplat::setFlashIo(nullptr);
    devplat::setCommandRunner(nullptr);
    devplat::setWatchdogIo(nullptr);
    mqt::selectToolBuild(mqt::ToolBuild::Kirvan);
    unsetenv("MQT_ROOT");
    if (chdir("/tmp") != 0) std::perror("chdir");  // the installer moved into the scratch root
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  std::string host(const std::string& p) const { return root_ + p; }
  const std::string& root() const { return root_; }
  devplat::FlashSimulator& flash() { return flash_; }
  devplat::CommandRecorder& commands() { return commands_; }
  devplat::WatchdogRecorder& dog() { return dog_; }
  const std::vector<std::string>& umounts() const { return umounts_; }
  Bytes partition(int i) { return flash_.contents(mqt::toolTraits().mtd[i]); }
  const char* mtd(int i) const { return mqt::toolTraits().mtd[i]; }

 private:
  std::string root_;
  devplat::FlashSimulator flash_;
  devplat::CommandRecorder commands_;
  devplat::WatchdogRecorder dog_;
  std::vector<std::string> umounts_;
};

// The partition holds the image at its start and erased flash after it.
inline bool holdsImage(const Bytes& partition, const Bytes& image) {
  if (partition.size() < image.size() || !std::equal(image.begin(), image.end(), partition.begin())) return false;
  for (size_t i = image.size(); i < partition.size(); ++i)
    if (partition[i] != 0xFF) return false;
  return true;
}

inline bool erased(const Bytes& partition) {
  for (uint8_t b : partition)
    if (b != 0xFF) return false;
  return !partition.empty();
}

}  // namespace mqttest
