#include "com/connection_point.h"

namespace com {

HRESULT ConnectionPoint::GetConnectionInterface(IID* iid) {
  if (!iid) return E_POINTER;
  *iid = iid_;
  return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
  if (!container) return E_POINTER;
  std::lock_guard lock(mutex_);
  *container = owner_;
  if (!owner_) return E_UNEXPECTED;
  owner_->AddRef();
  return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (!sink || !cookie) return E_POINTER;
  *cookie = 0;
  ComPtr<IDispatch> d;
  if (FAILED(sink->QueryInterface(iid_, d.putVoid())) && FAILED(sink->QueryInterface(IDispatch::iid, d.putVoid())))
    return CONNECT_E_CANNOTCONNECT;
  std::lock_guard lock(mutex_);
  if (sinks_.size() >= 1024) return CONNECT_E_ADVISELIMIT;
  *cookie = nextCookie_++;
  sinks_.push_back({*cookie, std::move(d)});
  return S_OK;
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie) {
  ComPtr<IDispatch> drop;  // released after the lock
  std::lock_guard lock(mutex_);
  for (auto it = sinks_.begin(); it != sinks_.end(); ++it) {
    if (it->cookie == cookie) {
      drop = std::move(it->sink);
      sinks_.erase(it);
      return S_OK;
    }
  }
  return CONNECT_E_NOCONNECTION;
}

void ConnectionPoint::fire(DISPID id, std::initializer_list<Variant> args) {
  ComPtr<IConnectionPoint> self(this);
  std::vector<ComPtr<IDispatch>> targets;
  {
    std::lock_guard lock(mutex_);
    for (auto& s : sinks_) targets.push_back(s.sink);
  }
  // A sink that fails its event fails alone: the others still hear it.
  for (auto& t : targets) (void)invokeDispatch(t.get(), id, DISPATCH_METHOD, args);
}

std::size_t ConnectionPoint::sinkCount() const {
  std::lock_guard lock(mutex_);
  return sinks_.size();
}

void ConnectionPoint::detachOwner() {
  std::lock_guard lock(mutex_);
  owner_ = nullptr;
}

}  // namespace com
