#include "media/stock/avi_splitter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavformat/avformat.h>
}

#include "media/class_ids.h"
#include "media/stock/ffmpeg_tags.h"

namespace media {

using namespace com;

namespace {
constexpr std::size_t kQueueDepth = 64;
constexpr int kIoBuffer = 1 << 16;
const AVRational kRefTime{1, int(kUnitsPerSecond)};

std::u16string streamName(int index) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "Stream %02d", index);
  return toUtf16(buf);
}

MediaType videoTypeOf(const AVStream* st, double* fps) {
  const AVCodecParameters* par = st->codecpar;
  std::uint32_t fourcc = videoFourccOf(par->codec_id, par->codec_tag);
  MediaType mt;
  mt.majortype = MEDIATYPE_Video;
  mt.subtype = com::fourccGuid(fourcc);
  mt.fixedSizeSamples = false;
  mt.temporalCompression = true;
  VideoInfo v;
  v.source = v.target = RECT{0, 0, par->width, par->height};
  AVRational rate = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
  *fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
  v.avgTimePerFrame = *fps > 0 ? REFERENCE_TIME(std::llround(kUnitsPerSecond / *fps)) : 0;
  v.bitRate = std::uint32_t(std::clamp<std::int64_t>(par->bit_rate, 0, 0xFFFFFFFF));
  v.bmi.width = par->width;
  v.bmi.height = par->height;
  v.bmi.bitCount = 24;
  v.bmi.compression = fourcc;
  v.bmi.sizeImage = std::uint32_t(par->width) * std::uint32_t(par->height) * 3;
  if (par->extradata && par->extradata_size > 0) v.extra.assign(par->extradata, par->extradata + par->extradata_size);
  mt.setVideoInfo(v);
  return mt;
}

MediaType audioTypeOf(const AVStream* st) {
  const AVCodecParameters* par = st->codecpar;
  std::uint16_t tag = std::uint16_t(par->codec_tag);
  if (!tag) {
    const AVCodecTag* const tables[] = {avformat_get_riff_audio_tags(), nullptr};
    tag = std::uint16_t(av_codec_get_tag(tables, par->codec_id));
  }
  WaveFormat w;
  w.formatTag = tag;
  w.channels = std::uint16_t(par->ch_layout.nb_channels);
  w.samplesPerSec = std::uint32_t(par->sample_rate);
  w.bitsPerSample = std::uint16_t(par->bits_per_coded_sample);
  w.blockAlign = std::uint16_t(par->block_align);
  w.avgBytesPerSec = std::uint32_t(par->bit_rate / 8);
  if (par->extradata && par->extradata_size > 0) w.extra.assign(par->extradata, par->extradata + par->extradata_size);
  MediaType mt;
  mt.majortype = MEDIATYPE_Audio;
  mt.subtype = com::fourccGuid(tag);
  mt.fixedSizeSamples = tag == WAVE_FORMAT_PCM;
  mt.sampleSize = w.blockAlign;
  mt.setWaveFormat(w);
  return mt;
}

int readPacket(void* opaque, std::uint8_t* buf, int size);
std::int64_t seekStream(void* opaque, std::int64_t offset, int whence);
}  // namespace

// ---- pins

SplitterInputPin::SplitterInputPin(AviSplitter* owner) : BasePin(owner, u"input pin", PINDIR_INPUT), owner_(owner) {}

HRESULT SplitterInputPin::CheckMediaType(const MediaType& mt) {
  return mt.majortype == MEDIATYPE_Stream ? S_OK : S_FALSE;
}

HRESULT SplitterInputPin::CompleteConnect(IPin* peer) {
  auto reader = queryInterface<IAsyncReader>(peer);
  if (!reader) return E_NOINTERFACE;
  return owner_->open(reader.get());
}

void SplitterInputPin::BreakConnect() { owner_->close(); }

SplitterOutputPin::SplitterOutputPin(AviSplitter* owner, std::u16string name, int streamIndex, MediaType mt,
                                     LONG bufferSize)
    : BaseOutputPin(owner, std::move(name)),
      owner_(owner),
      stream_(streamIndex),
      type_(std::move(mt)),
      bufferSize_(bufferSize) {}

HRESULT SplitterOutputPin::CheckMediaType(const MediaType& mt) {
  return mt.majortype == type_.majortype && mt.subtype == type_.subtype ? S_OK : S_FALSE;
}

