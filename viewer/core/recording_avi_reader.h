#pragma once
// Reads a recording for the own player: the header fields at their fixed places (video scale,
// size and fourcc, audio format), and the list of chunks to play, from the "idx1" index when it
// agrees with the file, else by walking the chunks (a take whose writer never closed has no
// index). Every chunk is checked against the file again when it is read.
#include <cstdint>
#include <string>
#include <vector>

namespace viewer {

enum class AviChunkKind : std::uint8_t { Video, Audio, Other };

struct AviChunkEntry {
  AviChunkKind kind = AviChunkKind::Other;
  bool key = false;           // index flags not 0 (a key picture)
  std::uint32_t id = 0;       // "00dc", "01wb", "02ex", ...
  std::uint64_t offset = 0;   // of the chunk's 8-byte header in the file
  std::uint32_t size = 0;     // of its data
  std::uint32_t picture = 0;  // video chunks: their number, counted from 0
};

struct RecordingAviInfo {
  std::uint64_t fileSize = 0;
  std::uint32_t riffSize = 0, moviSize = 0;
  double fps = 25;  // 1 000 000 / scale; the main header's frame time when the scale is 0
  std::uint32_t width = 0, height = 0;
  std::uint32_t videoFourcc = 0;  // at 188
  std::uint16_t audioTag = 0;     // 0: no audio stream
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  bool fromIndex = false;  // the chunk list came from "idx1"
  std::uint32_t videoChunks = 0;
};

class RecordingAviReader {
 public:
  static constexpr std::uint32_t kMaxChunk = 225280;  // the player's chunk buffer

  RecordingAviReader() = default;
  ~RecordingAviReader();
  RecordingAviReader(const RecordingAviReader&) = delete;
  RecordingAviReader& operator=(const RecordingAviReader&) = delete;

  // False when the file cannot be opened or is too short for the header area.
  bool open(const std::string& nativePath);
  void close();
  const RecordingAviInfo& info() const { return info_; }
  const std::vector<AviChunkEntry>& entries() const { return entries_; }

  // Reads a chunk's data; false when its header in the file does not match the entry, it is
  // larger than kMaxChunk or the read falls short.
  bool read(const AviChunkEntry& e, std::vector<std::uint8_t>& out) const;

  // The four bytes at 188 of a file, "" when unreadable (opened, read and closed).
  static std::string videoCodingOf(const std::string& nativePath);

 private:
  bool readAt(std::uint64_t offset, void* out, std::size_t n) const;
  bool loadIndex();
  void walkChunks();
  void add(std::uint32_t id, std::uint32_t flags, std::uint64_t headerOffset, std::uint32_t size);

  int fd_ = -1;
  RecordingAviInfo info_;
  std::vector<AviChunkEntry> entries_;
};

// Whether an H.264 chunk starts a picture that needs no earlier one (an IDR slice or a
// sequence parameter set in it).
bool isKeyPicture(const std::uint8_t* data, std::size_t n);

}  // namespace viewer
