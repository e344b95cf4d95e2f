#pragma once
// The main window's sink for one viewer control's events: every event, by dispatch id with
// its arguments in declared order (by-reference ones read out), goes to one handler.
#include <functional>
#include <vector>

#include "com/dispatch.h"
#include "com/object.h"

namespace mgr {

class ViewerEventSink : public com::Object<com::IDispatch> {
 public:
  using Handler = std::function<void(com::DISPID id, const std::vector<com::Variant>& args)>;
  explicit ViewerEventSink(Handler handler) : handler_(std::move(handler)) {}
  // The cell is going away: later events are dropped.
  void Detach() { handler_ = {}; }

  com::HRESULT GetTypeInfoCount(unsigned* n) override { return *n = 0, com::S_OK; }
  com::HRESULT GetIDsOfNames(com::REFIID, const com::OLECHAR* const*, unsigned, com::LCID, com::DISPID*) override {
    return com::E_NOTIMPL;
  }
  com::HRESULT Invoke(com::DISPID id, com::REFIID, com::LCID, std::uint16_t, com::DISPPARAMS* p, com::VARIANT*,
                      com::EXCEPINFO*, unsigned*) override;

 private:
  Handler handler_;
};

// An event argument as a 32-bit integer (narrower values widened), 0 when it has none.
std::int32_t ArgI4(const std::vector<com::Variant>& args, std::size_t i);
std::string ArgText(const std::vector<com::Variant>& args, std::size_t i);

}  // namespace mgr
