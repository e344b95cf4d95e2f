#include "netsource/pipeline/video_runable_queue.h"

#include <chrono>
#include <cstring>
#include <deque>
#include <exception>

#include "debug/udp_debug_printf.h"
#include "netsource/pipeline/video_frame_decoder.h"

namespace pipeline {

namespace {
using Clock = std::chrono::steady_clock;
std::uint32_t tickNow() {
  return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
}
}  // namespace

struct QLVVideoRunableQue::Core {
  Core(std::shared_ptr<FramePool> sharedPool, std::shared_ptr<GraphEventRelay> relay)
      : pool(std::move(sharedPool)), input(pool.get()), events(std::move(relay)) {}

  std::shared_ptr<FramePool> pool;
  CompressedFrameQueue input;
  PictureDoubleBuffer pictures;
  std::shared_ptr<GraphEventRelay> events;

  std::mutex formatMutex;
  VideoOutputFormat format;
  std::string host;
  int port = 0;

  // Frame information in decoding order, each tagged with the index the decoder carries.
  std::mutex infoMutex;
  std::deque<std::pair<std::uint64_t, PictureInfo>> info;
  // Frame numbers and steps of the inputs in decoding order. Pictures leave a decoder with
  // 'B' pictures in display order: each takes the next of these, so the pin sees its numbers
  // rise by the device's own steps and paces as it would without reordering.
  std::deque<std::pair<std::uint32_t, std::uint32_t>> numbers;
  static constexpr std::size_t kInfoEntries = 7;
  std::atomic<bool> resetInfo{false};

  win::StopToken stop;  // the running thread's, set as it starts

  std::atomic<std::uint64_t> decoded{0}, refused{0};

  // Decoder state: the thread's alone.
  VideoFrameDecoder decoder;
  netlib::FourCC codec = 0;
  std::uint32_t width = 0, height = 0;
  bool noBPictures = false;
  bool everOpened = false;
  std::uint64_t nextIndex = 0;

  std::string who() {
    std::lock_guard<std::mutex> lock(formatMutex);
    return host;
  }
  int whoPort() {
    std::lock_guard<std::mutex> lock(formatMutex);
    return port;
  }
  VideoOutputFormat currentFormat() {
    std::lock_guard<std::mutex> lock(formatMutex);
    return format;
  }
  void pause(int ms) { stop.WaitFor(std::chrono::milliseconds(ms)); }
  bool stopRequested() const { return stop.StopRequested(); }

  bool waitForFormat() {
    while (!stopRequested()) {
      if (currentFormat().code != 0) return true;
      pause(20);
    }
    return false;
  }

  void remember(std::uint64_t index, const FrameRecord& r) {
    PictureInfo p;
    p.format = r.format;
    p.frameNumber = r.frameNumber;
    p.seconds = r.seconds;
    p.microseconds = r.microseconds;
    p.pictureType = r.pictureType;
    p.tick = tickNow();
    p.frameStep = r.frameStep;
    std::lock_guard<std::mutex> lock(infoMutex);
    if (info.size() >= kInfoEntries) info.pop_front();
    info.emplace_back(index, p);
    if (numbers.size() >= kInfoEntries) numbers.pop_front();
    numbers.emplace_back(p.frameNumber, p.frameStep);
  }

  // The information of the input a picture came from; by index when the decoder carries it.
  // The input of a reordered picture stays until its picture comes. Older inputs still waiting
  // when a picture comes gave none and go, with as many of the oldest numbers: a 'P' or key
  // picture leaves after every older reference, a 'B' picture may pass at most one of them.
  bool infoFor(std::uint64_t index, bool byIndex, PictureInfo* out) {
    std::lock_guard<std::mutex> lock(infoMutex);
    auto own = info.begin();
    if (byIndex) {
      while (own != info.end() && own->first != index) ++own;
    }
    if (own == info.end()) return false;
    const bool bPicture = own->second.pictureType == 'B';
    *out = own->second;
    info.erase(own);
    bool heldReferenceKept = false;
    for (auto it = info.end(); it != info.begin();) {
      --it;
      if (!byIndex || it->first >= index) continue;
      if (bPicture && it->second.pictureType != 'B' && !heldReferenceKept) {
        heldReferenceKept = true;
        continue;
      }
      it = info.erase(it);
      if (!numbers.empty()) numbers.pop_front();
    }
    if (!numbers.empty()) {
      out->frameNumber = numbers.front().first;
      out->frameStep = numbers.front().second;
      numbers.pop_front();
    }
    return true;
  }

