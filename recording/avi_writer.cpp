#include "recording/avi_writer.h"

#include <unistd.h>

#include <cerrno>

#include "bytes/little_endian.h"
#include "recording/file_errors.h"
#include "win/file_rules.h"

namespace recording {
namespace {

constexpr std::size_t kIndexGrowth = 1000 * 16;
const std::uint8_t kPad[1] = {0};

std::uint32_t padded(std::uint64_t length) { return static_cast<std::uint32_t>(length + (length & 1)); }

}  // namespace

std::unique_ptr<AviWriter> AviWriter::create(const std::string& path, const StreamDescription* video,
                                             const StreamDescription* audio, int& status, win::ErrorCode& error) {
  std::unique_ptr<AviWriter> w(new AviWriter());
  w->path_ = path;
  if (video) {
    w->hasVideo_ = true;
    w->video_ = *video;
  }
  if (audio) {
    w->hasAudio_ = true;
    w->audio_ = *audio;
  }
  error = win::openExclusiveWriter(path, win::CreateMode::CreateAlways, w->fd_);
  if (error == win::ERROR_SUCCESS && !w->writeHeader(false, false)) error = w->lastError_;
  if (error != win::ERROR_SUCCESS) {
    if (w->fd_ >= 0) ::close(w->fd_);
    w->fd_ = -1;
    status = kCreateFailed;
    return nullptr;
  }
  w->index_.reserve(kIndexGrowth);
  status = kOk;
  return w;
}

AviWriter::~AviWriter() {
  if (fd_ >= 0) close();
}

bool AviWriter::writeAll(iovec* iov, int count) {
  while (count > 0) {
    const ssize_t n = ::writev(fd_, iov, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      lastError_ = fileErrorFromErrno(errno);
      return false;
    }
    std::size_t done = static_cast<std::size_t>(n);
    while (count > 0 && done >= iov->iov_len) {
      done -= iov->iov_len;
      ++iov;
      --count;
    }
    if (count > 0) {
      iov->iov_base = static_cast<std::uint8_t*>(iov->iov_base) + done;
      iov->iov_len -= done;
    }
  }
  return true;
}

// The provisional header has sizes 0 ("to the end of the file") and zero counts; the final one
// the real sizes, counts and, when the index was written, the index flag.
bool AviWriter::writeHeader(bool final, bool hasIndex) {
  std::uint8_t header[kAviFirstChunk];
  AviCounts c;
  c.videoChunks = videoChunks_;
  c.audioBytes = audioBytes_;
  c.hasIndex = hasIndex;
  c.moviSize = final ? moviSize_ : 0;
  c.riffSize = final ? static_cast<std::uint32_t>(kAviHeaderArea + moviSize_ + (hasIndex ? 8 + index_.size() : 0)) : 0;
  buildAviHeader(hasVideo_ ? &video_ : nullptr, hasAudio_ ? &audio_ : nullptr, c, header);
  std::size_t off = 0;
  while (off < sizeof header) {
    const ssize_t n = ::pwrite(fd_, header + off, sizeof header - off, static_cast<off_t>(off));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      lastError_ = fileErrorFromErrno(n < 0 ? errno : ENOSPC);
      return false;
    }
    off += static_cast<std::size_t>(n);
  }
  if (!final && ::lseek(fd_, kAviFirstChunk, SEEK_SET) < 0) {
    lastError_ = fileErrorFromErrno(errno);
    return false;
  }
  return true;
}

// After a failed write: the file ends again after the last whole chunk pair.
void AviWriter::cutBack() {
  const off_t end = static_cast<off_t>(kAviMoviStart + moviSize_);
  if (::ftruncate(fd_, end) != 0) return;
  ::lseek(fd_, end, SEEK_SET);
}

