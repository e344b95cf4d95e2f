// Emptying the IPv4 neighbour (ARP) cache, what "arp -d" does on Windows: after a device
// changed its address the PC must not keep sending to the old hardware address.
#pragma once

#include <string>

#include "win/error.h"

namespace win {

struct NeighbourFlush {
  ErrorCode code = ERROR_SUCCESS;  // ERROR_ACCESS_DENIED without the right to change the cache
  int removed = 0;                 // entries deleted
  std::string reason;              // words for the user when code is not ERROR_SUCCESS
};

// Deletes every learned IPv4 neighbour entry of the calling thread's network namespace
// (permanent and no-ARP entries stay, as the Windows command leaves static ones).
NeighbourFlush FlushNeighbours();

}  // namespace win