  void onPicture(const YuvPlanes& picture, std::uint64_t index) {
    PictureInfo pi;
    if (!infoFor(index, decoder.pairsByIndex(), &pi)) {
      UdpDebugPrintf("[%s, %d] QLVVideoRunableQue::DecodingThreadRun => headNode ERROR !", who().c_str(), whoPort());
      return;
    }
    const VideoOutputFormat f = currentFormat();
    // The decoded size decides the length, checked before anything is written.
    const std::uint64_t length = pictureLength(f.code, picture.width, picture.height);
    if (length >= PictureDoubleBuffer::kLimit) {
      UdpDebugPrintf("[%s, %d] QLVVideoRunableQue::DecodingThreadRun => payloadsize ERROR [%llu vs %zu]!",
                     who().c_str(), whoPort(), static_cast<unsigned long long>(length), PictureDoubleBuffer::kLimit);
      refused.fetch_add(1);
      return;
    }
    int slot = -1;
    while ((slot = pictures.takeFree(std::size_t(length))) < 0) {
      if (stopRequested()) return;
      pause(5);
    }
    PictureSlot& s = pictures.slot(slot);
    const std::size_t written = length ? convertPicture(picture, f.code, s.pixels.data(), s.pixels.size()) : 0;
    s.info = pi;
    s.length = std::uint32_t(written);
    pictures.publish(slot);
    decoded.fetch_add(1);
  }

  void decodeOne(FrameRecord* r) {
    // Frame types I and IP have no 'B' pictures: MPEG-1/2 need not wait a frame for reordering.
    const bool noB = r->format.frameType == 1 || r->format.frameType == 2;
    const bool modeChanged = noB != noBPictures && VideoFrameDecoder::holdsPicturesBack(r->format.codec);
    if (r->format.codec != codec || r->format.width != width || r->format.height != height || modeChanged) {
      codec = r->format.codec, width = r->format.width, height = r->format.height, noBPictures = noB;
      everOpened = decoder.open(codec, width, height, noBPictures);
      if (!everOpened)
        UdpDebugPrintf("[%s, %d] QLVVideoRunableQue => cannot open the decoder for %s %ux%u", who().c_str(), whoPort(),
                       netlib::fourccText(codec).c_str(), unsigned(width), unsigned(height));
    }
    if (!decoder.isOpen()) return;  // frames of a coding that cannot be decoded are dropped
    const std::uint64_t index = nextIndex++;
    remember(index, *r);
    decoder.decode(r->data(), r->dataLength, index, [this](const YuvPlanes& p, std::uint64_t i) { onPicture(p, i); });
  }

  void run() {
    FrameRecord* previous = nullptr;
    while (!stopRequested()) {
      if (previous) {
        input.release(previous);
        previous = nullptr;
      }
      if (resetInfo.exchange(false)) {
        std::lock_guard<std::mutex> lock(infoMutex);
        info.clear();
        numbers.clear();
      }
      if (pictures.freeCount() == 0) {
        pause(5);
        continue;
      }
      FrameRecord* r = input.takeRecord();
      if (!r) {
        pause(5);
        continue;
      }
      previous = r;
      decodeOne(r);
    }
    if (previous) input.release(previous);
  }

