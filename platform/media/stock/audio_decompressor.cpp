#include "media/stock/audio_decompressor.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "media/class_ids.h"
#include "media/stock/ffmpeg_tags.h"

namespace media {

using namespace com;

namespace {
constexpr LONG kOutBuffer = 1 << 18;

std::int16_t toS16(float v) {
  v = std::clamp(v, -1.0f, 1.0f);
  return std::int16_t(v * 32767.0f);
}

// The G.726 code size a wave format gives: its bit rate per sample (as FFmpeg's reader takes
// it), else its bits per sample; 0 when neither is 2..5.
int g726CodeBits(const WaveFormat& w) {
  const std::uint64_t perSecond = std::uint64_t(w.samplesPerSec) * std::max<std::uint16_t>(w.channels, 1);
  const std::uint64_t fromRate = perSecond ? std::uint64_t(w.avgBytesPerSec) * 8 / perSecond : 0;
  if (fromRate >= 2 && fromRate <= 5) return int(fromRate);
  return w.bitsPerSample >= 2 && w.bitsPerSample <= 5 ? w.bitsPerSample : 0;
}
}  // namespace

AudioDecompressor::AudioDecompressor() : TransformFilter(CLSID_ACMWrapper) {}
AudioDecompressor::~AudioDecompressor() { InputDisconnected(); }

bool AudioDecompressor::passThrough() const {
  auto w = inputType().waveFormat();
  return w && w->formatTag == WAVE_FORMAT_PCM;
}

HRESULT AudioDecompressor::CheckInputType(const MediaType& in) {
  if (in.majortype != MEDIATYPE_Audio) return S_FALSE;
  auto w = in.waveFormat();
  if (!w || w->channels < 1 || w->channels > 8 || w->samplesPerSec < 1000 || w->samplesPerSec > 192000) return S_FALSE;
  if (w->formatTag == WAVE_FORMAT_PCM) return w->bitsPerSample == 8 || w->bitsPerSample == 16 ? S_OK : S_FALSE;
  if (w->formatTag == WAVE_FORMAT_G726) return g726CodeBits(*w) ? S_OK : S_FALSE;
  AVCodecID id = audioCodecOf(w->formatTag);
  return id != AV_CODEC_ID_NONE && avcodec_find_decoder(id) ? S_OK : S_FALSE;
}

HRESULT AudioDecompressor::GetOutputType(int position, MediaType* out) {
  if (position != 0) return S_FALSE;
  auto in = inputType().waveFormat();
  if (!in) return S_FALSE;
  if (passThrough()) {
    *out = inputType();
    return S_OK;
  }
  WaveFormat w;
  w.formatTag = WAVE_FORMAT_PCM;
  w.channels = in->channels;
  w.samplesPerSec = in->samplesPerSec;
  w.bitsPerSample = 16;
  w.blockAlign = std::uint16_t(2 * in->channels);
  w.avgBytesPerSec = w.blockAlign * w.samplesPerSec;
  *out = MediaType{};
  out->majortype = MEDIATYPE_Audio;
  out->subtype = MEDIASUBTYPE_PCM;
  out->sampleSize = w.blockAlign;
  out->setWaveFormat(w);
  return S_OK;
}

HRESULT AudioDecompressor::CheckTransform(const MediaType&, const MediaType& out) {
  MediaType want;
  if (GetOutputType(0, &want) != S_OK) return S_FALSE;
  return out.majortype == want.majortype && out.subtype == want.subtype && out.format == want.format ? S_OK : S_FALSE;
}

HRESULT AudioDecompressor::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* props) {
  ALLOCATOR_PROPERTIES want, actual;
  want.cBuffers = std::max<LONG>(props->cBuffers, 8);
  want.cbBuffer = std::max<LONG>(props->cbBuffer, kOutBuffer);
  return allocator->SetProperties(&want, &actual);
}

