#include "recording_avi_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

#include "recording/avi_layout.h"

namespace viewer {
namespace {

using recording::kAviFirstChunk;
using recording::kAviHeaderArea;
using recording::kAviMoviStart;

std::uint32_t le32(const std::uint8_t* p) { return bytes::load32(p); }

AviChunkKind kindOf(std::uint32_t id) {
  if (id == recording::code::kVideoChunk || id == recording::fourcc("00db")) return AviChunkKind::Video;
  if (id == recording::code::kAudioChunk) return AviChunkKind::Audio;
  return AviChunkKind::Other;
}

bool plausibleId(std::uint32_t id) {
  for (int i = 0; i < 4; ++i) {
    const std::uint8_t c = std::uint8_t(id >> (8 * i));
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

}  // namespace

RecordingAviReader::~RecordingAviReader() { close(); }

void RecordingAviReader::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  entries_.clear();
  info_ = {};
}

bool RecordingAviReader::readAt(std::uint64_t offset, void* out, std::size_t n) const {
  auto* p = static_cast<std::uint8_t*>(out);
  while (n > 0) {
    const ssize_t got = ::pread(fd_, p, n, off_t(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got, n -= std::size_t(got), offset += std::uint64_t(got);
  }
  return true;
}

std::string RecordingAviReader::videoCodingOf(const std::string& nativePath) {
  const int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  char c[4];
  const bool ok = ::pread(fd, c, 4, 188) == 4;
  ::close(fd);
  return ok ? std::string(c, 4) : std::string();
}

bool RecordingAviReader::open(const std::string& nativePath) {
  close();
  fd_ = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || std::uint64_t(st.st_size) < kAviFirstChunk) {
    close();
    return false;
  }
  std::uint8_t h[kAviFirstChunk];
  if (!readAt(0, h, sizeof h)) {
    close();
    return false;
  }
  const recording::AviFixedFields f = recording::readAviFixedFields(h, sizeof h);
  info_.fileSize = std::uint64_t(st.st_size);
  info_.riffSize = f.riffSize;
  info_.moviSize = f.moviSize;
  // A scale of 0 would divide by zero: the main header's frame time stands in, then 25.
  const std::uint32_t frameTime = le32(h + 32);
  const std::uint32_t per = f.scale ? f.scale : frameTime;
  info_.fps = per ? 1e6 / double(per) : 25.0;
  if (!(info_.fps >= 0.5 && info_.fps <= 240)) info_.fps = 25.0;
  info_.width = f.width;
  info_.height = f.height;
  info_.videoFourcc = le32(h + 188);
  const bool audio = le32(h + 1108) == recording::code::kList && le32(h + 1128) == recording::fourcc("auds");
  if (audio) {
    info_.audioTag = f.audioFormatTag;
    info_.channels = f.audioChannels;
    info_.sampleRate = f.audioSampleRate;
  }
  if (!loadIndex()) walkChunks();
  return true;
}

void RecordingAviReader::add(std::uint32_t id, std::uint32_t flags, std::uint64_t headerOffset, std::uint32_t size) {
  AviChunkEntry e;
  e.id = id;
  e.kind = kindOf(id);
  e.key = flags != 0;
  e.offset = headerOffset;
  e.size = size;
  if (e.kind == AviChunkKind::Video) e.picture = info_.videoChunks++;
  entries_.push_back(e);
}

// The index of a closed take: "idx1" right after the movie list, as many entries as the RIFF
// size leaves room for, each inside the movie list. Anything else and the chunks are walked.
bool RecordingAviReader::loadIndex() {
  recording::AviFixedFields f;
  f.riffSize = info_.riffSize;
  f.moviSize = info_.moviSize;
  const recording::AviIndexSpan span = recording::aviIndexSpan(info_.fileSize, f);
  if (span.count == 0) return false;
  const std::uint64_t bytes = span.count * recording::kAviIndexEntrySize;
  std::uint8_t tag[8];
  if (!readAt(span.start - 8, tag, 8) || le32(tag) != recording::code::kIndex || le32(tag + 4) != bytes) return false;
  std::vector<std::uint8_t> raw(bytes);
  if (!readAt(span.start, raw.data(), raw.size())) return false;
  const std::uint64_t moviEnd = kAviHeaderArea + 8 + info_.moviSize;
  entries_.reserve(span.count);
  for (std::size_t i = 0; i < raw.size(); i += recording::kAviIndexEntrySize) {
    const recording::AviIndexEntry e = recording::readAviIndexEntry(raw.data() + i);
    const std::uint64_t header = kAviMoviStart + e.offset;
    if (header + 8 + e.length > moviEnd) {  // an entry pointing outside the movie list
      entries_.clear();
      info_.videoChunks = 0;
      return false;
    }
    add(e.code, e.flags, header, e.length);
  }
  info_.fromIndex = true;
  return true;
}

void RecordingAviReader::walkChunks() {
  entries_.clear();
  info_.videoChunks = 0;
  // The movie list's size, when the writer set it, bounds the walk; a size of 0 (never closed)
  // means to the end of the file.
  std::uint64_t end = info_.fileSize;
  if (info_.moviSize >= 4 && kAviHeaderArea + 8 + info_.moviSize <= info_.fileSize)
    end = kAviHeaderArea + 8 + info_.moviSize;
  std::uint64_t at = kAviFirstChunk;
  std::uint8_t h[8];
  while (at + 8 <= end && readAt(at, h, 8)) {
    const std::uint32_t id = le32(h), size = le32(h + 4);
    if (!plausibleId(id) || at + 8 + size > end) break;  // torn or foreign: the take ends here
    // The writer marks key pictures only in the index: without it the player looks into the
    // chunks it jumps to (isKeyPicture).
    add(id, 0, at, size);
    at += 8 + size + (size & 1);
  }
}

bool RecordingAviReader::read(const AviChunkEntry& e, std::vector<std::uint8_t>& out) const {
  if (fd_ < 0 || e.size > kMaxChunk || e.offset + 8 + e.size > info_.fileSize) return false;
  std::uint8_t h[8];
  if (!readAt(e.offset, h, 8) || le32(h) != e.id || le32(h + 4) != e.size) return false;
  out.resize(e.size);
  return e.size == 0 || readAt(e.offset + 8, out.data(), e.size);
}

bool isKeyPicture(const std::uint8_t* data, std::size_t n) {
  // H.264 access units in start-code form: an IDR slice (5) or a sequence parameter set (7).
  for (std::size_t i = 0; i + 3 < n; ++i) {
    if (data[i] != 0 || data[i + 1] != 0 || data[i + 2] != 1) continue;
    const unsigned type = data[i + 3] & 0x1F;
    if (type == 5 || type == 7) return true;
    i += 2;
  }
  return false;
}

}  // namespace viewer
