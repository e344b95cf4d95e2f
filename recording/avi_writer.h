#pragma once
// Writer of one recording: a RIFF AVI with the fixed header area, "00dc" video, "01wb" audio
// and "02ex" extra chunks, and "idx1" at the end.
//
// Crash safety: the header area is valid from the start (movi and RIFF sizes 0 mean "up to the
// end of the file", which readers handle by scanning the chunks), and every chunk pair goes to
// the file with one direct write, so a full disk is reported by the very write that hit it.
// A write that fails is cut off again, so the file always ends at a whole chunk pair; close
// writes the index and the final header, or, when the index does not fit, a header that says
// there is none.
#include <sys/uio.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "recording/avi_header.h"
#include "recording/stream_description.h"
#include "win/error.h"

namespace recording {

class AviWriter {
 public:
  static constexpr int kOk = 0;
  static constexpr int kNotOpen = -1;
  static constexpr int kWriteFailed = -2;  // lastError() tells why (disk full, ...)
  static constexpr int kCreateFailed = -3;
  static constexpr int kFileTooLarge = -4;  // the 32-bit sizes would wrap; nothing written
  // Largest RIFF size a file may reach (its file size is 8 more).
  static constexpr std::uint64_t kMaxRiffSize = 0xFFFFFFFFull - 8;

  // Opens path with the writer's exclusive lock ("wb": replaces a file nobody writes) and
  // writes the provisional header. Null on failure: status -3, error the system error.
  static std::unique_ptr<AviWriter> create(const std::string& path, const StreamDescription* video,
                                           const StreamDescription* audio, int& status, win::ErrorCode& error);
  ~AviWriter();  // closes as close() does when that was not done
  AviWriter(const AviWriter&) = delete;
  AviWriter& operator=(const AviWriter&) = delete;

  // A "00dc" chunk of prefix + data (prefix: parameter sets put in front of a key picture,
  // may be empty), then, when extraLength is not 0, a "02ex" chunk.
  int writeVideo(const std::uint8_t* prefix, std::size_t prefixLength, const std::uint8_t* data, std::size_t length,
                 std::uint8_t pictureType, const std::uint8_t* extra, std::size_t extraLength);
  int writeVideo(const std::uint8_t* data, std::size_t length, std::uint8_t pictureType, const std::uint8_t* extra,
                 std::size_t extraLength) {
    return writeVideo(nullptr, 0, data, length, pictureType, extra, extraLength);
  }
  // A "01wb" chunk and, when extraLength is not 0, its "02ex".
  int writeAudio(const std::uint8_t* data, std::size_t length, const std::uint8_t* extra, std::size_t extraLength);
  // Writes "idx1" and the final header; closes the file. Later calls return kNotOpen.
  int close();

  win::ErrorCode lastError() const { return lastError_; }
  std::uint32_t videoChunks() const { return videoChunks_; }
  std::uint32_t audioChunks() const { return audioChunks_; }
  std::uint32_t extraChunks() const { return extraChunks_; }
  std::uint32_t moviSize() const { return moviSize_; }
  std::size_t indexEntries() const { return index_.size() / 16; }
  bool hasVideo() const { return hasVideo_; }
  bool hasAudio() const { return hasAudio_; }
  // Tests: a smaller limit than kMaxRiffSize.
  void setRiffLimit(std::uint64_t limit) { riffLimit_ = limit; }

 private:
  struct Part {
    const std::uint8_t* data;
    std::size_t length;
  };
  struct Chunk {
    const char* code;
    Part parts[2];
    std::uint32_t flags;
  };
  AviWriter() = default;
  int appendChunks(const Chunk* chunks, std::size_t count);
  bool writeAll(iovec* iov, int count);
  bool writeHeader(bool final, bool hasIndex);
  void cutBack();

  int fd_ = -1;
  std::string path_;
  bool hasVideo_ = false;
  bool hasAudio_ = false;
  StreamDescription video_;
  StreamDescription audio_;
  std::uint32_t videoChunks_ = 0;
  std::uint32_t audioChunks_ = 0;
  std::uint32_t extraChunks_ = 0;
  std::uint64_t audioBytes_ = 0;
  std::uint32_t moviSize_ = 4;
  std::vector<std::uint8_t> index_;
  std::uint64_t riffLimit_ = kMaxRiffSize;
  win::ErrorCode lastError_ = win::ERROR_SUCCESS;
};

}  // namespace recording
