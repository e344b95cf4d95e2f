#include "source_graph.h"

#include <dlfcn.h>

#include <chrono>
#include <thread>

#include "com/creation.h"
#include "media/class_ids.h"
#include "media/enumerators.h"
#include "media/stock_filters.h"
#include "netsource/filter/filter_body.h"
#include "netsource/filter/zpt_source_interfaces.h"
#include "win/module_path.h"

using namespace com;
using namespace media;

bool registerSourceFilter(std::string* error) {
  registerStockFilters();
  const std::string path = win::modulePath("ZPTNetSource.ax");
  void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);  // stays loaded, as class creation keeps it
  if (!lib) {
    *error = "cannot load " + path + ": " + dlerror();
    return false;
  }
  auto fn = reinterpret_cast<HRESULT (*)()>(dlsym(lib, "DllRegisterServer"));
  if (!fn || FAILED(fn())) {
    *error = "DllRegisterServer failed";
    return false;
  }
  return true;
}

bool SourceGraph::probe(const std::string& host, int port, std::string* error) {
  HRESULT h = pacing_ == Pacing::Device ? createInstance(zpt::CLSID_ZPTNetSource, source_)
                                        : zpt::CFilterBody::create(IBaseFilter::iid, source_.putVoid());
  if (FAILED(h)) {
    *error = std::string("creating the source filter: ") + hresultName(h);
    return false;
  }
  if (pacing_ == Pacing::None) dynamic_cast<zpt::CFilterBody&>(*source_.get()).overridePacing({});
  auto config = source_.As<zpt::IZPTSourceConfig>();
  auto info = source_.As<zpt::IZPTDeviceInfo>();
  config->SetAddress(host.c_str(), port, nullptr);
  config->SetInternalCodec(TRUE);
  if (FAILED(config->Connect(0))) {
    *error = "Connect refused";
    return false;
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  char model[8] = {};
  while (std::chrono::steady_clock::now() < until) {
    if (SUCCEEDED(info->GetModel(model, sizeof model)) && model[0]) {
      config->GetResolution(&height_, &width_);
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  *error = "the probe learned nothing from the device";
  return false;
}

bool SourceGraph::connect(std::size_t keep, std::string* error) {
  HRESULT h = createInstance(CLSID_FilterGraph, graph_);
  if (FAILED(h)) {
    *error = std::string("no filter graph: ") + hresultName(h);
    return false;
  }
  renderer_ = makeObject<TimedRenderer>(keep);
  graph_->AddFilter(source_.get(), u"ZPTNet Source");
  graph_->AddFilter(renderer_.get(), u"Video Renderer");
  ComPtr<IPin> preview;
  source_->FindPin(u"Preview", preview.put());
  ComPtr<IPin> input = freePinOf(renderer_.get(), PINDIR_INPUT);
  if (!preview || !input || FAILED(h = graph_->Connect(preview.get(), input.get()))) {
    *error = std::string("connecting Preview to the renderer: ") + hresultName(h);
    return false;
  }
  graph_.As<IMediaFilter>()->SetSyncSource(nullptr);
  return true;
}

bool SourceGraph::run() { return SUCCEEDED(graph_.As<IMediaControl>()->Run()); }

void SourceGraph::stop() {
  if (graph_) graph_.As<IMediaControl>()->Stop();
}