int AviWriter::appendChunks(const Chunk* chunks, std::size_t count) {
  if (fd_ < 0) return kNotOpen;
  std::uint64_t add = 0;
  for (std::size_t i = 0; i < count; ++i) {
    add += 8 + padded(chunks[i].parts[0].length + chunks[i].parts[1].length);
  }
  // Refuse before the RIFF size (movi, its header, the index and the entries to come) wraps.
  const std::uint64_t riffAfter = kAviHeaderArea + moviSize_ + add + 8 + index_.size() + 16 * count;
  if (riffAfter > riffLimit_) {
    lastError_ = kErrorFileTooLarge;
    return kFileTooLarge;
  }
  std::uint8_t heads[2][8];
  iovec iov[8];
  int n = 0;
  std::uint32_t offset = moviSize_;
  const std::size_t indexBefore = index_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Chunk& c = chunks[i];
    const std::size_t length = c.parts[0].length + c.parts[1].length;
    bytes::storeTag(heads[i], c.code);
    bytes::store32(heads[i] + 4, static_cast<std::uint32_t>(length));
    iov[n++] = {heads[i], 8};
    for (const Part& p : c.parts) {
      if (p.length != 0) iov[n++] = {const_cast<std::uint8_t*>(p.data), p.length};
    }
    if (length & 1) iov[n++] = {const_cast<std::uint8_t*>(kPad), 1};
    if (index_.size() + 16 > index_.capacity()) index_.reserve(index_.capacity() + kIndexGrowth);
    std::uint8_t entry[kAviIndexEntrySize];
    writeAviIndexEntry({bytes::load32(heads[i]), c.flags, offset, static_cast<std::uint32_t>(length)}, entry);
    index_.insert(index_.end(), entry, entry + kAviIndexEntrySize);
    offset += 8 + padded(length);
  }
  if (!writeAll(iov, n)) {
    index_.resize(indexBefore);
    cutBack();
    return kWriteFailed;
  }
  moviSize_ = offset;
  return kOk;
}

int AviWriter::writeVideo(const std::uint8_t* prefix, std::size_t prefixLength, const std::uint8_t* data,
                          std::size_t length, std::uint8_t pictureType, const std::uint8_t* extra,
                          std::size_t extraLength) {
  const std::uint32_t flags = pictureType == 'I' || pictureType == 'H' ? kAviKeyFrame : 0;
  const Chunk chunks[2] = {{"00dc", {{prefix, prefix ? prefixLength : 0}, {data, length}}, flags},
                           {"02ex", {{extra, extraLength}, {nullptr, 0}}, 0}};
  const int r = appendChunks(chunks, extraLength != 0 ? 2 : 1);
  if (r == kOk) {
    ++videoChunks_;
    if (extraLength != 0) ++extraChunks_;
  }
  return r;
}

int AviWriter::writeAudio(const std::uint8_t* data, std::size_t length, const std::uint8_t* extra,
                          std::size_t extraLength) {
  const Chunk chunks[2] = {{"01wb", {{data, length}, {nullptr, 0}}, kAviKeyFrame},
                           {"02ex", {{extra, extraLength}, {nullptr, 0}}, 0}};
  const int r = appendChunks(chunks, extraLength != 0 ? 2 : 1);
  if (r == kOk) {
    ++audioChunks_;
    audioBytes_ += length;
    if (extraLength != 0) ++extraChunks_;
  }
  return r;
}

int AviWriter::close() {
  if (fd_ < 0) return kNotOpen;
  int result = kOk;
  bool hasIndex = false;
  if (!index_.empty()) {
    std::uint8_t head[8];
    bytes::storeTag(head, "idx1");
    bytes::store32(head + 4, static_cast<std::uint32_t>(index_.size()));
    iovec iov[2] = {{head, 8}, {index_.data(), index_.size()}};
    hasIndex = writeAll(iov, 2);
    if (!hasIndex) {
      // No room for the index: the file stays a valid AVI that readers scan.
      cutBack();
      result = kWriteFailed;
    }
  }
  if (!writeHeader(true, hasIndex)) result = kWriteFailed;
  if (::close(fd_) != 0 && result == kOk) {
    lastError_ = fileErrorFromErrno(errno);
    result = kWriteFailed;
  }
  fd_ = -1;
  return result;
}

}  // namespace recording