HRESULT AudioDecompressor::InputConnected() {
  InputDisconnected();
  auto w = inputType().waveFormat();
  if (!w) return E_UNEXPECTED;
  if (passThrough()) return S_OK;
  if (w->formatTag == WAVE_FORMAT_G726) {
    own_ = codec::AudioDecoder::create("g726le", codec::AudioStreamParams{1, g726CodeBits(*w)});
    return own_ ? S_OK : VFW_E_UNSUPPORTED_STREAM;
  }
  const AVCodec* dec = avcodec_find_decoder(audioCodecOf(w->formatTag));
  if (!dec) return VFW_E_UNSUPPORTED_STREAM;
  codec_ = avcodec_alloc_context3(dec);
  frame_ = av_frame_alloc();
  packet_ = av_packet_alloc();
  if (!codec_ || !frame_ || !packet_) {
    InputDisconnected();
    return E_OUTOFMEMORY;
  }
  codec_->sample_rate = int(w->samplesPerSec);
  av_channel_layout_default(&codec_->ch_layout, w->channels);
  codec_->block_align = w->blockAlign;
  codec_->bits_per_coded_sample = w->bitsPerSample;
  codec_->bit_rate = std::int64_t(w->avgBytesPerSec) * 8;
  codec_->pkt_timebase = AVRational{1, int(kUnitsPerSecond)};
  if (!w->extra.empty()) {
    codec_->extradata = static_cast<std::uint8_t*>(av_mallocz(w->extra.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    std::memcpy(codec_->extradata, w->extra.data(), w->extra.size());
    codec_->extradata_size = int(w->extra.size());
  }
  if (avcodec_open2(codec_, dec, nullptr) < 0) {
    InputDisconnected();
    return VFW_E_UNSUPPORTED_STREAM;
  }
  return S_OK;
}

void AudioDecompressor::InputDisconnected() {
  own_.reset();
  if (codec_) avcodec_free_context(&codec_);
  if (frame_) av_frame_free(&frame_);
  if (packet_) av_packet_free(&packet_);
}

HRESULT AudioDecompressor::deliverPcm(const std::uint8_t* data, std::size_t size, const REFERENCE_TIME* start) {
  bool first = true;
  while (size) {
    ComPtr<IMediaSample> out;
    HRESULT h = getDeliveryBuffer(out.put());
    if (FAILED(h)) return h;
    std::size_t n = std::min<std::size_t>(size, std::size_t(out->GetSize()));
    BYTE* dst = nullptr;
    out->GetPointer(&dst);
    std::memcpy(dst, data, n);
    out->SetActualDataLength(LONG(n));
    if (first && start) out->SetTime(start, nullptr);
    out->SetSyncPoint(TRUE);
    h = deliver(out.get());
    if (h != S_OK) return h;
    data += n;
    size -= n;
    first = false;
  }
  return S_OK;
}

HRESULT AudioDecompressor::Transform(IMediaSample* in) {
  BYTE* data = nullptr;
  in->GetPointer(&data);
  LONG length = in->GetActualDataLength();
  if (length <= 0) return S_OK;
  REFERENCE_TIME start = 0, end = 0;
  bool timed = SUCCEEDED(in->GetTime(&start, &end));
  if (passThrough()) return deliverPcm(data, std::size_t(length), timed ? &start : nullptr);
  if (own_) return decodeOwn(data, std::size_t(length), timed ? &start : nullptr);
  if (!codec_) return E_UNEXPECTED;
  if (av_new_packet(packet_, length) < 0) return E_OUTOFMEMORY;
  std::memcpy(packet_->data, data, std::size_t(length));
  packet_->pts = timed ? start : AV_NOPTS_VALUE;
  int r = avcodec_send_packet(codec_, packet_);
  av_packet_unref(packet_);
  if (r < 0 && r != AVERROR(EAGAIN)) return S_OK;
  return receiveFrames(timed ? &start : nullptr);
}

HRESULT AudioDecompressor::decodeOwn(const std::uint8_t* data, std::size_t size, const REFERENCE_TIME* start) {
  samples_.resize(own_->samplesFor(size));
  const long n = own_->decode(data, size, samples_.data(), samples_.size());
  if (n <= 0) return S_OK;
  pcm_.resize(std::size_t(n) * 2);
  for (long i = 0; i < n; ++i) {  // little-endian samples
    const auto v = std::uint16_t(samples_[std::size_t(i)]);
    pcm_[2 * std::size_t(i)] = std::uint8_t(v);
    pcm_[2 * std::size_t(i) + 1] = std::uint8_t(v >> 8);
  }
  return deliverPcm(pcm_.data(), pcm_.size(), start);
}

HRESULT AudioDecompressor::receiveFrames(const REFERENCE_TIME* start) {
  for (;;) {
    int r = avcodec_receive_frame(codec_, frame_);
    if (r < 0) return S_OK;
    int channels = frame_->ch_layout.nb_channels, samples = frame_->nb_samples;
    pcm_.resize(std::size_t(channels) * std::size_t(samples) * 2);
    auto* out = reinterpret_cast<std::int16_t*>(pcm_.data());
    auto fmt = AVSampleFormat(frame_->format);
    for (int s = 0; s < samples; ++s)
      for (int c = 0; c < channels; ++c) {
        std::int16_t v = 0;
        switch (fmt) {
          case AV_SAMPLE_FMT_S16: v = reinterpret_cast<const std::int16_t*>(frame_->data[0])[s * channels + c]; break;
          case AV_SAMPLE_FMT_S16P: v = reinterpret_cast<const std::int16_t*>(frame_->data[c])[s]; break;
          case AV_SAMPLE_FMT_FLT: v = toS16(reinterpret_cast<const float*>(frame_->data[0])[s * channels + c]); break;
          case AV_SAMPLE_FMT_FLTP: v = toS16(reinterpret_cast<const float*>(frame_->data[c])[s]); break;
          case AV_SAMPLE_FMT_S32:
            v = std::int16_t(reinterpret_cast<const std::int32_t*>(frame_->data[0])[s * channels + c] >> 16);
            break;
          case AV_SAMPLE_FMT_S32P:
            v = std::int16_t(reinterpret_cast<const std::int32_t*>(frame_->data[c])[s] >> 16);
            break;
          default: break;
        }
        out[s * channels + c] = v;
      }
    HRESULT h = deliverPcm(pcm_.data(), pcm_.size(), start);
    start = nullptr;
    av_frame_unref(frame_);
    if (h != S_OK) return h;
  }
}

HRESULT AudioDecompressor::Drain() {
  if (!codec_) return S_OK;
  avcodec_send_packet(codec_, nullptr);
  HRESULT h = receiveFrames(nullptr);
  avcodec_flush_buffers(codec_);
  return h;
}

void AudioDecompressor::Discard() {
  if (own_) own_->reset();
  if (codec_) avcodec_flush_buffers(codec_);
}

}  // namespace media
