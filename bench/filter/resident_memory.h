#pragma once
// This process's resident memory from /proc/self/status, in KiB.
struct ResidentMemory {
  long rssKb = 0;   // VmRSS
  long anonKb = 0;  // RssAnon: heap, stacks, buffers (code pages of libraries excluded)
};

ResidentMemory residentMemory();
