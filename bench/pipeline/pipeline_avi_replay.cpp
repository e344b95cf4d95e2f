// Replays the video of an AVI file through the recording path as the session thread drives it:
// each frame read from the file into a pool record (as a frame comes off the socket), then the
// feeder, record queue, recorder thread, AVI writer and event index.
// Used under callgrind against ffmpeg's stream-copy remux of the same file.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "avi_input.h"
#include "netsource/pipeline/frame_pool.h"
#include "netsource/pipeline/record_feeder.h"
#include "netsource/pipeline/recorder_thread.h"

using namespace pipeline;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pipeline_avi_replay IN.avi OUT.avi\n");
    return 2;
  }
  bench::AviInput input;
  std::string error;
  if (!bench::readAviInput(argv[1], input, error, false)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const int in = ::open(argv[1], O_RDONLY | O_CLOEXEC);
  if (in < 0) return 1;
  auto pool = std::make_shared<FramePool>();
  auto feeder = std::make_shared<RecordFeeder>();
  auto queue = std::make_shared<RecordVideoQueue>(pool);
  feeder->attachVideoQueue(queue);
  feeder->setEvents(false, false, 0, 0);
  RecorderThread recorder(feeder, [](long code, long, long) { std::fprintf(stderr, "event %ld\n", code); });
  recorder.setPath(argv[2]);
  const std::string out = argv[2];
  recorder.setIndexPath((out.substr(0, out.rfind('.')) + ".idx").c_str());
  recorder.setSaveIndex(true);
  recorder.start();
  std::uint32_t n = 0;
  const netlib::FourCC codec = bench::codecOf(input);
  for (const bench::InputFrame& f : input.frames) {
    while (queue->queued() > 40) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    FrameRecord* r = pool->get(f.length);
    if (r == nullptr) continue;
    if (::pread(in, r->data(), f.length, static_cast<off_t>(f.offset)) != static_cast<ssize_t>(f.length)) {
      pool->addReference(r);
      pool->release(r);
      continue;
    }
    bench::describePicture(*r, input, codec, f);
    r->frameNumber = ++n;
    r->seconds = n / 25;
    r->microseconds = n % 25 * 40000;
    r->eventMarks = n % 100 < 10 ? 0xE0 : 0;
    r->dataLength = f.length;
    pool->addReference(r);
    feeder->putVideo(r);
    pool->release(r);
  }
  while (queue->queued() > 0 && recorder.running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  recorder.stop();
  ::close(in);
  std::printf("frames=%zu recorded=%llu\n", input.frames.size(),
              static_cast<unsigned long long>(recorder.recordedVideo()));
  return recorder.recordedVideo() == input.frames.size() ? 0 : 1;
}
