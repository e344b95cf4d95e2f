#include "viewer/core/event_index_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace viewer {
EventIndexContents parseEventIndex(const std::uint8_t* data, std::size_t size) {
  EventIndexContents c;
  if (data == nullptr || size < kIndexHeaderSize) {
    c.status = IndexReadStatus::ShortHeader;
    return c;
  }
  const recording::EventIndexHeader h = recording::readEventIndexHeader(data);
  c.version = h.version;
  c.frameCount = h.frameCount;
  if (c.version != kIndexVersion) {
    c.status = IndexReadStatus::BadVersion;
    return c;
  }
  if (c.frameCount == 0) {
    c.status = IndexReadStatus::NoFrames;
    return c;
  }
  const std::size_t body = size - kIndexHeaderSize;
  c.tornBytes = body % kIndexRecordSize;
  c.records.reserve(body / kIndexRecordSize);
  for (std::size_t at = kIndexHeaderSize; at + kIndexRecordSize <= size; at += kIndexRecordSize) {
    const recording::EventIndexRecord e = recording::readEventIndexRecord(data + at);
    const IndexRecord r{e.frame, e.flags};
    if (r.frame >= c.frameCount) {
      ++c.droppedRecords;
      continue;
    }
    c.records.push_back(r);
  }
  c.status = IndexReadStatus::Ok;
  return c;
}

EventIndexContents readEventIndexFile(const std::string& path) {
  EventIndexContents c;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    c.error = errno;
    return c;
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t buf[340];  // twenty records at a time
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      c.error = errno;
      ::close(fd);
      return c;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buf, buf + n);
  }
  ::close(fd);
  return parseEventIndex(bytes.data(), bytes.size());
}

std::string indexPathFor(const std::string& recordingPath) {
  const auto dot = recordingPath.rfind('.');
  const auto slash = recordingPath.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  if (dot <= 2) return {};
  return recordingPath.substr(0, dot) + ".idx";
}

CEventSpanList mergeIntoSpans(const std::vector<IndexRecord>& records) {
  CEventSpanList list;
  EventSpan current;
  bool have = false;  // a span is open (frame 0 is a frame like any other)
  std::uint32_t previous = 0;
  for (const IndexRecord& r : records) {
    // A frame number that goes back starts a span of its own; unsigned, going back (across
    // the wrap too) would look like a small step forward.
    if (!have || r.frame < previous || r.frame - previous > 5) {
      if (have) list.add(current);
      current = EventSpan{r.frame, 0, false, r.flags};
      have = true;
    } else if (r.flags == current.flags) {
      current.end = r.frame;
      current.hasEnd = true;
    } else {
      list.add(current);
      current = EventSpan{r.frame, 0, false, r.flags};
    }
    previous = r.frame;
  }
  if (have) list.add(current);
  list.sortByStart();
  return list;
}

}  // namespace viewer
