// Event sinks: a container hands out connection points, a host advises its sink on one, and the
// object fires events to every sink by dispatch id.
#pragma once

#include <mutex>
#include <vector>

#include "com/dispatch.h"
#include "com/object.h"
#include "com/ptr.h"

namespace com {

struct IConnectionPointContainer;

struct IConnectionPoint : IUnknown {
  ZPT_INTERFACE("{B196B286-BAB4-101A-B69C-00AA00341D07}");
  [[nodiscard]] virtual HRESULT GetConnectionInterface(IID* iid) = 0;
  [[nodiscard]] virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) = 0;
  [[nodiscard]] virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
  [[nodiscard]] virtual HRESULT Unadvise(DWORD cookie) = 0;
};

struct IConnectionPointContainer : IUnknown {
  ZPT_INTERFACE("{B196B284-BAB4-101A-B69C-00AA00341D07}");
  [[nodiscard]] virtual HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) = 0;
};

inline constexpr HRESULT CONNECT_E_ADVISELIMIT = hr(0x80040201);

// One outgoing dispatch interface. Sinks are asked for that interface (or IDispatch).
class ConnectionPoint : public Object<IConnectionPoint> {
 public:
  ConnectionPoint(IConnectionPointContainer* owner, const IID& iid) : owner_(owner), iid_(iid) {}
  [[nodiscard]] HRESULT GetConnectionInterface(IID* iid) override;
  [[nodiscard]] HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
  [[nodiscard]] HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
  [[nodiscard]] HRESULT Unadvise(DWORD cookie) override;

  // Calls every sink in turn on this thread. The list is copied first and each sink is held
  // while it runs, so a sink may unadvise (or release the object) from inside its handler.
  void fire(DISPID id, std::initializer_list<Variant> args);
  std::size_t sinkCount() const;
  // The container is going away: later GetConnectionPointContainer calls fail.
  void detachOwner();

 private:
  struct Sink {
    DWORD cookie;
    ComPtr<IDispatch> sink;
  };
  mutable std::mutex mutex_;
  IConnectionPointContainer* owner_;  // the container owns this point
  IID iid_;
  std::vector<Sink> sinks_;
  DWORD nextCookie_ = 1;
};

}  // namespace com
