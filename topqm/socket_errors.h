#pragma once
// Socket failures as the discovery exports report them: the Windows Sockets error number
// less 10000 (address in use, 10048, gives 48).

namespace topqm {

// The Windows Sockets number of an errno value (WSAEINVAL for anything without a match).
int wsaErrorOf(int errnoValue);

// The export's result for a failure with this errno.
inline int socketResult(int errnoValue) { return wsaErrorOf(errnoValue) - 10000; }

}  // namespace topqm
