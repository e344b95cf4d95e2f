#include "netsource/filter/audio_pin.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "codec/adpcm_blocks.h"
#include "netsource/filter/filter_body.h"

namespace zpt {

using namespace media;
using codec::decodeImaBlock;
using codec::decodeMsBlock;
using codec::kAdpcmBlock;
using netlib::fourcc;

namespace {
bool decodedToPcm16(netlib::FourCC f) {
  return f == fourcc("A711") || f == fourcc("U711") || f == fourcc("G726") || f == fourcc("IPCM") ||
         f == fourcc("MPCM");
}
// The voice frames' decoder mode, 0 for codings that are not voice frames.
int voiceModeOf(netlib::FourCC f) {
  if (f == fourcc("A711")) return HI_VOICE_G711A;
  if (f == fourcc("U711")) return HI_VOICE_G711U;
  if (f == fourcc("G726")) return HI_VOICE_G726_16K;
  return 0;
}
bool adpcmBlocks(netlib::FourCC f) { return f == fourcc("IPCM") || f == fourcc("MPCM"); }
}  // namespace

std::int16_t voiceModeFor(netlib::FourCC f, netlib::FourCC modelCode) {
  if (adpcmBlocks(f) && modelCode == fourcc("3512")) return HI_VOICE_ADPCM_IMA;
  return std::int16_t(voiceModeOf(f));
}

MediaType audioMediaType(netlib::FourCC f, std::uint32_t channels, std::uint32_t rate, std::uint32_t bits) {
  WaveFormat w;
  w.formatTag = WAVE_FORMAT_PCM;
  w.channels = std::uint16_t(channels ? channels : 1);
  w.samplesPerSec = rate;
  // What the pin delivers: decoded sound is always 16-bit.
  w.bitsPerSample = std::uint16_t(decodedToPcm16(f) ? 16 : (bits ? bits : 16));
  w.blockAlign = std::uint16_t(w.bitsPerSample * w.channels / 8);
  w.avgBytesPerSec = w.blockAlign * rate;
  MediaType mt;
  mt.majortype = MEDIATYPE_Audio;
  mt.subtype = MEDIASUBTYPE_PCM;
  mt.fixedSizeSamples = true;
  mt.sampleSize = w.blockAlign;
  mt.setWaveFormat(w);
  return mt;
}

AudioPin::AudioPin(CFilterBody* filter) : SourceStream(filter, u"Audio Listen"), body_(filter) {}

HRESULT AudioPin::GetMediaType(int position, MediaType* mt) {
  if (position != 0) return com::S_FALSE;
  const FilterSettings s = body_->settingsCopy();
  *mt = audioMediaType(s.audioFourcc, s.audioChannels, s.sampleRate, s.audioBits);
  return com::S_OK;
}

HRESULT AudioPin::CheckMediaType(const MediaType& mt) {
  const FilterSettings s = body_->settingsCopy();
  if (!decodedToPcm16(s.audioFourcc)) return mt.majortype == MEDIATYPE_Audio ? com::S_OK : com::S_FALSE;
  return mt == audioMediaType(s.audioFourcc, s.audioChannels, s.sampleRate, s.audioBits) ? com::S_OK : com::S_FALSE;
}

HRESULT AudioPin::SetMediaType(const MediaType& mt) {
  const FilterSettings s = body_->settingsCopy();
  const netlib::FourCC f = s.audioFourcc;
  const DeviceFacts facts = body_->factsCopy();
  const std::int16_t mode = voiceModeFor(f, netlib::fourccOf(facts.modelCode));
  if (mode) {
    if (HI_VOICE_DecReset(&voice_, mode) != 0) return com::E_FAIL;
  } else if (!adpcmBlocks(f) && f != fourcc("NPCM")) {
    return com::E_NOTIMPL;
  }
  fourcc_ = f;
  channels_ = int(s.audioChannels ? s.audioChannels : 1);
  ready_ = true;
  return SourceStream::SetMediaType(mt);
}

HRESULT AudioPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* props) {
  ALLOCATOR_PROPERTIES want = *props, actual;
  want.cBuffers = 3;
  want.cbBuffer = kAudioSampleBytes;
  if (want.cbAlign < 1) want.cbAlign = 1;
  HRESULT h = allocator->SetProperties(&want, &actual);
  if (com::FAILED(h)) return h;
  return actual.cbBuffer < want.cbBuffer ? com::E_FAIL : com::S_OK;
}

