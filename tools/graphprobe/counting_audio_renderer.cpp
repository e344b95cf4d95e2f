#include "counting_audio_renderer.h"

namespace {
constexpr com::CLSID kClsid = com::makeGuid("{E48F35B3-833C-4737-B5CE-C1DC685CD4FB}");
}

CountingAudioRenderer::CountingAudioRenderer() : media::BaseRenderer(kClsid) {}

media::HRESULT CountingAudioRenderer::CheckMediaType(const media::MediaType& mt) {
  if (mt.majortype != media::MEDIATYPE_Audio || mt.subtype != media::MEDIASUBTYPE_PCM) return com::S_FALSE;
  auto w = mt.waveFormat();
  if (!w) return com::S_FALSE;
  bytesPerSample_ = w->bitsPerSample >= 8 ? w->bitsPerSample / 8 : 1;
  return com::S_OK;
}

media::HRESULT CountingAudioRenderer::DoRenderSample(media::IMediaSample* sample) {
  samples_.fetch_add(std::uint64_t(sample->GetActualDataLength()) / std::uint64_t(bytesPerSample_));
  return com::S_OK;
}
