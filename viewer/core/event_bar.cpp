#include "viewer/core/event_bar.h"

#include "viewer/core/debug_line.h"

namespace viewer {

int EventBar::SetIndexFile(const std::string& recordingPath) {
  const std::string path = indexPathFor(recordingPath);
  if (path.empty()) return 0;
  Clear();
  lastRead_ = readEventIndexFile(path);
  switch (lastRead_.status) {
    case IndexReadStatus::CannotOpen:
      debugLine("CMotionEvent::SetIndexFile %s", errorText(lastRead_.error).c_str());
      return 0;
    case IndexReadStatus::NoFrames:
      debugLine("CMotionEvent::SetIndexFile    인덱스 파일에서 프레임의 길이가 0 이다.\nCMotionEvent::SetIndexFile");
      return 0;
    case IndexReadStatus::ShortHeader:
    case IndexReadStatus::BadVersion:
      debugLine("CMotionEvent::SetIndexFile    not an event index (version %u)", lastRead_.version);
      return 0;
    case IndexReadStatus::Ok: break;
  }
  if (lastRead_.tornBytes || lastRead_.droppedRecords) {
    debugLine("CMotionEvent::SetIndexFile    damaged index: %zu torn bytes, %zu records past the end",
              lastRead_.tornBytes, lastRead_.droppedRecords);
  }
  maximum_ = lastRead_.frameCount;
  spans_ = mergeIntoSpans(lastRead_.records);
  if (!spans_.empty()) position_ = spans_.first()->start;
  return 1;
}

void EventBar::Clear() {
  spans_.clear();
  position_ = -1;
  maximum_ = 0;
}

bool EventBar::SetPos(std::int64_t frame) {
  if (frame < minimum() || frame > maximum_) {
    debugLine("CMotionEvent::SetPos    범위 초과");
    return false;
  }
  position_ = frame;
  return true;
}

int EventBar::xOf(std::int64_t frame, int width) const {
  const std::int64_t range = std::int64_t{maximum_} - minimum();
  if (range <= 0) return 3;  // no index: everything at the left end
  return static_cast<int>(frame * (width - 20) / range + 3);
}

bool EventBar::onThumb(int x, int y, int width, int height) const {
  const int tx = xOf(position_, width);
  return x >= tx - 4 && x <= tx + 4 && y >= height / 2 - 7 && y <= height / 2;
}

double EventBar::fraction() const { return maximum_ ? double(position_) / double(maximum_) : 0.0; }

bool EventBar::groupHoldsStart(std::int64_t from, std::int64_t to) const {
  for (std::int64_t f = from < 0 ? 0 : from; f <= to; ++f) {
    if (spans_.findStart(static_cast<std::uint32_t>(f))) return true;
  }
  return false;
}

bool EventBar::clickJump(int mouseX, int width) {
  if (position_ >= 0) {
    const int thumb = xOf(position_, width);
    const std::int64_t range = std::int64_t{maximum_} - minimum();
    if (mouseX > thumb) {
      for (std::int64_t n = position_; n < range - 5; n += 5) {
        if (groupHoldsStart(n, n + 4) && xOf(n, width) > thumb) {
          position_ = n;
          break;
        }
      }
    } else if (mouseX < thumb) {
      for (std::int64_t n = position_; n > 0; n -= 5) {
        if (groupHoldsStart(n - 4, n) && xOf(n, width) < thumb) {
          position_ = n;
          break;
        }
      }
    }
  }
  return !spans_.empty();
}

bool EventBar::dragTo(int mouseX, int width) {
  if (mouseX < 3 || mouseX > width - 3) return false;
  std::int64_t lastStart = -1;
  for (std::int64_t i = 0; i <= maximum_; ++i) {
    const auto frame = static_cast<std::uint32_t>(i);
    if (spans_.findStart(frame) && xOf(i, width) <= mouseX) lastStart = i;
    if (!spans_.findContaining(frame) || xOf(i, width) <= mouseX) continue;
    std::int64_t target = i;
    if (lastStart >= 0 && lastStart != i) {
      const int mid = (xOf(lastStart, width) + xOf(i, width)) / 2;
      if (mouseX <= mid) target = lastStart;
    }
    const bool moved = target != position_;
    position_ = target;
    return moved;
  }
  return false;
}

}  // namespace viewer
