// DeviceList: found devices as copies keyed by number. The main window holds three: the
// devices (key = row), the changed ones (key = running number) and a job's (key = running
// number, value = row). Only the thread that owns the window touches them.
#pragma once

#include <vector>

#include "topqm/topq_device_record.h"

namespace mqt {

struct DeviceNode {
  int key = 0;
  int status = 0;  // a DeviceJobStatus
  int value = 0;
  topq::TopqDeviceRecord record;
};

class DeviceList {
 public:
  void Append(int key, const topq::TopqDeviceRecord& record) { Append(key, 0, record); }
  void Append(int key, int value, const topq::TopqDeviceRecord& record);
  void Clear() { nodes_.clear(); }
  DeviceNode* Find(int key);
  const DeviceNode* Find(int key) const;
  // The key of the first node with the MAC / with the sender address, else -1.
  int FindKeyByMac(const std::array<std::uint8_t, 6>& mac) const;
  int FindKeyByAddress(const std::array<std::uint8_t, 4>& sender) const;
  int Count() const { return static_cast<int>(nodes_.size()); }

  std::vector<DeviceNode>& nodes() { return nodes_; }
  const std::vector<DeviceNode>& nodes() const { return nodes_; }

 private:
  std::vector<DeviceNode> nodes_;
};

}  // namespace mqt
