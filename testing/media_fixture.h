// A private temporary folder and a way to make media files in it with the ffmpeg tool.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

class MediaFolder {
 public:
  MediaFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zpt-media-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~MediaFolder() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  std::string path(const std::string& name) const { return (std::filesystem::path(dir_) / name).string(); }

  // ffmpeg test pictures (and a tone when audioCodec is not empty) written as `name`.
  std::string make(const std::string& name, const std::string& videoArgs, const std::string& audioCodec,
                   double seconds = 2, const std::string& size = "320x240") const {
    std::string cmd = "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=" + size + ":rate=25";
    if (!audioCodec.empty()) cmd += " -f lavfi -i sine=frequency=440:sample_rate=8000";
    cmd += " -t " + std::to_string(seconds) + " " + videoArgs;
    if (!audioCodec.empty()) cmd += " -c:a " + audioCodec + " -ar 8000 -ac 1";
    cmd += " '" + path(name) + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return path(name);
  }

  static std::string run(const std::string& cmd, int* status = nullptr) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    int rc = pclose(p);
    if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
  }

 private:
  std::string dir_;
};
