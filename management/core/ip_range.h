// The addresses the IP-setting job gives out in the range form: from the start address up to
// the end address or .254 of the start's network, skipping the network and broadcast
// addresses of the netmask. (The original added the device's number to the start's last byte
// without end, so the 246th device got "x.y.z.256".)
#pragma once

#include <vector>

#include "ipv4_text.h"

namespace mqt {

std::vector<Ipv4> RangeAddresses(const Ipv4& start, const Ipv4& end, const Ipv4& netmask);

}  // namespace mqt
