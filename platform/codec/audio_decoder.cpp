#include "codec/audio_decoder.h"

#include <algorithm>
#include <iterator>

#include "codec/adpcm_blocks.h"
#include "codec/g711.h"

namespace codec {

namespace {

constexpr AudioCodecEntry kRegistry[] = {
    {"pcm_alaw", AudioCodec::Alaw, G726Order::HighFirst, ImaStepProduct::ShiftAdd, "G.711 A-law"},
    {"pcm_mulaw", AudioCodec::Ulaw, G726Order::HighFirst, ImaStepProduct::ShiftAdd, "G.711 mu-law"},
    {"g726", AudioCodec::G726, G726Order::HighFirst, ImaStepProduct::ShiftAdd,
     "G.726, first code in the top bits (the devices' wire)"},
    {"g726le", AudioCodec::G726, G726Order::LowFirst, ImaStepProduct::ShiftAdd,
     "G.726, first code in the low bits (recordings)"},
    {"adpcm_ima_dvi", AudioCodec::ImaAdpcm, G726Order::HighFirst, ImaStepProduct::ShiftAdd,
     "IMA ADPCM codes, the DVI reference's step product (voice kit frames)"},
    {"adpcm_ima_wav", AudioCodec::ImaAdpcmBlocks, G726Order::HighFirst, ImaStepProduct::Exact,
     "IMA ADPCM in 256-byte WAV blocks, the exact step product"},
    {"adpcm_ms", AudioCodec::MsAdpcmBlocks, G726Order::HighFirst, ImaStepProduct::ShiftAdd,
     "Microsoft ADPCM in 256-byte WAV blocks"},
};

bool blocks(AudioCodec c) { return c == AudioCodec::ImaAdpcmBlocks || c == AudioCodec::MsAdpcmBlocks; }

}  // namespace

const AudioCodecEntry* audioCodecs(size_t* count) {
  if (count) *count = std::size(kRegistry);
  return kRegistry;
}

const AudioCodecEntry* findAudioCodec(std::string_view name) {
  for (const AudioCodecEntry& e : kRegistry)
    if (name == e.name) return &e;
  return nullptr;
}

AudioDecoder::AudioDecoder(const AudioCodecEntry& entry, const AudioStreamParams& params)
    : entry_(&entry), params_(params) {
  reset();
}

std::unique_ptr<AudioDecoder> AudioDecoder::create(std::string_view name, const AudioStreamParams& params) {
  const AudioCodecEntry* e = findAudioCodec(name);
  if (!e) return nullptr;
  if (e->codec == AudioCodec::G726 && (params.codeBits < 2 || params.codeBits > 5)) return nullptr;
  if (blocks(e->codec) && (params.channels < 1 || params.channels > 2)) return nullptr;
  return std::unique_ptr<AudioDecoder>(new AudioDecoder(*e, params));
}

void AudioDecoder::reset() {
  if (entry_->codec == AudioCodec::G726)
    (void)g726Reset(g726_, params_.codeBits, entry_->order);  // bits checked at create
  ima_ = ImaState{0, 0, entry_->product};
}

size_t AudioDecoder::samplesFor(size_t bytes) const {
  switch (entry_->codec) {
    case AudioCodec::Alaw:
    case AudioCodec::Ulaw: return bytes;
    case AudioCodec::G726: return bytes * 8 / size_t(params_.codeBits);
    case AudioCodec::ImaAdpcm: return bytes * 2;
    case AudioCodec::ImaAdpcmBlocks:
      return bytes / kAdpcmBlock * size_t(imaSamplesPerBlock(params_.channels) * params_.channels);
    case AudioCodec::MsAdpcmBlocks:
      return bytes / kAdpcmBlock * size_t(msSamplesPerBlock(params_.channels) * params_.channels);
  }
  return 0;
}

long AudioDecoder::decode(const uint8_t* in, size_t bytes, int16_t* out, size_t room) {
  if (!in || !out) return -1;
  const AudioCodec c = entry_->codec;
  if (blocks(c)) {
    size_t written = 0;
    for (size_t at = 0; at + kAdpcmBlock <= bytes; at += kAdpcmBlock) {
      const size_t n = c == AudioCodec::ImaAdpcmBlocks
                           ? decodeImaBlock(in + at, params_.channels, out + written, room - written)
                           : decodeMsBlock(in + at, params_.channels, out + written, room - written);
      if (n == 0) break;
      written += n;
    }
    return long(written);
  }
  // Only the bytes whose samples fit.
  const size_t fit = c == AudioCodec::G726       ? room * size_t(params_.codeBits) / 8
                     : c == AudioCodec::ImaAdpcm ? room / 2
                                                 : room;
  bytes = std::min(bytes, fit);
  switch (c) {
    case AudioCodec::Alaw: return alawDecode(in, bytes, out);
    case AudioCodec::Ulaw: return ulawDecode(in, bytes, out);
    case AudioCodec::G726: return g726Decode(g726_, in, bytes, out);
    case AudioCodec::ImaAdpcm:
      for (size_t i = 0; i < bytes; ++i) {
        out[2 * i] = imaDecodeSample(ima_, in[i] & 0x0F);
        out[2 * i + 1] = imaDecodeSample(ima_, in[i] >> 4);
      }
      return long(2 * bytes);
    default: return 0;
  }
}

}  // namespace codec
