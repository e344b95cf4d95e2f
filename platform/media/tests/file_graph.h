// A file played through the stock filters as a program builds it: file source, AVI splitter,
// the ffdshow-id decoder and a renderer (the Video Mixing Renderer unless the test gives one).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "com/creation.h"
#include "media/class_ids.h"
#include "media/enumerators.h"
#include "media/filter_graph.h"
#include "media/stock_filters.h"

namespace media::test {

struct FileGraph {
  com::ComPtr<IGraphBuilder> graph;
  com::ComPtr<IBaseFilter> source, splitter, decoder, renderer;

  explicit FileGraph(const std::string& file, com::ComPtr<IBaseFilter> r = {}) {
    registerStockFilters();
    EXPECT_EQ(com::createInstance(CLSID_FilterGraph, graph), com::S_OK);
    EXPECT_EQ(graph->AddSourceFilter(com::toUtf16(file).c_str(), u"File Source(Async) filter", source.put()),
              com::S_OK);
    EXPECT_EQ(com::createInstance(CLSID_AviSplitter, splitter), com::S_OK);
    EXPECT_EQ(com::createInstance(CLSID_FfdshowVideoDecoder, decoder), com::S_OK);
    if (!r) {
      EXPECT_EQ(com::createInstance(CLSID_VideoMixingRenderer9, r), com::S_OK);
    }
    renderer = r;
    EXPECT_TRUE(com::SUCCEEDED(graph->AddFilter(splitter.get(), u"AVI Splitter")));
    EXPECT_TRUE(com::SUCCEEDED(graph->AddFilter(decoder.get(), u"FFDSHOW MPEG-4 Video Decoder")));
    EXPECT_TRUE(com::SUCCEEDED(graph->AddFilter(renderer.get(), u"Video Mixing Renderer 9")));
    EXPECT_EQ(graph->ConnectDirect(freePinOf(source.get(), PINDIR_OUTPUT).get(),
                                   freePinOf(splitter.get(), PINDIR_INPUT).get(), nullptr),
              com::S_OK);
    EXPECT_EQ(graph->Connect(freePinOf(splitter.get(), PINDIR_OUTPUT, MEDIATYPE_Video).get(),
                             freePinOf(renderer.get(), PINDIR_INPUT).get()),
              com::S_OK);  // through the decoder
  }

  // Runs the graph and waits (bounded) for its end; the completion code.
  long runToEnd() {
    long code = 0;
    EXPECT_EQ(graph.As<IMediaControl>()->Run(), com::S_OK);
    EXPECT_EQ(graph.As<IMediaEventEx>()->WaitForCompletion(20000, &code), com::S_OK);
    return code;
  }
};

}  // namespace media::test
