#include "viewer/core/index_parser.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "viewer/core/byte_source.h"
#include "viewer/core/debug_line.h"
#include "viewer/core/event_index_file.h"
#include "win/error.h"

namespace viewer {
namespace {

enum class IndexState { Good, Missing, Redo, Unreadable };

// A version-2 header with a frame count is an index of ours. Anything else (another version,
// a short file, or count 0 from a recording whose writer never closed) is made anew.
IndexState inspect(const std::string& path, int& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return error == ENOENT ? IndexState::Missing : IndexState::Unreadable;
  }
  std::uint8_t h[kIndexHeaderSize];
  ssize_t n;
  do {
    n = ::pread(fd, h, sizeof h, 0);
  } while (n < 0 && errno == EINTR);
  ::close(fd);
  const EventIndexContents c = parseEventIndex(h, n > 0 ? static_cast<std::size_t>(n) : 0);
  return c.status == IndexReadStatus::Ok ? IndexState::Good : IndexState::Redo;
}

RebuildStatus statusOf(AviWalkStatus s) {
  switch (s) {
    case AviWalkStatus::Ok: return RebuildStatus::Rebuilt;
    case AviWalkStatus::Truncated: return RebuildStatus::Truncated;
    case AviWalkStatus::NotAvi:
    case AviWalkStatus::NoMovi: return RebuildStatus::NotAvi;
    case AviWalkStatus::ReadError: return RebuildStatus::ReadError;
  }
  return RebuildStatus::ReadError;
}

std::string joinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

bool indexRebuildDue(const std::string& folder, const std::string& name) {
  int error = 0;
  const IndexState s = inspect(indexPathFor(joinPath(folder, name)), error);
  return s == IndexState::Missing || s == IndexState::Redo;
}

CParser::CParser(std::string folder, std::string name)
    : recording_(joinPath(folder, name)), index_(indexPathFor(recording_)) {}

CParser::~CParser() { CloseIndex(); }

void CParser::CloseIndex() {
  if (indexOpen()) writer_.close();
}

int CParser::PrepareIndex() {
  if (index_.empty()) return 1;
  int error = 0;
  switch (inspect(index_, error)) {
    case IndexState::Good: return 1;
    case IndexState::Unreadable: debugLine("%s", errorText(error).c_str()); return 1;
    case IndexState::Missing:
    case IndexState::Redo: break;
  }
  // The recorder's writer: refuses an index a recording is still writing.
  if (writer_.open(index_.c_str()) != 0) {
    debugLine("파일 생성 실패");
    return 1;
  }
  eventLineWritten_ = false;
  return 0;
}

RebuildResult CParser::ParseMotionDetection(const ProgressSink& progress) {
  RebuildResult result;
  FileSource file;
  if (const int error = file.open(recording_); error != 0) {
    debugLine("Error in CParser::ParseMotionDetection() %s", errorText(error).c_str());
    CloseIndex();
    return result;
  }
  const AviWalkResult walk = walkAviFrames(
      file,
      [this](std::uint32_t, std::uint8_t marks) {
        if (!indexOpen()) return;
        if (marks & kMarkDigitalInput) debugLine("Parse : DIO Event");
        if (marks >= 0x20) debugLine("Parse : Motion Event");
        if (marks && !eventLineWritten_) {
          debugLine("Event Detected and Save it... Handle : 0x%.8x", 1u);
          eventLineWritten_ = true;
        }
        if (writer_.writeFrame(marks) == -2)
          debugLine("Error in CParser::FindMyDataField() %s", win::errorText(writer_.lastError()).c_str());
      },
      progress);
  result.status = statusOf(walk.status);
  result.frames = walk.videoFrames;
  result.eventFrames = walk.eventFrames;
  if (result.status == RebuildStatus::NotAvi) debugLine("AVI 정보 읽기 오류");
  if (indexOpen()) {
    const bool dropped = writer_.droppedRecords() != 0;
    if (writer_.close() != 0 || dropped) result.status = RebuildStatus::IndexWriteFailed;
  }
  debugLine("0x8x  <=====   CParser::ParseMotionDetection()\r\n");
  return result;
}

}  // namespace viewer
