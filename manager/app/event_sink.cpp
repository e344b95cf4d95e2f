#include "event_sink.h"

#include "com/memory.h"

namespace mgr {

com::HRESULT ViewerEventSink::Invoke(com::DISPID id, com::REFIID, com::LCID, std::uint16_t, com::DISPPARAMS* p,
                                     com::VARIANT*, com::EXCEPINFO*, unsigned*) {
  if (!handler_) return com::S_OK;
  std::vector<com::Variant> args;
  for (unsigned i = p ? p->cArgs : 0; i-- > 0;) {
    args.emplace_back();
    // An argument that cannot be taken fails the event rather than reach the handler wrong.
    const com::HRESULT h = (p->rgvarg[i].vt & com::VT_BYREF)
                               ? com::VariantChangeType(&args.back(), &p->rgvarg[i], 0, com::VT_I4)
                               : com::VariantCopy(&args.back(), &p->rgvarg[i]);
    if (com::FAILED(h)) return h;
  }
  Handler h = handler_;  // the handler may detach the sink
  h(id, args);
  return com::S_OK;
}

std::int32_t ArgI4(const std::vector<com::Variant>& args, std::size_t i) {
  if (i >= args.size()) return 0;
  com::Variant out;
  return com::SUCCEEDED(com::VariantChangeType(&out, &args[i], 0, com::VT_I4)) ? out.lVal : 0;
}

std::string ArgText(const std::vector<com::Variant>& args, std::size_t i) {
  return i < args.size() && args[i].vt == com::VT_BSTR ? com::bstrToUtf8(args[i].bstrVal) : std::string();
}

}  // namespace mgr
