// Serial tests: pattern loop-back on the RS-485 and RS-232 ports, and the query of the camera
// block on the RS-232 port.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <syslog.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "device/lib/ctime.h"
#include "device/platform/command_runner.h"
#include "device/platform/path_root.h"
#include "device/tool/applets.h"
#include "device/tool/traits.h"

namespace mqt {

namespace {
struct Port {
  int fd = -1;
  termios saved{};
  bool rs485 = false;
};

void openPort(Port* p, const char* device) {
  p->fd = open(devplat::devicePath(device).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (p->fd < 0) {
    syslog(LOG_ERR, "%s device open fail !!!", device);
    std::fprintf(stderr, "%s device open fail !!!\n", device);
    std::exit(-1);
  }
  tcgetattr(p->fd, &p->saved);
  termios t{};
  t.c_cflag = B9600 | CS8 | CREAD | CLOCAL;
  t.c_iflag = IGNPAR;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 1;
  cfsetispeed(&t, B9600);
  cfsetospeed(&t, B9600);
  tcsetattr(p->fd, TCSANOW, &t);
  tcflush(p->fd, TCIFLUSH);
}

void closePort(Port* p) {
  tcsetattr(p->fd, TCSANOW, &p->saved);
  close(p->fd);
}

void setRts(int fd, bool on) {
  int bit = TIOCM_RTS;
  ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bit);  // a pty has no modem lines: ignored there
}

// Reads until want bytes arrived or timeoutMs passed; the count.
int readFor(int fd, unsigned char* buf, int want, int timeoutMs) {
  timeval start{};
  CTIME_GetNow(&start);
  int got = 0;
  while (got < want && CTIME_CheckTimeout(&start, timeoutMs) != 0) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 10) <= 0) continue;
    ssize_t n = read(fd, buf + got, static_cast<size_t>(want - got));
    if (n > 0) got += static_cast<int>(n);
  }
  return got;
}

bool patternTest(Port* p, unsigned char pattern, bool verbose) {
  unsigned char out[10], in[10] = {};
  std::memset(out, pattern, sizeof out);
  if (p->rs485) setRts(p->fd, false);
  if (write(p->fd, out, sizeof out) != static_cast<ssize_t>(sizeof out)) return false;
  tcdrain(p->fd);
  if (p->rs485) setRts(p->fd, true);
  int got = readFor(p->fd, in, 10, 3000);
  bool ok = got == 10 && std::memcmp(in, out, 10) == 0;
  if (verbose) {
    std::printf("PATTERN [0x%02X] => ", pattern);
    std::printf("RECV [%8d]: ", got);
    for (int i = 0; i < got; ++i) std::printf("%02X ", in[i]);
    std::printf(ok ? " : successful\n" : " : failed\n");
  }
  return ok;
}

void runReg(std::initializer_list<const char*> lines) {
  for (const char* l : lines) devplat::commandRunner().run(l);
}

int serialTest(int argc, char** argv, bool rs485) {
  setvbuf(stdout, nullptr, _IONBF, 0);
  bool verbose = argc > 1 && std::strcmp(argv[1], "-v") == 0;
  if (toolTraits().serialPinSetup) {
    if (rs485) runReg({"/bin/reg -s 0x200F0094 0x1", "/bin/reg -s 0x200F0098 0x1", "/bin/reg -s 0x200F00A0 0x1"});
    else runReg({"/bin/reg -s 0x200F0100 0x1", "/bin/reg -s 0x200F0104 0x1"});
  }
  Port p;
  p.rs485 = rs485;
  openPort(&p, rs485 ? "/dev/ttyAMA1" : "/dev/ttyAMA2");
  if (rs485) setRts(p.fd, true);
  static const unsigned char patterns[4] = {0xA5, 0x5A, 0xFF, 0x00};
  bool ok = true;
  for (int i = 0; i < 40 && ok; ++i) ok = patternTest(&p, patterns[i % 4], verbose);
  closePort(&p);
  std::printf(ok ? "successful\n" : "failed\n");
  return 0;
}
}  // namespace

int test_rs485_main(int argc, char** argv) { return serialTest(argc, argv, true); }
int test_rs232_main(int argc, char** argv) { return serialTest(argc, argv, false); }

int get_cb_cam_info_main(int argc, char** argv) {
  bool verbose = argc > 1 && std::strcmp(argv[1], "-v") == 0;
  if (toolTraits().serialPinSetup) runReg({"/bin/reg -s 0x200F0100 0x1", "/bin/reg -s 0x200F0104 0x1"});
  Port p;
  openPort(&p, "/dev/ttyAMA2");
  const unsigned char commands[3] = {0xE0, 0x5C, 0xE3};
  int answer[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    unsigned char req[10] = {0xFF, commands[i], 0x01, 0, 0, 0, 0, 0, 0, commands[i]};
    if (write(p.fd, req, sizeof req) == static_cast<ssize_t>(sizeof req)) tcdrain(p.fd);
    unsigned char reply[256] = {};
    int got = readFor(p.fd, reply, 10, 3000);
    if (verbose) {
      std::printf("RECV [%8d]: ", got);
      for (int k = 0; k < got; ++k) std::printf("%02X ", reply[k]);
      std::printf("\n");
    }
    answer[i] = got > 6 ? reply[6] : 0;
  }
  if (verbose) std::printf("\n");
  std::printf("VERSION=%02X\n", answer[2]);
  int model = answer[0], resolution = answer[1];
  const char* name = model == 0x26   ? "2M Panasonic"
                     : model == 0x16 ? "1.3M Panasonic"
                     : model == 0x36 ? "2M OmniVision"
                     : model == 0x46 ? "2M Sony"
                                     : nullptr;
  if (name == nullptr) {
    std::printf("MODEL=Unknown %02X\n", model);
    std::printf("RESOLUTION=\n");
  } else {
    std::printf("MODEL=%s\n", name);
    std::printf("RESOLUTION=%s\n",
                model == 0x16 ? (resolution ? "1280x1024" : "720p") : (resolution == 0 ? "1080p" : "720p"));
  }
  closePort(&p);
  return 0;
}

}  // namespace mqt
