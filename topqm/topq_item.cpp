#include "topqm/topq_item.h"

#include "bytes/little_endian.h"

namespace topq {

bool TopqItemWalker::next(TopqItem& out) {
  if (pos_ >= data_.size() || data_.size() - pos_ < 2) return false;
  const std::size_t length = data_[pos_ + 1];
  if (length > data_.size() - pos_ - 2) return false;
  out.type = data_[pos_];
  out.value = data_.subspan(pos_ + 2, length);
  pos_ += 2 + length;
  return true;
}

bool itemU16(const TopqItem& item, std::uint16_t& out) {
  if (item.value.size() < 2) return false;
  out = bytes::load16(item.value.data());
  return true;
}

}  // namespace topq
