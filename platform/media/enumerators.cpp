#include "media/enumerators.h"

namespace media {

HRESULT MediaTypeEnum::Next(ULONG count, MediaType** out, ULONG* fetched) {
  if (!out) return com::E_POINTER;
  ULONG n = 0;
  while (n < count && pos_ < types_.size()) out[n++] = new MediaType(types_[pos_++]);
  if (fetched) *fetched = n;
  return n == count ? com::S_OK : com::S_FALSE;
}

HRESULT MediaTypeEnum::Skip(ULONG count) {
  pos_ += count;
  if (pos_ > types_.size()) {
    pos_ = types_.size();
    return com::S_FALSE;
  }
  return com::S_OK;
}

std::vector<com::ComPtr<IPin>> pinsOf(IBaseFilter* filter) {
  std::vector<com::ComPtr<IPin>> pins;
  com::ComPtr<IEnumPins> e;
  if (!filter || com::FAILED(filter->EnumPins(e.put()))) return pins;
  IPin* p = nullptr;
  while (e->Next(1, &p, nullptr) == com::S_OK) pins.push_back(com::ComPtr<IPin>::adopt(p));
  return pins;
}

std::vector<MediaType> typesOf(IPin* pin) {
  std::vector<MediaType> types;
  com::ComPtr<IEnumMediaTypes> e;
  if (!pin || com::FAILED(pin->EnumMediaTypes(e.put()))) return types;
  MediaType* mt = nullptr;
  while (e->Next(1, &mt, nullptr) == com::S_OK) {
    types.push_back(*mt);
    DeleteMediaType(mt);
  }
  return types;
}

PIN_DIRECTION directionOf(IPin* pin) {
  PIN_DIRECTION d = PINDIR_INPUT;
  pin->QueryDirection(&d);
  return d;
}

com::ComPtr<IPin> freePinOf(IBaseFilter* filter, PIN_DIRECTION dir, const GUID& major) {
  for (auto& p : pinsOf(filter)) {
    com::ComPtr<IPin> peer;
    if (directionOf(p.get()) != dir || com::SUCCEEDED(p->ConnectedTo(peer.put()))) continue;
    if (major == com::GUID_NULL) return p;
    for (auto& t : typesOf(p.get()))
      if (t.majortype == major) return p;
  }
  return {};
}

}  // namespace media
