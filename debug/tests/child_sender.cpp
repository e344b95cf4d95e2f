// Sends one line from a fresh process in a network namespace of its own
// (the local address is found once per process):
//   debug_child_sender "<ip commands>" <expected address>
// Exit 0 when the line carries the expected address.
#include <sched.h>

#include <cstdlib>
#include <string>

#include "debug/udp_printf.h"
#include "listener.h"

int main(int argc, char** argv) {
  if (argc != 3) return 100;
  if (unshare(CLONE_NEWNET) != 0) return 77;
  if (std::system((std::string(argv[1]) + " >/dev/null 2>&1").c_str()) != 0) return 78;
  Listener listener;
  if (udp_printf("127.0.0.1", "probe") != 0) return 2;
  std::optional<std::string> line = listener.receive();
  if (!line) return 3;
  return line->find(std::string(", ") + argv[2] + ", probe") != std::string::npos ? 0 : 4;
}
