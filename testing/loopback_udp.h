#pragma once
// A UDP socket bound to 127.0.0.1 on a port the kernel picks, for a test's own peer or listener.
// (The device library's tests, built for the board without this library, carry their own.)
namespace zpt::test {

// The descriptor (close-on-exec) with its port in `port`; -1 when none could be made.
int bindLoopbackUdp(unsigned short& port);

}  // namespace zpt::test
