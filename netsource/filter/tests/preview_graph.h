// The source filter's Preview pin into a renderer of the test's in a new graph on no clock, as
// the filter tests that watch pictures arrive build it.
#pragma once

#include "com/creation.h"
#include "media/class_ids.h"
#include "media/enumerators.h"
#include "media/graph_interfaces.h"

namespace filtertest {

// The graph, or null when it could not be made; `connected` tells whether Preview reached the
// renderer (named `rendererName` in the graph).
inline com::ComPtr<media::IGraphBuilder> previewGraph(media::IBaseFilter* source, media::IBaseFilter* renderer,
                                                      const char16_t* rendererName, com::HRESULT& connected) {
  com::ComPtr<media::IGraphBuilder> graph;
  connected = com::E_FAIL;
  if (com::createInstance(media::CLSID_FilterGraph, graph) != com::S_OK) return {};
  graph->AddFilter(source, u"Source");
  graph->AddFilter(renderer, rendererName);
  com::ComPtr<media::IPin> preview;
  source->FindPin(u"Preview", preview.put());
  connected = graph->Connect(preview.get(), media::freePinOf(renderer, media::PINDIR_INPUT).get());
  graph.As<media::IMediaFilter>()->SetSyncSource(nullptr);
  return graph;
}

}  // namespace filtertest
