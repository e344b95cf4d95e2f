#pragma once
// One channel as the viewer control builds it: the network source filter, created by class id
// from the registry store, decoding itself, its "Preview" pin connected to a TimedRenderer.
#include <cstddef>
#include <string>

#include "com/ptr.h"
#include "media/graph_interfaces.h"
#include "timed_renderer.h"

// Registers libZPTNetSource.so of the program folder (DllRegisterServer) and the stock filters.
bool registerSourceFilter(std::string* error);

// How the "Preview" pin paces its pictures: by the device's rate (as specified, the filter
// from libZPTNetSource.so by class id), or not at all (the same filter code built into this
// program, its pacing table all zero), which leaves the filter's own work.
enum class Pacing { Device, None };

class SourceGraph {
 public:
  explicit SourceGraph(Pacing pacing = Pacing::Device) : pacing_(pacing) {}
  // Creates and configures the filter; probes the device (Connect) until its model is known.
  bool probe(const std::string& host, int port, std::string* error);
  // Builds the graph and connects the pins (not running); `keep` deliveries are recorded.
  bool connect(std::size_t keep, std::string* error);
  bool run();
  void stop();
  TimedRenderer& renderer() { return *renderer_; }
  long width() const { return width_; }
  long height() const { return height_; }

 private:
  Pacing pacing_;
  com::ComPtr<media::IBaseFilter> source_;
  com::ComPtr<media::IGraphBuilder> graph_;
  com::ComPtr<TimedRenderer> renderer_;
  long width_ = 0, height_ = 0;
};
