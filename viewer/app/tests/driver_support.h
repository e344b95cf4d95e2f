#pragma once
// What the driver tests share: a program folder whose Drives.ini letters a storage (a tmpfs in a
// private mount namespace when root), the recorded takes copied in under their final names,
// QMXViewer run with driver steps, and ffmpeg's view of the same files.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace viewer::e2e {

// The takes make_takes.sh recorded for the tests.
std::string takeFile(const std::string& name);

class Storage {
 public:
  Storage();
  ~Storage();
  // Copies a take (and its index) into D:\save\2024\03\05 under a final name; the Windows path.
  std::string add(const std::string& take, const std::string& host, int channel, const std::string& start,
                  const std::string& end, bool withIndex = true);
  std::string native(const std::string& windowsPath) const;
  const std::string& drive() const { return drive_; }
  const std::string& program() const { return program_; }
  bool tmpfs() const { return tmpfs_; }

 private:
  std::string base_, program_, drive_;
  bool tmpfs_ = false;
};

struct ViewerRun {
  int status = -1;
  std::vector<std::string> lines;
  // key=value pairs of the n-th line (from 0; -1 the last) starting with prefix.
  std::map<std::string, std::string> line(const std::string& prefix, int n = -1) const;
  std::vector<std::map<std::string, std::string>> all(const std::string& prefix) const;
};

// Runs QMXViewer with these arguments (after --storage D:\save --date 2024-03-05) under the
// offscreen platform with a 1280 x 1024 screen.
ViewerRun viewer(const Storage& s, const std::vector<std::string>& steps, int timeoutMs = 60000);
std::string viewerPath();
std::string writeScreens(const std::string& folder);

std::string shell(const std::string& command, int* status = nullptr);
int ffprobeFrames(const std::string& file);
double ffprobeDuration(const std::string& file);
// ffmpeg's decode of one video frame: planes of yuv420p, or bgra rows top first.
std::vector<std::uint8_t> ffmpegFrame(const std::string& file, int frame, const std::string& pixfmt,
                                      const std::string& filters = "");
// A BMP's pixels as 32-bit BGRX rows top first (24 and 32 bits, either row order).
std::vector<std::uint8_t> bmpPixels(const std::string& file, int* width, int* height);
double psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

}  // namespace viewer::e2e
