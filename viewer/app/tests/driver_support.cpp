#include "driver_support.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "testing/child_process.h"

namespace viewer::e2e {

namespace {
std::string g_binDir;  // the build's program folder, taken before the tests point the variable elsewhere

std::string binDir() {
  if (g_binDir.empty()) {
    const char* d = std::getenv("ZPT_PROGRAM_DIR");
    g_binDir = d ? d : ".";
  }
  return g_binDir;
}

std::vector<std::uint8_t> readFile(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

std::string takeFile(const std::string& name) { return std::string(ZPT_VIEWER_TAKES_DIR) + "/" + name; }

std::string viewerPath() { return binDir() + "/QMXViewer"; }

std::string shell(const std::string& command, int* status) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  const int rc = ::pclose(p);
  if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

std::string writeScreens(const std::string& folder) {
  const std::string path = folder + "/screens.json";
  std::ofstream(path) << R"({"screens": [{"name": "one", "x": 0, "y": 0, "width": 1280, "height": 1024,)"
                         R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
  return path;
}

Storage::Storage() {
  binDir();
  char t[] = "/tmp/viewer-e2e-XXXXXX";
  base_ = ::mkdtemp(t);
  program_ = base_ + "/program";
  drive_ = base_ + "/drive";
  shell("mkdir -p '" + program_ + "' '" + drive_ + "/save/2024/03/05'");
  // As root the letter is a tmpfs of its own in a private mount namespace; else a plain folder.
  if (::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
      ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
      ::mount("viewertest", drive_.c_str(), "tmpfs", 0, "size=256m") == 0) {
    tmpfs_ = true;
    // The named objects of this test's programs (the single-instance mutex and its socket)
    // live apart from every other test's: a /dev/shm of their own.
    ::mount("viewershm", "/dev/shm", "tmpfs", 0, "size=16m,mode=1777");
    shell("mkdir -p '" + drive_ + "/save/2024/03/05'");
    std::ofstream(program_ + "/Drives.ini") << "[Drives]\nD=" << drive_ << "\n";
  } else {
    std::ofstream(program_ + "/Drives.ini") << "[Folders]\nD=" << drive_ << "\n";
  }
  ::setenv("ZPT_PROGRAM_DIR", program_.c_str(), 1);
}

Storage::~Storage() {
  if (tmpfs_) ::umount2(drive_.c_str(), MNT_DETACH);
  ::setenv("ZPT_PROGRAM_DIR", binDir().c_str(), 1);
  shell("rm -rf '" + base_ + "'");
}

std::string Storage::add(const std::string& take, const std::string& host, int channel, const std::string& start,
                         const std::string& end, bool withIndex) {
  const std::string name = host + "-1852-" + std::to_string(channel) + "-" + start + "-" + end;
  const std::string folder =
      drive_ + "/save/" + start.substr(0, 4) + "/" + start.substr(4, 2) + "/" + start.substr(6, 2);
  shell("mkdir -p '" + folder + "' && cp '" + takeFile(take + ".avi") + "' '" + folder + "/" + name + ".avi'");
  if (withIndex) shell("cp '" + takeFile(take + ".idx") + "' '" + folder + "/" + name + ".idx'");
  return "D:\\save\\" + start.substr(0, 4) + "\\" + start.substr(4, 2) + "\\" + start.substr(6, 2) + "\\" + name +
         ".avi";
}

std::string Storage::native(const std::string& windowsPath) const {
  std::string p = windowsPath.substr(2);
  for (char& c : p)
    if (c == '\\') c = '/';
  return drive_ + p;
}

std::map<std::string, std::string> ViewerRun::line(const std::string& prefix, int n) const {
  const auto found = all(prefix);
  if (found.empty()) return {};
  if (n < 0) return found.back();
  return std::size_t(n) < found.size() ? found[std::size_t(n)] : std::map<std::string, std::string>{};
}

std::vector<std::map<std::string, std::string>> ViewerRun::all(const std::string& prefix) const {
  std::vector<std::map<std::string, std::string>> out;
  for (const std::string& l : lines) {
    if (l.rfind(prefix, 0) != 0) continue;
    std::map<std::string, std::string> kv;
    std::istringstream words(l);
    std::string w;
    while (words >> w) {
      const auto eq = w.find('=');
      if (eq != std::string::npos) kv[w.substr(0, eq)] = w.substr(eq + 1);
    }
    out.push_back(kv);
  }
  return out;
}

ViewerRun viewer(const Storage& s, const std::vector<std::string>& steps, int timeoutMs) {
  ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + writeScreens(s.program())).c_str(), 1);
  std::vector<std::string> argv = {viewerPath(), "--storage", "D:\\save", "--date", "2024-03-05"};
  argv.insert(argv.end(), steps.begin(), steps.end());
  zpt::test::ChildProcess p(argv);
  ViewerRun r;
  r.status = p.wait(timeoutMs);
  std::istringstream in(p.output());
  std::string l;
  while (std::getline(in, l)) r.lines.push_back(l);
  return r;
}

int ffprobeFrames(const std::string& file) {
  const std::string out = shell(
      "ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames "
      "-of csv=p=0 '" +
      file + "'");
  return std::atoi(out.c_str());
}

double ffprobeDuration(const std::string& file) {
  // Frames over the rate: the container's own length is missing in a take whose writer never closed.
  const std::string rate =
      shell("ffprobe -v error -select_streams v:0 -show_entries stream=avg_frame_rate -of csv=p=0 '" + file + "'");
  int num = 0, den = 1;
  if (std::sscanf(rate.c_str(), "%d/%d", &num, &den) != 2 || num <= 0 || den <= 0) return 0;
  return double(ffprobeFrames(file)) * den / num;
}

std::vector<std::uint8_t> ffmpegFrame(const std::string& file, int frame, const std::string& pixfmt,
                                      const std::string& filters) {
  char out[] = "/tmp/viewer-frame-XXXXXX";
  const int fd = ::mkstemp(out);
  if (fd >= 0) ::close(fd);
  std::string vf = "select=eq(n\\," + std::to_string(frame) + ")";
  if (!filters.empty()) vf = filters + "," + vf;
  shell("ffmpeg -nostdin -v error -y -i '" + file + "' -vf '" + vf + "' -frames:v 1 -pix_fmt " + pixfmt +
        " -f rawvideo '" + out + "'");
  auto d = readFile(out);
  ::unlink(out);
  return d;
}

std::vector<std::uint8_t> bmpPixels(const std::string& file, int* width, int* height) {
  const auto b = readFile(file);
  *width = *height = 0;
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return {};
  auto u32 = [&](std::size_t at) { return std::uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24); };
  const std::uint32_t offset = u32(10);
  const int w = int(u32(18));
  const int h = int(std::int32_t(u32(22)));
  const int bits = b[28] | b[29] << 8;
  const int rows = h < 0 ? -h : h, bpp = bits / 8;
  const std::size_t stride = (std::size_t(w) * bpp + 3) / 4 * 4;
  if (bpp < 3 || offset + stride * rows > b.size()) return {};
  std::vector<std::uint8_t> out(std::size_t(w) * rows * 4);
  for (int y = 0; y < rows; ++y) {
    const std::size_t src = offset + stride * std::size_t(h < 0 ? y : rows - 1 - y);
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) out[(std::size_t(y) * w + x) * 4 + c] = b[src + std::size_t(x) * bpp + c];
  }
  *width = w, *height = rows;
  return out;
}

double psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  if (a.size() != b.size() || a.empty()) return 0;
  double se = 0;
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (i % 4 == 3) continue;
    const double d = double(a[i]) - double(b[i]);
    se += d * d;
    ++n;
  }
  return se == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / (se / double(n)));
}

}  // namespace viewer::e2e
