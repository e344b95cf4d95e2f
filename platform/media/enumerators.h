// Snapshot enumerators for pins, media types and filters.
#pragma once

#include <vector>

#include "com/object.h"
#include "com/ptr.h"
#include "media/graph_interfaces.h"

namespace media {

template <class Enum, class Item>
class SnapshotEnum : public com::Object<Enum> {
 public:
  explicit SnapshotEnum(std::vector<com::ComPtr<Item>> items) : items_(std::move(items)) {}
  [[nodiscard]] HRESULT Next(ULONG count, Item** out, ULONG* fetched) override {
    if (!out) return com::E_POINTER;
    ULONG n = 0;
    while (n < count && pos_ < items_.size()) (void)items_[pos_++].copyTo(&out[n++]);  // out is not null
    if (fetched) *fetched = n;
    return n == count ? com::S_OK : com::S_FALSE;
  }
  [[nodiscard]] HRESULT Skip(ULONG count) override {
    pos_ += count;
    if (pos_ > items_.size()) {
      pos_ = items_.size();
      return com::S_FALSE;
    }
    return com::S_OK;
  }
  [[nodiscard]] HRESULT Reset() override {
    pos_ = 0;
    return com::S_OK;
  }

 private:
  std::vector<com::ComPtr<Item>> items_;
  std::size_t pos_ = 0;
};

using PinEnum = SnapshotEnum<IEnumPins, IPin>;
using FilterEnum = SnapshotEnum<IEnumFilters, IBaseFilter>;

class MediaTypeEnum : public com::Object<IEnumMediaTypes> {
 public:
  explicit MediaTypeEnum(std::vector<MediaType> types) : types_(std::move(types)) {}
  [[nodiscard]] HRESULT Next(ULONG count, MediaType** out, ULONG* fetched) override;
  [[nodiscard]] HRESULT Skip(ULONG count) override;
  [[nodiscard]] HRESULT Reset() override {
    pos_ = 0;
    return com::S_OK;
  }

 private:
  std::vector<MediaType> types_;
  std::size_t pos_ = 0;
};

// Collects every pin of a filter, or every type of a pin, for simple loops.
std::vector<com::ComPtr<IPin>> pinsOf(IBaseFilter* filter);
std::vector<MediaType> typesOf(IPin* pin);
PIN_DIRECTION directionOf(IPin* pin);
// The filter's first pin of that direction not yet connected (offering that major type unless
// GUID_NULL); null when there is none.
com::ComPtr<IPin> freePinOf(IBaseFilter* filter, PIN_DIRECTION dir, const GUID& major = com::GUID_NULL);

}  // namespace media
