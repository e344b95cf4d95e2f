#include "ffmpeg_adpcm.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "bytes/little_endian.h"

namespace testing_support {
namespace {

void putLe(std::vector<std::uint8_t>& v, std::uint32_t x, int n) {
  for (int i = 0; i < n; ++i) v.push_back(std::uint8_t(x >> (8 * i)));
}

std::string writeWav(const std::vector<std::uint8_t>& blocks, int tag, int channels, int samplesPerBlock) {
  std::vector<std::uint8_t> fmt;
  putLe(fmt, std::uint32_t(tag), 2);
  putLe(fmt, std::uint32_t(channels), 2);
  putLe(fmt, 8000, 4);
  putLe(fmt, 8000 * 256 / std::uint32_t(samplesPerBlock), 4);
  putLe(fmt, 256, 2);
  putLe(fmt, 4, 2);
  if (tag == 2) {
    const int coef[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
    putLe(fmt, 32, 2);
    putLe(fmt, std::uint32_t(samplesPerBlock), 2);
    putLe(fmt, 7, 2);
    for (auto& c : coef)
      putLe(fmt, std::uint32_t(std::uint16_t(c[0])), 2), putLe(fmt, std::uint32_t(std::uint16_t(c[1])), 2);
  } else {
    putLe(fmt, 2, 2);
    putLe(fmt, std::uint32_t(samplesPerBlock), 2);
  }
  std::vector<std::uint8_t> file{'R', 'I', 'F', 'F'};
  putLe(file, std::uint32_t(4 + 8 + fmt.size() + 8 + blocks.size()), 4);
  for (char c : std::string("WAVEfmt ")) file.push_back(std::uint8_t(c));
  putLe(file, std::uint32_t(fmt.size()), 4);
  file.insert(file.end(), fmt.begin(), fmt.end());
  for (char c : std::string("data")) file.push_back(std::uint8_t(c));
  putLe(file, std::uint32_t(blocks.size()), 4);
  file.insert(file.end(), blocks.begin(), blocks.end());
  char name[] = "/tmp/zpt_adpcm_XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) return {};
  close(fd);
  std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  return name;
}

}  // namespace

std::vector<std::int16_t> ffmpegDecodeAdpcm(const std::vector<std::uint8_t>& blocks, bool ms, int channels,
                                            int samplesPerBlock) {
  const std::string wav = writeWav(blocks, ms ? 2 : 0x11, channels, samplesPerBlock);
  if (wav.empty()) return {};
  const std::string raw = wav + ".raw";
  const std::string cmd = "ffmpeg -nostdin -loglevel error -y -i " + wav + " -f s16le " + raw;
  std::vector<std::int16_t> out;
  if (std::system(cmd.c_str()) == 0) {
    std::ifstream in(raw, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    out.resize(bytes.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i)
      out[i] = std::int16_t(bytes::load16(reinterpret_cast<const std::uint8_t*>(bytes.data()) + 2 * i));
  }
  std::remove(raw.c_str());
  std::remove(wav.c_str());
  return out;
}

}  // namespace testing_support
