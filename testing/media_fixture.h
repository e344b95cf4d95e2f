#pragma once
// A private temporary folder and media files made in it with the ffmpeg tool.
#include <gtest/gtest.h>

#include <string>

#include "testing/commands.h"
#include "testing/temp_dir.h"

namespace zpt::test {

class MediaFolder {
 public:
  std::string path(const std::string& name) const { return dir_.file(name); }

  // ffmpeg test pictures (and a tone when audioCodec is not empty) written as `name`.
  std::string make(const std::string& name, const std::string& videoArgs, const std::string& audioCodec,
                   double seconds = 2, const std::string& size = "320x240") const {
    std::string cmd = "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=" + size + ":rate=25";
    if (!audioCodec.empty()) cmd += " -f lavfi -i sine=frequency=440:sample_rate=8000";
    cmd += " -t " + std::to_string(seconds) + " " + videoArgs;
    if (!audioCodec.empty()) cmd += " -c:a " + audioCodec + " -ar 8000 -ac 1";
    cmd += " '" + path(name) + "'";
    EXPECT_EQ(zpt::test::run(cmd), 0) << cmd;
    return path(name);
  }

  static std::string run(const std::string& cmd, int* status = nullptr) { return commandOutput(cmd, status); }

 private:
  TempDir dir_{"zpt-media"};
};

}  // namespace zpt::test
