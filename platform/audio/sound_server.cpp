#include "audio/sound_server.h"

#include <pulse/pulseaudio.h>

#include <chrono>

namespace audio {
namespace {

struct Counts {
  int sinks = 0;
  int sources = 0;
  int pending = 0;
};

void onSink(pa_context*, const pa_sink_info* info, int eol, void* user) {
  auto* c = static_cast<Counts*>(user);
  if (eol) {
    --c->pending;
  } else if (info) {
    ++c->sinks;
  }
}

void onSource(pa_context*, const pa_source_info* info, int eol, void* user) {
  auto* c = static_cast<Counts*>(user);
  if (eol) {
    --c->pending;
  } else if (info) {
    ++c->sources;
  }
}

// Asks the server for its devices; all zero when there is none within two seconds. Never
// starts a server of its own.
Counts query() {
  Counts counts;
  pa_mainloop* loop = pa_mainloop_new();
  if (!loop) return counts;
  pa_context* ctx = pa_context_new(pa_mainloop_get_api(loop), "zpt-device-count");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  bool asked = false;
  if (ctx && pa_context_connect(ctx, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
    while (std::chrono::steady_clock::now() < deadline) {
      const pa_context_state_t state = pa_context_get_state(ctx);
      if (!PA_CONTEXT_IS_GOOD(state)) break;
      if (state == PA_CONTEXT_READY && !asked) {
        asked = true;
        counts.pending = 2;
        pa_operation* a = pa_context_get_sink_info_list(ctx, onSink, &counts);
        pa_operation* b = pa_context_get_source_info_list(ctx, onSource, &counts);
        if (a) pa_operation_unref(a);
        else --counts.pending;
        if (b) pa_operation_unref(b);
        else --counts.pending;
      }
      if (asked && counts.pending <= 0) break;
      if (pa_mainloop_prepare(loop, 20000) < 0 || pa_mainloop_poll(loop) < 0 || pa_mainloop_dispatch(loop) < 0) break;
    }
    pa_context_disconnect(ctx);
  }
  if (!asked || counts.pending > 0) counts = Counts{};
  if (ctx) pa_context_unref(ctx);
  pa_mainloop_free(loop);
  return counts;
}

}  // namespace

int outputDeviceCount() { return query().sinks; }
int inputDeviceCount() { return query().sources; }
int mixerDeviceCount() { return outputDeviceCount(); }

}  // namespace audio
