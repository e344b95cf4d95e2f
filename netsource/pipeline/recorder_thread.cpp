#include "netsource/pipeline/recorder_thread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "netsource/pipeline/voice_frames.h"
#include "recording/avi_writer.h"
#include "recording/event_index_writer.h"
#include "recording/file_errors.h"
#include "recording/frame_extra_record.h"

namespace pipeline {

using recording::AviWriter;
using recording::CEventIndexWriter;
using recording::isDiskFull;
using recording::kErrorNetNameDeleted;
using recording::kFrameExtraRecordSize;
using recording::StreamDescription;
using recording::writeFrameExtraRecord;

namespace {
constexpr auto kPause = std::chrono::milliseconds(10);
// Without work the thread sleeps until the feeder holds a batch, at most this long: a frame
// waits no longer than this before it is written. Stops and new paths wake it at once.
constexpr auto kIdleWait = std::chrono::milliseconds(100);
}  // namespace

struct RecorderThread::Job {
  Job(std::shared_ptr<RecordFeeder> f, RecorderEventSink s) : feeder(std::move(f)), sink(std::move(s)) {}

  // Shared with the callers, under mutex.
  std::shared_ptr<RecordFeeder> feeder;
  RecorderEventSink sink;
  mutable std::mutex mutex;
  std::condition_variable changed;
  std::string path;
  bool pathChanged = false;
  bool pathTaken = false;
  bool starting = false;  // the host readied the queues for the first path
  std::string indexPath;
  bool indexChanged = false;
  bool indexTaken = false;
  bool saveIndex = false;
  bool recordAudio = false;
  StreamDescription audio;
  bool running = false;
  std::atomic<bool> silenced{false};  // the owner gave up waiting: report nothing more
  std::atomic<std::uint64_t> videoWritten{0};
  std::atomic<std::uint64_t> audioWritten{0};

  // The thread's own.
  std::unique_ptr<AviWriter> writer;
  std::unique_ptr<CEventIndexWriter> index;
  std::string filePath;
  std::string fileIndexPath;
  bool indexTried = false;
  bool idle = false;  // after a codec change
  bool firstPicture = true;
  netlib::FourCC fileCodec = 0;
  std::uint8_t prefix[SequenceHeader::kMax] = {};
  std::uint8_t sound[kAudioBufferData] = {};

