// The discovery pass (TopqThreadProcRun): one search, then every answer for 500 ms.
#pragma once

#include <atomic>

#include "job_events.h"

namespace mqt {

// Reports each device answer, then ScanDone (also when the socket cannot be had, after a
// WorkerError that names the reason).
void RunScanPass(JobEvents& events, const std::atomic<bool>& stop, int listenMs = 500);

}  // namespace mqt
