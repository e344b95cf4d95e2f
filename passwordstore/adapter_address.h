#pragma once
// The network adapter whose address binds the password. A setting may name the interface;
// otherwise the last physical interface (one backed by a device, in interface-index order)
// with a 6-byte address is taken, so that virtual interfaces of containers, bridges or VPNs,
// which come and go with new addresses, never bind it.
#include <optional>
#include <string>
#include <vector>

#include "win/adapter.h"

namespace zptsecure {

// 12 upper-case hex digits of the chosen adapter's address, or nothing when none qualifies.
// named may be empty.
std::optional<std::string> chooseAdapterAddress(const std::vector<win::AdapterInfo>& adapters,
                                                const std::string& named);

// The same over this PC's adapters.
std::optional<std::string> adapterAddress(const std::string& named);

}  // namespace zptsecure