  void post(long code, long p1, long p2) {
    if (!silenced && sink) sink(code, p1, p2);
  }
  void run(const win::StopToken& stop);
  void takeChanges();
  bool createFile(const FrameFormat& video);
  bool writeVideo(bool& end);
  bool writeAudio(bool& end);
  void writeFailed(win::ErrorCode error, bool& end);
  void cleanup();
};

void RecorderThread::Job::takeChanges() {
  std::lock_guard<std::mutex> lock(mutex);
  bool signal = false;
  if (pathChanged) {
    // A later path starts its file at the next key picture.
    if (!starting) feeder->resetQueues();
    starting = false;
    writer.reset();  // closes: index and final header
    filePath = path;
    firstPicture = true;
    pathChanged = false;
    pathTaken = true;
    signal = true;
  }
  if (indexChanged) {
    if (index && index->state() == CEventIndexWriter::kStateOpen) index->close();
    fileIndexPath = indexPath;
    indexTried = false;
    indexChanged = false;
    indexTaken = true;
    signal = true;
  }
  if (!saveIndex && index) {
    index.reset();
    indexTaken = true;
    signal = true;
  } else if (saveIndex && !index) {
    index = std::make_unique<CEventIndexWriter>();
  }
  if (signal) changed.notify_all();
}

bool RecorderThread::Job::createFile(const FrameFormat& f) {
  StreamDescription video;
  video.tag = netlib::tag::kVide;
  video.fourcc = f.codec;
  video.fps = static_cast<std::uint8_t>(f.fps);
  video.bitrate = f.bitrate * 1000;
  video.width = f.width;
  video.height = f.height;
  StreamDescription sound;
  bool withAudio = false;
  {
    std::lock_guard<std::mutex> lock(mutex);
    sound = audio;
    withAudio = recordAudio;
  }
  sound.tag = netlib::tag::kAudi;
  int status = 0;
  win::ErrorCode error = 0;
  writer = AviWriter::create(filePath, &video, withAudio ? &sound : nullptr, status, error);
  if (writer) {
    fileCodec = f.codec;
    indexTried = false;
    return true;
  }
  const long e = static_cast<long>(error);
  if (isDiskFull(error)) {
    post(EC_ERRORABORT, kDiskFullResult, 0);
  } else if (error == win::ERROR_FILE_EXISTS || error == win::ERROR_ALREADY_EXISTS) {
    post(EC_ZPT_RECORDING_FAILED, kFailExists, e);
  } else if (error == win::ERROR_PATH_NOT_FOUND) {
    post(EC_ZPT_RECORDING_FAILED, kFailPathNotFound, e);
  } else {
    post(EC_ZPT_RECORDING_FAILED, kFailOther, e);
  }
  return false;
}

void RecorderThread::Job::writeFailed(win::ErrorCode error, bool& end) {
  if (isDiskFull(error)) {
    post(EC_ERRORABORT, kDiskFullResult, 0);
    end = true;
  } else if (error == kErrorNetNameDeleted) {
    post(EC_ZPT_RECORDING_FAILED, kFailExists, static_cast<long>(error));
  } else {
    // Includes a file that would pass 4 GiB: it is closed whole, and the host is told.
    post(EC_ZPT_RECORDING_FAILED, kFailOther, static_cast<long>(error));
    end = true;
  }
}

bool RecorderThread::Job::writeVideo(bool& end) {
  FrameRecord* r = nullptr;
  if (feeder->takeVideo(r) != RecordVideoQueue::kTaken) return false;
  if (!writer && !createFile(r->format)) {
    feeder->giveBackVideo(r);
    end = true;
    return true;
  }
  if (r->format.codec != fileCodec) {
    // The file keeps the coding it began with.
    feeder->giveBackVideo(r);
    idle = true;
    return true;
  }
  const std::size_t prefixLength = firstPicture ? feeder->headerFor(*r, prefix) : 0;
  std::uint8_t extra[kFrameExtraRecordSize];
  writeFrameExtraRecord({r->frameNumber, r->seconds, r->microseconds, r->eventMarks}, extra);
  if (writer->writeVideo(prefix, prefixLength, r->data(), r->dataLength, r->pictureType, extra, sizeof extra) ==
      AviWriter::kOk) {
    firstPicture = false;
    ++videoWritten;
    if (index && index->state() != CEventIndexWriter::kStateOpen && !indexTried) {
      indexTried = true;
      index->open(fileIndexPath.c_str());
    }
    if (index && index->state() == CEventIndexWriter::kStateOpen) index->writeFrame(r->eventMarks);
  } else {
    writeFailed(writer->lastError(), end);
  }
  feeder->giveBackVideo(r);
  return true;
}

bool RecorderThread::Job::writeAudio(bool& end) {
  AudioBuffer* b = nullptr;
  if (feeder->takeAudio(b) != RecordAudioQueue::kTaken) return false;
  if (writer) {
    const std::size_t n = convertVoiceFrames(audio.fourcc, b->data, b->dataLength, sound);
    std::uint8_t extra[kFrameExtraRecordSize];
    writeFrameExtraRecord({b->frameNumber, b->seconds, b->microseconds, 0}, extra);
    if (writer->writeAudio(sound, n, extra, sizeof extra) == AviWriter::kOk) {
      ++audioWritten;
    } else {
      writeFailed(writer->lastError(), end);
    }
  }
  feeder->giveBackAudio(b);
  return true;
}

void RecorderThread::Job::cleanup() {
  std::lock_guard<std::mutex> lock(mutex);
  writer.reset();
  pathTaken = true;
  if (index && index->state() == CEventIndexWriter::kStateOpen) index->close();
  index.reset();
  indexTaken = true;
  path.clear();  // a new recording needs a new path
  running = false;
  changed.notify_all();
}

void RecorderThread::Job::run(const win::StopToken& stop) {
  try {
    bool withAudio = false;
    bool noPath = false;
    {
      std::lock_guard<std::mutex> lock(mutex);
      noPath = path.empty();
    }
    if (noPath) post(EC_ZPT_RECORDING_FAILED, kFailNoFileName, 0);
    while (!noPath && !stop.StopRequested()) {
      takeChanges();
      if (!feeder) {
        post(EC_ZPT_RECORDING_FAILED, kFailPathNotFound, 0);
        break;
      }
      if (idle) {
        stop.WaitFor(kPause);
        continue;
      }
      {
        std::lock_guard<std::mutex> lock(mutex);
        withAudio = recordAudio;
      }
      bool end = false;
      bool busy = writeVideo(end);
      if (!end && withAudio) busy = writeAudio(end) || busy;
      if (end) break;
      if (!busy) feeder->waitForWork(kIdleWait);
    }
  } catch (...) {
    post(EC_ZPT_RECORDING_FAILED, kFailInternal, 0);
  }
  cleanup();
}

RecorderThread::RecorderThread(std::shared_ptr<RecordFeeder> feeder, RecorderEventSink sink)
    : job_(std::make_shared<Job>(std::move(feeder), std::move(sink))) {}

RecorderThread::~RecorderThread() { stop(); }

void RecorderThread::setPath(const std::string& path) {
  const std::string cut = path.substr(0, kMaxPath);
  {
    std::lock_guard<std::mutex> lock(job_->mutex);
    if (cut == job_->path) return;
    job_->path = cut;
    job_->pathChanged = true;
    job_->pathTaken = false;
  }
  wakeThread();
}

void RecorderThread::wakeThread() const {
  if (job_->feeder) job_->feeder->wakeUp();
}

std::string RecorderThread::path() const {
  std::lock_guard<std::mutex> lock(job_->mutex);
  return job_->path;
}

std::size_t RecorderThread::getPath(char* buffer, std::size_t size) const {
  if (buffer == nullptr || size == 0) return 0;
  const std::string p = path();
  std::size_t n = p.size();
  if (n > size - 1) n = size - 1;
  if (n > kMaxPath) n = kMaxPath;
  p.copy(buffer, n);
  buffer[n] = '\0';
  return n;
}

void RecorderThread::setIndexPath(const char* path) {
  const std::string cut = path ? std::string(path).substr(0, kMaxPath) : std::string();
  {
    std::lock_guard<std::mutex> lock(job_->mutex);
    if (cut == job_->indexPath) return;
    job_->indexPath = cut;
    job_->indexChanged = true;
    job_->indexTaken = false;
  }
  wakeThread();
}

std::string RecorderThread::indexPath() const {
  std::lock_guard<std::mutex> lock(job_->mutex);
  return job_->indexPath;
}

void RecorderThread::setSaveIndex(bool on) {
  std::lock_guard<std::mutex> lock(job_->mutex);
  job_->saveIndex = on;
}

void RecorderThread::setRecordAudio(bool on) {
  std::lock_guard<std::mutex> lock(job_->mutex);
  job_->recordAudio = on;
}

bool RecorderThread::recordAudio() const {
  std::lock_guard<std::mutex> lock(job_->mutex);
  return job_->recordAudio;
}

void RecorderThread::setAudioFormat(const StreamDescription& audio) {
  std::lock_guard<std::mutex> lock(job_->mutex);
  job_->audio = audio;
}

bool RecorderThread::start() {
  {
    std::lock_guard<std::mutex> lock(job_->mutex);
    if (job_->running) return true;
  }
  worker_.Stop(std::chrono::milliseconds(kStopWaitMs));  // a thread past its clean-up ends at once
  std::shared_ptr<Job> job = job_;
  {
    std::lock_guard<std::mutex> lock(job->mutex);
    job->running = true;
    job->pathChanged = true;  // the thread takes the path it starts with
    job->starting = true;
    job->indexChanged = true;
    job->idle = false;
  }
  if (worker_.Start([job](const win::StopToken& stop) { job->run(stop); })) return true;
  std::lock_guard<std::mutex> lock(job->mutex);
  job->running = false;
  return false;
}

bool RecorderThread::stop() {
  worker_.RequestStop();
  wakeThread();
  if (worker_.Stop(std::chrono::milliseconds(kStopWaitMs))) return true;
  // The thread is stuck in a write: it keeps its job (and closes its files) when it returns.
  job_->silenced = true;
  auto fresh = std::make_shared<Job>(job_->feeder, job_->sink);
  {
    std::lock_guard<std::mutex> lock(job_->mutex);
    fresh->saveIndex = job_->saveIndex;
    fresh->recordAudio = job_->recordAudio;
    fresh->audio = job_->audio;
  }
  job_ = fresh;
  return false;
}

bool RecorderThread::running() const {
  std::lock_guard<std::mutex> lock(job_->mutex);
  return job_->running;
}

bool RecorderThread::waitForPathTaken(int timeoutMs) {
  std::unique_lock<std::mutex> lock(job_->mutex);
  return job_->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                [this] { return job_->pathTaken && (!job_->saveIndex || job_->indexTaken); });
}

std::uint64_t RecorderThread::recordedVideo() const { return job_->videoWritten; }
std::uint64_t RecorderThread::recordedAudio() const { return job_->audioWritten; }

}  // namespace pipeline
