#include "resident_memory.h"

#include <cstdlib>
#include <fstream>
#include <string>

ResidentMemory residentMemory() {
  ResidentMemory m;
  std::ifstream s("/proc/self/status");
  std::string line;
  while (std::getline(s, line)) {
    if (line.rfind("VmRSS:", 0) == 0) m.rssKb = std::atol(line.c_str() + 6);
    if (line.rfind("RssAnon:", 0) == 0) m.anonKb = std::atol(line.c_str() + 8);
  }
  return m;
}