HRESULT SplitterOutputPin::GetMediaType(int position, MediaType* mt) {
  if (position != 0) return S_FALSE;
  *mt = type_;
  return S_OK;
}

HRESULT SplitterOutputPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* props) {
  ALLOCATOR_PROPERTIES want;
  want.cBuffers = std::max<LONG>(props->cBuffers, type_.majortype == MEDIATYPE_Video ? 8 : 16);
  want.cbBuffer = std::max<LONG>(props->cbBuffer, bufferSize_);
  ALLOCATOR_PROPERTIES actual;
  HRESULT h = allocator->SetProperties(&want, &actual);
  if (FAILED(h)) return h;
  return actual.cbBuffer >= bufferSize_ ? S_OK : E_FAIL;
}

HRESULT SplitterOutputPin::Active() { return BaseOutputPin::Active(); }
HRESULT SplitterOutputPin::Inactive() {
  stopDelivery();
  return BaseOutputPin::Inactive();
}

bool SplitterOutputPin::push(AVPacket* packet) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return stopping_ || queue_.size() < kQueueDepth; });
  if (stopping_) return false;
  queue_.push_back(packet);
  if (queue_.size() == 1) changed_.notify_all();  // only an empty queue has a waiting deliverer
  return true;
}

void SplitterOutputPin::pushEnd() {
  std::lock_guard lock(mutex_);
  queue_.push_back(nullptr);
  changed_.notify_all();
}

void SplitterOutputPin::clearQueue() {
  std::lock_guard lock(mutex_);
  for (AVPacket* p : queue_) av_packet_free(&p);
  queue_.clear();
}

bool SplitterOutputPin::startDelivery() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = false;
  }
  // The thread holds the filter (and so this pin) while it runs.
  return thread_.Start([this, keep = ComPtr<IUnknown>(filter_->unknown())](const win::StopToken&) { deliveryBody(); });
}

void SplitterOutputPin::stopDelivery() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    changed_.notify_all();
  }
  thread_.RequestStop();
}

void SplitterOutputPin::deliveryBody() {
  for (;;) {
    AVPacket* packet = nullptr;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      packet = queue_.front();
      queue_.pop_front();
      if (queue_.size() == kQueueDepth - 1) changed_.notify_all();  // the reader waits only on a full queue
    }
    if (!packet) {
      (void)DeliverEndOfStream();  // the stream ends here whatever the peer says
      return;
    }
    const AVStream* st = owner_->format_->streams[packet->stream_index];
    std::int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
    bool timed = ts != AV_NOPTS_VALUE;
    REFERENCE_TIME absolute = 0;
    if (timed) {
      if (st->start_time != AV_NOPTS_VALUE) ts -= st->start_time;
      absolute = av_rescale_q(ts, st->time_base, kRefTime);
    }
    REFERENCE_TIME length = packet->duration > 0 ? av_rescale_q(packet->duration, st->time_base, kRefTime) : 1;
    HRESULT h = S_OK;
    int offset = 0;
    // Audio chunks larger than a buffer go out in pieces; a video packet must fit.
    while (offset < packet->size && h == S_OK) {
      ComPtr<IMediaSample> sample;
      h = GetDeliveryBuffer(sample.put());
      if (FAILED(h)) break;
      int n = std::min(packet->size - offset, int(sample->GetSize()));
      if (n < packet->size - offset && type_.majortype == MEDIATYPE_Video) break;
      BYTE* dst = nullptr;
      sample->GetPointer(&dst);
      std::memcpy(dst, packet->data + offset, std::size_t(n));
      sample->SetActualDataLength(n);
      if (timed && offset == 0) {
        REFERENCE_TIME start = absolute - owner_->segmentStart_, end = start + length;
        sample->SetTime(&start, &end);
      }
      sample->SetSyncPoint((packet->flags & AV_PKT_FLAG_KEY) || type_.majortype != MEDIATYPE_Video);
      h = Deliver(sample.get());
      offset += n;
    }
    if (timed && owner_->videoStream_ == stream_) owner_->noteDelivered(absolute);
    av_packet_free(&packet);
    if (h != S_OK) {
      // Stopping and flushing end the stream quietly; a filter that failed ends the playback.
      bool stopping;
      {
        std::lock_guard lock(mutex_);
        stopping = stopping_;
      }
      if (FAILED(h) && !stopping && h != VFW_E_WRONG_STATE && h != VFW_E_NOT_COMMITTED)
        (void)owner_->notifyEvent(EC_ERRORABORT, h, 0);  // outside a graph no one is told
      return;
    }
  }
}

