#pragma once
// One devsim per channel on loopback, each with its own port and its own send-time file, so a
// channel's frames are told apart without guessing which session is whose.
#include <memory>
#include <string>
#include <vector>

#include "testing/devsim.h"

struct DevsimOptions {
  int width = 704, height = 480, fps = 25, bitrateKbps = 1000;
};

class DevsimFleet {
 public:
  explicit DevsimFleet(const std::string& workFolder) : folder_(workFolder) {}
  ~DevsimFleet();
  // Starts `count` more devsims; false (with the reason) when one does not come up.
  bool start(int count, const DevsimOptions& o, std::string* error);
  int size() const { return int(sims_.size()); }
  int port(int i) const { return sims_[std::size_t(i)].port; }
  const std::string& sendTimes(int i) const { return sims_[std::size_t(i)].sendTimes; }
  void stopAll();

 private:
  struct Sim {
    std::unique_ptr<zpt::test::Devsim> process;
    int port = 0;
    std::string sendTimes;
  };
  std::string folder_;
  std::vector<Sim> sims_;
};
