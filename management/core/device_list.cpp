#include "device_list.h"

namespace mqt {

void DeviceList::Append(int key, int value, const topq::TopqDeviceRecord& record) {
  DeviceNode n;
  n.key = key;
  n.value = value;
  n.record = record;
  nodes_.push_back(std::move(n));
}

DeviceNode* DeviceList::Find(int key) {
  for (DeviceNode& n : nodes_)
    if (n.key == key) return &n;
  return nullptr;
}

const DeviceNode* DeviceList::Find(int key) const { return const_cast<DeviceList*>(this)->Find(key); }

int DeviceList::FindKeyByMac(const std::array<std::uint8_t, 6>& mac) const {
  for (const DeviceNode& n : nodes_)
    if (n.record.mac == mac) return n.key;
  return -1;
}

int DeviceList::FindKeyByAddress(const std::array<std::uint8_t, 4>& sender) const {
  for (const DeviceNode& n : nodes_)
    if (n.record.sender == sender) return n.key;
  return -1;
}

}  // namespace mqt