// ---- filter

AviSplitter::AviSplitter() : BaseFilter(CLSID_AviSplitter), input_(this), timeFormat_(TIME_FORMAT_MEDIA_TIME) {}

AviSplitter::~AviSplitter() {
  stopStreaming(false);
  close();
  for (auto& p : outputs_) p->clearQueue();
}

HRESULT AviSplitter::queryExtra(REFIID iid, void** out) {
  if (iid == IMediaSeeking::iid) {
    *out = static_cast<IMediaSeeking*>(this);
    AddRef();
    return S_OK;
  }
  return E_NOINTERFACE;
}

int AviSplitter::pinCount() { return 1 + int(outputs_.size()); }
BasePin* AviSplitter::pin(int index) {
  if (index == 0) return &input_;
  if (index > 0 && std::size_t(index) <= outputs_.size()) return outputs_[std::size_t(index) - 1].get();
  return nullptr;
}

namespace {
int readPacket(void* opaque, std::uint8_t* buf, int size) {
  auto* self = static_cast<AviSplitter*>(opaque);
  return self->ioRead(buf, size);
}
std::int64_t seekStream(void* opaque, std::int64_t offset, int whence) {
  return static_cast<AviSplitter*>(opaque)->ioSeek(offset, whence);
}
}  // namespace

int AviSplitter::ioRead(std::uint8_t* buf, int size) {
  LONGLONG left = fileSize_ - readPos_;
  if (left <= 0) return AVERROR_EOF;
  LONG n = LONG(std::min<LONGLONG>(left, size));
  if (FAILED(reader_->SyncRead(readPos_, n, buf))) return AVERROR(EIO);
  readPos_ += n;
  return n;
}

std::int64_t AviSplitter::ioSeek(std::int64_t offset, int whence) {
  whence &= ~AVSEEK_FORCE;
  if (whence == AVSEEK_SIZE) return fileSize_;
  LONGLONG base = whence == SEEK_CUR ? readPos_ : whence == SEEK_END ? fileSize_ : 0;
  LONGLONG pos = base + offset;
  if (pos < 0 || pos > fileSize_) return AVERROR(EINVAL);
  readPos_ = pos;
  return pos;
}

HRESULT AviSplitter::openFormat() {
  readPos_ = 0;
  auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBuffer));
  io_ = avio_alloc_context(buffer, kIoBuffer, 0, this, &readPacket, nullptr, &seekStream);
  format_ = avformat_alloc_context();
  if (!io_ || !format_) return E_OUTOFMEMORY;
  format_->pb = io_;
  if (avformat_open_input(&format_, nullptr, nullptr, nullptr) < 0) return VFW_E_UNSUPPORTED_STREAM;
  if (avformat_find_stream_info(format_, nullptr) < 0) return VFW_E_UNSUPPORTED_STREAM;
  return S_OK;
}

void AviSplitter::closeFormat() {
  if (format_) avformat_close_input(&format_);
  if (io_) {
    av_freep(&io_->buffer);
    avio_context_free(&io_);
  }
}

REFERENCE_TIME AviSplitter::scanDuration() {
  // A take whose writer never closed has no frame counts in its headers: its length is where
  // its last packet ends.
  REFERENCE_TIME end = 0;
  AVPacket* packet = av_packet_alloc();
  if (!packet) return 0;
  while (av_read_frame(format_, packet) >= 0) {
    const AVStream* st = format_->streams[packet->stream_index];
    std::int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
    if (ts != AV_NOPTS_VALUE && st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
      if (st->start_time != AV_NOPTS_VALUE) ts -= st->start_time;
      end = std::max(end, av_rescale_q(ts + std::max<std::int64_t>(packet->duration, 1), st->time_base, kRefTime));
    }
    av_packet_unref(packet);
  }
  av_packet_free(&packet);
  return end;
}

