#include "scan_pass.h"

#include <chrono>

namespace mqt {

void RunScanPass(JobEvents& events, const std::atomic<bool>& stop, int listenMs) {
  TopqClient client;
  if (client.Init() != 0) {
    events.WorkerError(client.error());
    events.ScanDone();
    return;
  }
  if (client.Search() != 0) events.WorkerError(client.error());
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(listenMs);
  while (!stop.load()) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    // Waits at most 20 ms at a time so that a stop is seen at once.
    const int us = static_cast<int>(std::min<long long>(left.count(), 20000));
    if (client.WaitReadable(0, us) != 1) continue;
    while (client.WaitReadable(0, 0) == 1) {
      if (client.RecvSearchReply() > 0) events.DeviceFound(client.record());
    }
  }
  client.Close();
  events.ScanDone();
}

}  // namespace mqt
