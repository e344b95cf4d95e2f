#include "media/counting_renderer.h"

#include <cstdlib>

namespace media {

HRESULT CountingRenderer::CheckMediaType(const MediaType& mt) {
  if (mt.majortype != MEDIATYPE_Video) return com::S_FALSE;
  // Decoded pictures only: a compressed stream would be counted in packets, not pictures.
  if (mt.subtype != MEDIASUBTYPE_YV12 && mt.subtype != MEDIASUBTYPE_RGB32) return com::S_FALSE;
  return mt.videoInfo() ? com::S_OK : com::S_FALSE;
}

HRESULT CountingRenderer::SetMediaType(const MediaType& mt) {
  if (auto v = mt.videoInfo()) {
    width_ = v->bmi.width;
    height_ = std::abs(v->bmi.height);
  }
  return com::S_OK;
}

HRESULT CountingRenderer::DoRenderSample(IMediaSample* sample) {
  if (sample->IsPreroll() != com::S_OK) ++frames_;
  return com::S_OK;
}

}  // namespace media
