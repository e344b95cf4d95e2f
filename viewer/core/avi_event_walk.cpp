#include "viewer/core/avi_event_walk.h"

#include <algorithm>

#include "bytes/little_endian.h"
#include "recording/frame_extra_record.h"

namespace viewer {
namespace {

constexpr std::size_t kTrailerSize = 32;
constexpr std::size_t kTailBytes = 200;  // only the end of an MJPEG frame is read

using bytes::tagIs;
bool isVideoChunk(const std::uint8_t* id) { return (id[2] == 'd' && (id[3] == 'c' || id[3] == 'b')); }
bool isExtraChunk(const std::uint8_t* id) { return id[2] == 'e' && id[3] == 'x'; }

bool readExact(ByteSource& f, std::uint64_t at, std::uint8_t* out, std::size_t n, bool& ioError) {
  const long r = f.readAt(at, out, n);
  if (r < 0) ioError = true;
  return r == static_cast<long>(n);
}

class Progress {
 public:
  Progress(const ProgressSink& sink, std::uint64_t size) : sink_(sink), size_(size ? size : 1) {}
  void at(std::uint64_t offset) {
    const int p = static_cast<int>(std::min<std::uint64_t>(offset, size_) * 100 / size_);
    if (p != last_ && sink_) sink_(p);
    last_ = p;
  }

 private:
  const ProgressSink& sink_;
  std::uint64_t size_;
  int last_ = -1;
};

}  // namespace

std::uint8_t mjpegTrailerMarks(const std::uint8_t* tail, std::size_t n) {
  std::uint8_t marks = 0;
  for (std::size_t k = 0; k + 2 + kTrailerSize <= n; ++k) {
    if (tail[k] != 0xFF || tail[k + 1] != 0xD9) continue;
    const std::uint8_t* t = tail + k + 2;
    if (bytes::load16(t + 9) != 1) continue;
    if (t[28] & 0x02) marks |= kMarkDigitalInput;
    if (t[28] & 0x80) marks |= kMarkMotion;
  }
  return marks;
}

AviWalkResult walkAviFrames(ByteSource& file, const FrameMarksSink& frame, const ProgressSink& progressSink) {
  AviWalkResult result;
  bool ioError = false;
  const std::uint64_t fileSize = file.size();
  std::uint8_t head[128] = {};
  if (!readExact(file, 0, head, sizeof head, ioError) || !tagIs(head, "RIFF") || !tagIs(head + 8, "AVI ")) {
    result.status = ioError ? AviWalkStatus::ReadError : AviWalkStatus::NotAvi;
    return result;
  }
  bool mainHeader = false;
  for (std::size_t at = 0; at + 4 <= sizeof head && !mainHeader; at += 4) mainHeader = tagIs(head + at, "avih");
  if (!mainHeader) return result;

  // The movie list among the top-level chunks (size 0: a take still open, up to the end).
  std::uint64_t moviStart = 0, moviEnd = 0;
  bool cut = false;
  for (std::uint64_t at = 12; at + 12 <= fileSize;) {
    std::uint8_t h[12];
    if (!readExact(file, at, h, sizeof h, ioError)) break;
    const std::uint32_t size = bytes::load32(h + 4);
    if (tagIs(h, "LIST") && tagIs(h + 8, "movi")) {
      moviStart = at + 12;
      moviEnd = size == 0 ? fileSize : at + 8 + size;
      if (moviEnd > fileSize) {
        moviEnd = fileSize;
        cut = true;
      }
      break;
    }
    at += 8 + std::uint64_t{size} + (size & 1);
  }
  if (moviStart == 0) {
    result.status = ioError ? AviWalkStatus::ReadError : AviWalkStatus::NoMovi;
    return result;
  }

  Progress progress(progressSink, fileSize);
  progress.at(0);
  bool pending = false;  // a video frame whose marks may still come
  bool lastWasVideo = false;
  std::uint8_t marks = 0;
  const auto flush = [&] {
    if (!pending) return;
    if (marks) ++result.eventFrames;
    if (frame) frame(result.videoFrames, marks);
    ++result.videoFrames;
    pending = false;
  };
  std::uint64_t at = moviStart;
  while (at < moviEnd) {
    std::uint8_t h[8];
    if (moviEnd - at < 8 || !readExact(file, at, h, sizeof h, ioError)) {
      cut = true;
      break;
    }
    const std::uint32_t size = bytes::load32(h + 4);
    if (tagIs(h, "LIST")) {  // a "rec " group: its chunks follow
      at += 12;
      continue;
    }
    if (tagIs(h, "idx1")) break;
    const std::uint64_t dataAt = at + 8;
    if (dataAt + size > moviEnd) {
      cut = true;
      break;
    }
    if (isVideoChunk(h)) {
      flush();
      pending = true;
      marks = 0;
      std::uint8_t start[2];
      if (size >= 2 && readExact(file, dataAt, start, 2, ioError) && start[0] == 0xFF && start[1] == 0xD8) {
        std::uint8_t tail[kTailBytes];
        const std::size_t n = std::min<std::size_t>(size, kTailBytes);
        if (readExact(file, dataAt + size - n, tail, n, ioError)) marks |= mjpegTrailerMarks(tail, n);
      }
      lastWasVideo = true;
    } else {
      std::uint8_t extra[recording::kFrameExtraRecordSize];
      if (isExtraChunk(h) && lastWasVideo && size >= sizeof extra &&
          readExact(file, dataAt, extra, sizeof extra, ioError)) {
        marks |= recording::readFrameExtraRecord(extra).eventMarks;
      }
      lastWasVideo = false;
    }
    if (ioError) break;
    at = dataAt + size + (size & 1);
    progress.at(at);
  }
  flush();
  progress.at(fileSize);
  result.status = ioError ? AviWalkStatus::ReadError : (cut ? AviWalkStatus::Truncated : AviWalkStatus::Ok);
  return result;
}

}  // namespace viewer
