// Recording bytes from the fuzzer as a file for the own player's reader: the header fields, the
// idx1 index or the chunk walk, then every chunk read back; nothing in the file is trusted.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "viewer/core/recording_avi_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int fd = memfd_create("take", 0);
  if (fd < 0) return 0;
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  viewer::RecordingAviReader reader;
  if (reader.open(path)) {
    const viewer::RecordingAviInfo& info = reader.info();
    std::uint32_t pictures = 0;
    std::vector<std::uint8_t> chunk;
    for (const viewer::AviChunkEntry& e : reader.entries()) {
      if (e.offset + 8 + e.size > info.fileSize) __builtin_trap();
      if (e.kind == viewer::AviChunkKind::Video && e.picture != pictures++) __builtin_trap();
      if (reader.read(e, chunk)) {
        if (chunk.size() != e.size || chunk.size() > viewer::RecordingAviReader::kMaxChunk) __builtin_trap();
        viewer::isKeyPicture(chunk.data(), chunk.size());
      }
    }
    if (pictures != info.videoChunks) __builtin_trap();
    if (!(info.fps > 0)) __builtin_trap();
  }
  reader.close();
  viewer::RecordingAviReader::videoCodingOf(path);
  ::close(fd);
  return 0;
}