  void threadBody(const win::StopToken& token) {
    stop = token;
    if (!waitForFormat()) {
      events->post(kEventOutputTypeChanged, 0, 0);
      UdpDebugPrintf("[%s, %d] QLVVideoRunableQue::decodingThreadFunc => DecodingThreadInit ERROR !", who().c_str(),
                     whoPort());
      return;
    }
    // An exception restarts the loop with fresh decoder state, as a restarted thread would.
    while (!stopRequested()) {
      try {
        run();
      } catch (const std::exception&) {
        UdpDebugPrintf("[%s, %d] decodingThreadFunc exception !!!", who().c_str(), whoPort());
        decoder.close();
        codec = 0;
        continue;
      }
      break;
    }
    decoder.close();
    codec = 0, width = height = 0;
  }
};

QLVVideoRunableQue::QLVVideoRunableQue(std::shared_ptr<FramePool> pool, std::shared_ptr<GraphEventRelay> events)
    : core_(std::make_shared<Core>(pool, std::move(events))) {}

QLVVideoRunableQue::~QLVVideoRunableQue() {
  stop();
  // Pictures and input records go back while the pool still exists.
  if (!started_.load()) core_->input.reset();
}

int QLVVideoRunableQue::put(FrameRecord* record) { return core_->input.put(record); }

bool QLVVideoRunableQue::next(VideoItem* item) {
  const int slot = core_->pictures.takeReady();
  if (slot < 0) return false;
  PictureSlot& s = core_->pictures.slot(slot);
  *item = VideoItem{};
  item->format = &s.info.format;
  item->frameNumber = s.info.frameNumber;
  item->seconds = s.info.seconds;
  item->microseconds = s.info.microseconds;
  item->pictureType = s.info.pictureType;
  item->tick = s.info.tick;
  item->frameStep = s.info.frameStep;
  item->data = s.pixels.data();
  item->length = s.length;
  item->slot = slot;
  return true;
}

int QLVVideoRunableQue::giveBack(const VideoItem& item, int) {
  if (item.slot < 0) return -1;
  core_->pictures.giveBack(item.slot);
  return 0;
}

void QLVVideoRunableQue::trim() { core_->input.trim(); }

void QLVVideoRunableQue::reset() {
  core_->input.reset();
  core_->pictures.reset();
  core_->resetInfo.store(true);
  if (!started_.load()) {
    std::lock_guard<std::mutex> lock(core_->infoMutex);
    core_->info.clear();
    core_->numbers.clear();
  }
}

int QLVVideoRunableQue::depth() const { return core_->pictures.readyCount() + core_->input.depth(); }

void QLVVideoRunableQue::setOutputFormat(const VideoOutputFormat& format) {
  std::lock_guard<std::mutex> lock(core_->formatMutex);
  core_->format = format;
}

void QLVVideoRunableQue::setDebugIdentity(const std::string& host, int port) {
  std::lock_guard<std::mutex> lock(core_->formatMutex);
  core_->host = host;
  core_->port = port;
}

int QLVVideoRunableQue::startThread(const char* what) {
  if (started_.load()) {
    UdpDebugPrintf("[%s, %d] QLVVideoRunableQue::%s => m_hDecodingThread ERROR !", core_->who().c_str(),
                   core_->whoPort(), what);
    return -1;
  }
  if (!worker_.Start([core = core_](const win::StopToken& stop) { core->threadBody(stop); })) {
    UdpDebugPrintf("[%s, %d] QLVVideoRunableQue::%s => CreateThread ERROR !", core_->who().c_str(), core_->whoPort(),
                   what);
    return -1;
  }
  started_.store(true);
  return 0;
}

int QLVVideoRunableQue::start() { return startThread("start"); }

int QLVVideoRunableQue::restart() {
  stop();
  return startThread("restart");
}

void QLVVideoRunableQue::stop() {
  worker_.RequestStop();
  if (started_.exchange(false) && !worker_.Stop(std::chrono::milliseconds(3000))) {
    // The thread keeps its core; this object starts over with a new one.
    auto events = core_->events;
    core_ = std::make_shared<Core>(core_->pool, events);
  }
  std::lock_guard<std::mutex> lock(core_->formatMutex);
  core_->format = VideoOutputFormat{};
}

std::uint64_t QLVVideoRunableQue::picturesDecoded() const { return core_->decoded.load(); }
std::uint64_t QLVVideoRunableQue::picturesRefused() const { return core_->refused.load(); }

}  // namespace pipeline