HRESULT AviSplitter::open(IAsyncReader* reader) {
  LONGLONG total = 0, available = 0;
  if (FAILED(reader->Length(&total, &available))) return E_FAIL;
  reader_ = ComPtr<IAsyncReader>(reader);
  fileSize_ = total;
  HRESULT h = openFormat();
  if (FAILED(h)) {
    close();
    return h;
  }
  duration_ = format_->duration > 0 ? av_rescale_q(format_->duration, AVRational{1, AV_TIME_BASE}, kRefTime) : 0;
  if (duration_ <= 0) {
    duration_ = scanDuration();
    closeFormat();  // and from the top again for playing
    if (FAILED(h = openFormat())) {
      close();
      return h;
    }
  }
  for (unsigned i = 0; i < format_->nb_streams; ++i) {
    const AVStream* st = format_->streams[i];
    const AVCodecParameters* par = st->codecpar;
    if (par->codec_type == AVMEDIA_TYPE_VIDEO && par->width > 0 && par->height > 0) {
      double fps = 0;
      MediaType mt = videoTypeOf(st, &fps);
      if (videoStream_ < 0) {
        videoStream_ = int(i);
        fps_ = fps;
      }
      LONG size = LONG(std::max<std::int64_t>(std::int64_t(par->width) * par->height * 2, 1 << 20));
      outputs_.push_back(std::make_unique<SplitterOutputPin>(this, streamName(int(i)), int(i), std::move(mt), size));
    } else if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
      outputs_.push_back(
          std::make_unique<SplitterOutputPin>(this, streamName(int(i)), int(i), audioTypeOf(st), 1 << 19));
    }
  }
  if (outputs_.empty()) {
    close();
    return VFW_E_UNSUPPORTED_STREAM;
  }
  segmentStart_ = 0;
  lastDelivered_ = 0;
  return S_OK;
}

void AviSplitter::close() {
  for (auto& p : outputs_) {
    if (p->hidden) continue;
    if (IPin* peer = p->peer()) {
      peer->Disconnect();
      p->Disconnect();
    }
    p->hidden = true;
  }
  closeFormat();
  reader_.reset();
  videoStream_ = -1;
  duration_ = 0;
  fps_ = 0;
}

HRESULT AviSplitter::startStreaming() {
  if (!format_ || streaming_) return S_OK;
  if (segmentStart_ > 0 || readPos_ > 0) {
    std::int64_t ts = av_rescale_q(segmentStart_, kRefTime, AVRational{1, AV_TIME_BASE});
    if (format_->start_time != AV_NOPTS_VALUE) ts += format_->start_time;
    if (av_seek_frame(format_, -1, ts, AVSEEK_FLAG_BACKWARD) < 0 && segmentStart_ == 0) {
      avio_seek(io_, 0, SEEK_SET);  // streams without an index: start again from the top
      avformat_flush(format_);
    }
  }
  bool started = true;
  for (auto& p : outputs_) {
    if (p->hidden || !p->isConnected()) continue;
    (void)p->DeliverNewSegment(segmentStart_, duration_, rate_);  // a peer that refuses it refuses the samples too
    if (!p->startDelivery()) started = false;
  }
  streaming_ = true;
  if (started) {
    started = reader_thread_.Start(
        [this, keep = ComPtr<IUnknown>(unknown())](const win::StopToken& stop) { readerBody(stop); });
  }
  if (started) return S_OK;
  stopStreaming(false);  // no thread could be made: undo what did start
  return E_OUTOFMEMORY;
}

void AviSplitter::stopStreaming(bool flush) {
  if (!streaming_) return;
  reader_thread_.RequestStop();
  std::vector<SplitterOutputPin*> live;
  for (auto& p : outputs_)
    if (!p->hidden && p->isConnected()) live.push_back(p.get());
  for (auto* p : live) p->stopDelivery();
  if (flush)
    for (auto* p : live) (void)p->DeliverBeginFlush();  // each peer flushes or is not connected
  reader_thread_.Stop(std::chrono::milliseconds(5000));
  for (auto* p : live) p->waitDelivery();
  for (auto* p : live) p->clearQueue();
  if (flush)
    for (auto* p : live) (void)p->DeliverEndFlush();
  streaming_ = false;
}

void AviSplitter::readerBody(const win::StopToken& stop) {
  std::vector<SplitterOutputPin*> live;
  for (auto& p : outputs_)
    if (!p->hidden && p->isConnected()) live.push_back(p.get());
  while (!stop.StopRequested()) {
    AVPacket* packet = av_packet_alloc();
    if (!packet) break;
    if (av_read_frame(format_, packet) < 0) {
      av_packet_free(&packet);
      for (auto* p : live) p->pushEnd();
      return;
    }
    auto it = std::find_if(live.begin(), live.end(), [&](auto* p) { return p->streamIndex() == packet->stream_index; });
    if (it == live.end()) {
      av_packet_free(&packet);
      continue;
    }
    if (!(*it)->push(packet)) {
      av_packet_free(&packet);
      return;
    }
  }
}

