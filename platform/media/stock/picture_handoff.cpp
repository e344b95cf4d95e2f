#include "media/stock/picture_handoff.h"

namespace media {

namespace {
constexpr std::size_t kWaiting = 2;
void dropAll(std::deque<codec::HeldPicture>& q) { q.clear(); }
}  // namespace

PictureHandoff::~PictureHandoff() {
  stop();
  std::lock_guard lock(state_->mutex);
  dropAll(state_->queue);
}

com::HRESULT PictureHandoff::start(com::ComPtr<com::IUnknown> owner) {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = false;
    state_->error = 0;
  }
  auto s = state_;
  if (!thread_.Start([s, owner = std::move(owner)](const win::StopToken&) { body(s); })) return com::E_OUTOFMEMORY;
  return com::S_OK;
}

void PictureHandoff::stop() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    dropAll(state_->queue);
    state_->changed.notify_all();
  }
  thread_.Stop(std::chrono::milliseconds(5000));
}

void PictureHandoff::body(const std::shared_ptr<State>& s) {
  std::unique_lock lock(s->mutex);
  for (;;) {
    s->changed.wait(lock, [&] { return s->stopping || !s->queue.empty(); });
    if (s->stopping) return;
    codec::HeldPicture held = std::move(s->queue.front());
    s->queue.pop_front();
    s->busy = true;
    lock.unlock();
    com::HRESULT h = s->deliver(held.picture());
    held = codec::HeldPicture{};
    lock.lock();
    s->busy = false;
    if (h != com::S_OK && s->error == com::S_OK) {
      s->error = h;  // the upstream side hears of it at its next picture
      dropAll(s->queue);
    }
    s->changed.notify_all();
  }
}

com::HRESULT PictureHandoff::push(const codec::Picture& picture) {
  std::unique_lock lock(state_->mutex);
  state_->changed.wait(
      lock, [&] { return state_->stopping || state_->error != com::S_OK || state_->queue.size() < kWaiting; });
  if (state_->error != com::S_OK) return state_->error;
  if (state_->stopping) return com::S_FALSE;
  codec::HeldPicture held(picture);
  if (!held) return com::E_OUTOFMEMORY;
  state_->queue.push_back(std::move(held));
  state_->changed.notify_all();
  return com::S_OK;
}

com::HRESULT PictureHandoff::waitIdle() {
  std::unique_lock lock(state_->mutex);
  state_->changed.wait(lock, [&] { return state_->stopping || (state_->queue.empty() && !state_->busy); });
  return state_->error;
}

void PictureHandoff::discard() {
  std::unique_lock lock(state_->mutex);
  dropAll(state_->queue);
  state_->changed.wait(lock, [&] { return state_->stopping || !state_->busy; });
  state_->error = com::S_OK;
}

}  // namespace media