long AudioPin::decode(netlib::FourCC f, int channels, HI_VOICE_DEC_STATE* voice, const std::uint8_t* data,
                      std::size_t length, std::uint8_t* out, std::size_t room) {
  auto* pcm = reinterpret_cast<std::int16_t*>(out);
  const std::size_t roomSamples = room / 2;
  std::size_t written = 0;
  if (voiceModeOf(f)) {
    std::size_t at = 0;
    while (at + HI_VOICE_HEADER_BYTES <= length && written < roomSamples) {
      std::int32_t samples = std::int32_t(std::min<std::size_t>(roomSamples - written, 0x7FFFFFFF));
      const std::int32_t used =
          HI_VOICE_DecodeFrame(voice, data + at, std::int32_t(length - at), pcm + written, &samples);
      if (used <= 0) break;  // a frame whose length word runs past the data, or no room
      written += std::size_t(samples);
      at += std::size_t(used);
    }
    return long(written * 2);
  }
  if (adpcmBlocks(f)) {
    for (std::size_t at = 0; at + kAdpcmBlock <= length; at += kAdpcmBlock) {
      const std::size_t n = f == fourcc("IPCM")
                                ? decodeImaBlock(data + at, channels, pcm + written, roomSamples - written)
                                : decodeMsBlock(data + at, channels, pcm + written, roomSamples - written);
      if (n == 0) break;
      written += n;
    }
    return long(written * 2);
  }
  const std::size_t n = std::min(length, room);
  if (n) std::memcpy(out, data, n);
  return long(n);
}

long AudioPin::decodeSilence(netlib::FourCC f, int channels, const HI_VOICE_DEC_STATE& voice, const std::uint8_t* data,
                             std::size_t length, std::uint8_t* out, std::size_t room) {
  HI_VOICE_DEC_STATE scratch = voice;
  const long n = decode(f, channels, &scratch, data, length, out, room);
  if (n > 0) std::memset(out, 0, std::size_t(n));
  return n;
}

bool AudioPin::sleepUnlessStopped(int ms) {
  if (stopRequested()) return false;
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  return !stopRequested();
}

HRESULT AudioPin::FillBuffer(IMediaSample* sample) {
  std::shared_ptr<pipeline::AudioPinQueue> queue;
  while (!(queue = body_->audioQueue()))
    if (!sleepUnlessStopped(10)) return com::S_FALSE;
  pipeline::AudioBuffer* buffer = nullptr;
  while (!(buffer = queue->take()))
    if (!sleepUnlessStopped(10)) return com::S_FALSE;
  BYTE* dst = nullptr;
  (void)sample->GetPointer(&dst);  // a sample without memory leaves dst null: nothing is decoded
  const std::size_t room = std::size_t(std::max<LONG>(sample->GetSize(), 0));
  const std::size_t length = std::min<std::size_t>(buffer->dataLength, pipeline::kAudioBufferData);
  long n = 0;
  if (ready_ && dst) {
    // Filled silence plays as zeros whatever the coding makes of it, and leaves the voice
    // decoder where the device's own sound left it.
    n = buffer->silent ? decodeSilence(fourcc_, channels_, voice_, buffer->data, length, dst, room)
                       : decode(fourcc_, channels_, &voice_, buffer->data, length, dst, room);
  }
  queue->giveBack(buffer);
  if (n < 0) return com::E_POINTER;
  // n fits the sample (decode writes at most its room); the flags cannot fail.
  (void)sample->SetActualDataLength(LONG(n));
  (void)sample->SetSyncPoint(com::TRUE);
  (void)sample->SetTime(nullptr, nullptr);
  samples_.fetch_add(std::uint64_t(n) / 2);
  return com::S_OK;
}

}  // namespace zpt
