// Hands decoded pictures to a thread of their own, which copies each into a sample and delivers
// it, so copying one picture overlaps decoding the next. At most two pictures wait.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "codec/video_decoder.h"
#include "com/hresult.h"
#include "com/ptr.h"
#include "win/worker.h"

namespace media {

class PictureHandoff {
 public:
  using Deliver = std::function<com::HRESULT(const codec::Picture&)>;
  explicit PictureHandoff(Deliver deliver) : state_(std::make_shared<State>()) { state_->deliver = std::move(deliver); }
  ~PictureHandoff();

  // The thread runs between start and stop; it keeps `owner` alive while it runs.
  [[nodiscard]] com::HRESULT start(com::ComPtr<com::IUnknown> owner);
  void stop();
  // Queues a new reference to the picture; waits while two are waiting. Returns the first
  // failure the delivering side met since the last discard (then nothing is queued).
  [[nodiscard]] com::HRESULT push(const codec::Picture& picture);
  // Waits until every queued picture went out.
  [[nodiscard]] com::HRESULT waitIdle();
  // Drops what waits and waits for the picture being delivered; forgets a failure.
  void discard();

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<codec::HeldPicture> queue;
    bool busy = false, stopping = false;
    com::HRESULT error = 0;
    Deliver deliver;
  };
  static void body(const std::shared_ptr<State>& s);
  std::shared_ptr<State> state_;
  win::Worker thread_{"zpt-picture-out"};
};

}  // namespace media
