#include "send_times_file.h"

#include <fstream>

std::vector<SentFrame> streamingSessionFrames(const std::string& path) {
  std::ifstream in(path);
  int session = 0, last = -1;
  SentFrame f;
  std::vector<SentFrame> frames;
  while (in >> session >> f.frameNumber >> f.ns) {
    if (session != last) frames.clear(), last = session;
    frames.push_back(f);
  }
  return frames;
}
