// topqdev: a stand-in for the TOPQ responders of real devices.
#include <csignal>

#include "responder.h"

namespace {
std::atomic<bool> g_stop{false};
void onSignal(int) { g_stop = true; }
}  // namespace

int main(int argc, char** argv) {
  int code = 0;
  auto options = topqdev::parseResponderOptions(argc, argv, code);
  if (!options) return code;
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  topqdev::Responder responder(*options);
  if (!responder.open()) return 1;
  responder.run(g_stop);
  return 0;
}