void AviSplitter::noteDelivered(REFERENCE_TIME absolute) { lastDelivered_ = absolute; }

HRESULT AviSplitter::Pause() {
  std::lock_guard lock(stateLock());
  bool wasStopped = state_ == State_Stopped;
  HRESULT h = BaseFilter::Pause();
  if (FAILED(h)) return h;
  if (wasStopped) {
    std::lock_guard seek(seekMutex_);
    return startStreaming();
  }
  return S_OK;
}

HRESULT AviSplitter::Stop() {
  std::lock_guard lock(stateLock());
  std::lock_guard seek(seekMutex_);
  if (streaming_) {
    reader_thread_.RequestStop();
    for (auto& p : outputs_) p->stopDelivery();
  }
  HRESULT h = BaseFilter::Stop();  // decommits: a delivery waiting for a buffer gives up
  stopStreaming(false);
  segmentStart_ = lastDelivered_;  // the next run goes on from here
  return h;
}

// ---- seeking

LONGLONG AviSplitter::toFormat(REFERENCE_TIME t) const {
  if (timeFormat_ == TIME_FORMAT_FRAME && fps_ > 0) return LONGLONG(std::llround(double(t) * fps_ / kUnitsPerSecond));
  return t;
}
REFERENCE_TIME AviSplitter::fromFormat(LONGLONG v) const {
  if (timeFormat_ == TIME_FORMAT_FRAME && fps_ > 0)
    return REFERENCE_TIME(std::llround(double(v) * kUnitsPerSecond / fps_));
  return v;
}

HRESULT AviSplitter::GetCapabilities(DWORD* caps) {
  if (!caps) return E_POINTER;
  *caps = AM_SEEKING_CanSeekAbsolute | AM_SEEKING_CanSeekForwards | AM_SEEKING_CanSeekBackwards |
          AM_SEEKING_CanGetCurrentPos | AM_SEEKING_CanGetStopPos | AM_SEEKING_CanGetDuration;
  return S_OK;
}
HRESULT AviSplitter::IsFormatSupported(const GUID* format) {
  if (!format) return E_POINTER;
  if (*format == TIME_FORMAT_MEDIA_TIME) return S_OK;
  if (*format == TIME_FORMAT_FRAME) return fps_ > 0 ? S_OK : S_FALSE;
  return S_FALSE;
}
HRESULT AviSplitter::SetTimeFormat(const GUID* format) {
  if (!format) return E_POINTER;
  if (IsFormatSupported(format) != S_OK) return E_INVALIDARG;
  std::lock_guard seek(seekMutex_);
  timeFormat_ = *format;
  return S_OK;
}
HRESULT AviSplitter::GetTimeFormat(GUID* format) {
  if (!format) return E_POINTER;
  *format = timeFormat_;
  return S_OK;
}
HRESULT AviSplitter::GetDuration(LONGLONG* duration) {
  if (!duration) return E_POINTER;
  *duration = toFormat(duration_);
  return S_OK;
}
HRESULT AviSplitter::GetStopPosition(LONGLONG* stop) { return GetDuration(stop); }
HRESULT AviSplitter::GetCurrentPosition(LONGLONG* current) {
  if (!current) return E_POINTER;
  *current = toFormat(lastDelivered_.load());
  return S_OK;
}

HRESULT AviSplitter::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG*, DWORD) {
  DWORD how = currentFlags & AM_SEEKING_PositioningBitsMask;
  if (how == AM_SEEKING_NoPositioning) return S_OK;
  if (!current) return E_POINTER;
  std::lock_guard lock(stateLock());
  std::lock_guard seek(seekMutex_);
  REFERENCE_TIME target = fromFormat(*current);
  if (how == AM_SEEKING_RelativePositioning) target += lastDelivered_;
  target = std::clamp<REFERENCE_TIME>(target, 0, duration_ > 0 ? duration_ : target);
  bool restart = streaming_;
  stopStreaming(true);
  segmentStart_ = target;
  lastDelivered_ = target;
  if (restart) return startStreaming();
  if (readPos_ == 0) readPos_ = 1;  // forces the seek on the next start
  return S_OK;
}

HRESULT AviSplitter::SetRate(double rate) {
  if (rate <= 0) return E_INVALIDARG;
  std::lock_guard seek(seekMutex_);
  rate_ = rate;
  return S_OK;
}
HRESULT AviSplitter::GetRate(double* rate) {
  if (!rate) return E_POINTER;
  *rate = rate_;
  return S_OK;
}

}  // namespace media
