#pragma once
// The one video decoder of the suite, on libavcodec: a device fourcc (or any AVI name of the
// same codecs) in, pictures out. The stock decoder filter, the source filter's decoding queue
// and the H.264 kit all decode through it. One thread per decoder, so a picture comes out of the
// call that completed it; MPEG-1/2 hold a reference picture back unless opened low-delay.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "codec/video_codecs.h"

namespace codec {

enum class PixelLayout : uint8_t { Yuv420, Yuv422, Yuv444, Yuv440, Other };

inline constexpr int64_t kNoTime = INT64_MIN;

// A decoded picture, valid during the sink call that hands it over (hold it with HeldPicture).
struct Picture {
  const uint8_t* plane[3] = {};  // Y, U, V
  int stride[3] = {};
  uint32_t width = 0;
  uint32_t height = 0;
  PixelLayout layout = PixelLayout::Other;
  bool fullRange = false;            // JPEG's 0..255 levels rather than video range
  bool key = false;                  // an intra picture
  bool sizeChanged = false;          // its size differs from the picture before (the first: from the opened size)
  int64_t time = kNoTime;            // the time handed in with the data that made it
  int64_t bestEffortTime = kNoTime;  // the decoder's guess when input times are out of order
  int pixelFormat = -1;              // the decoder's own format number, for the converter
  const void* frame = nullptr;       // the decoder's frame, for HeldPicture
};

// Keeps a picture beyond its sink call by reference (no pixels copied).
class HeldPicture {
 public:
  HeldPicture() = default;
  explicit HeldPicture(const Picture& picture);
  HeldPicture(HeldPicture&& other) noexcept;
  HeldPicture& operator=(HeldPicture&& other) noexcept;
  HeldPicture(const HeldPicture&) = delete;
  HeldPicture& operator=(const HeldPicture&) = delete;
  ~HeldPicture();

  explicit operator bool() const { return frame_ != nullptr; }
  const Picture& picture() const { return picture_; }

 private:
  void release();
  Picture picture_;
  void* frame_ = nullptr;
};

// A non-owning reference to a callable bool(const Picture&): false stops the delivery (the
// decoder keeps the remaining pictures for the next call).
class PictureSink {
 public:
  // Binds to f for as long as f lives (a lambda written into the call lives through the call).
  template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, PictureSink>>>
  PictureSink(F&& f)  // NOLINT: implicit on purpose
      : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_([](void* o, const Picture& p) -> bool { return (*static_cast<std::remove_reference_t<F>*>(o))(p); }) {}
  bool operator()(const Picture& p) const { return call_(object_, p); }

 private:
  void* object_;
  bool (*call_)(void*, const Picture&);
};

struct VideoDecoderSettings {
  VideoCodec codec = VideoCodec::None;
  uint32_t width = 0;  // as announced; the stream's own size wins
  uint32_t height = 0;
  uint32_t codecTag = 0;           // the container's fourcc, for the decoder's work-arounds
  bool lowDelay = false;           // no 'B' pictures: MPEG-1/2 hand out each picture at once
  const uint8_t* extra = nullptr;  // codec set-up bytes from the container
  size_t extraSize = 0;
  int64_t ticksPerSecond = 0;  // unit of the times handed in (0: plain counters)
};

class VideoDecoder {
 public:
  VideoDecoder();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // False when the codec is None, a size is outside 1..8192, or libavcodec cannot open it.
  [[nodiscard]] bool open(const VideoDecoderSettings& settings);
  void close();
  bool isOpen() const;
  VideoCodec codec() const;

  // One coded picture (or access unit). Returns the pictures handed to the sink, -1 when the
  // decoder is closed or refused the data (a damaged unit: the stream goes on).
  [[nodiscard]] int decode(const uint8_t* data, size_t length, int64_t time, bool key, PictureSink sink);
  // End of stream: hands out every picture still held, then starts afresh.
  [[nodiscard]] int drain(PictureSink sink);
  // Drops held data and pictures (a seek or flush).
  void flush();

 private:
  struct Impl;
  [[nodiscard]] int receive(PictureSink sink);
  std::unique_ptr<Impl> impl_;
};

enum class PixelTarget : uint8_t {
  I420,  // planes Y, U, V (swap U and V for YV12)
  Bgrx,  // 32-bit pixels, blue in the low byte, in plane 0 (a negative stride writes bottom-up)
};

struct ConvertOptions {
  bool keepFullRange = false;  // a full-range 4:2:0 picture is copied as it is into I420
  bool smooth = true;          // bilinear scaling of chroma; false takes the nearest sample
};

// Converts pictures into the caller's planes; keeps its scaler between pictures.
class PictureConverter {
 public:
  PictureConverter();
  ~PictureConverter();
  PictureConverter(const PictureConverter&) = delete;
  PictureConverter& operator=(const PictureConverter&) = delete;

  // False when the picture's format cannot be converted (nothing is written then).
  [[nodiscard]] bool convert(const Picture& in, PixelTarget target, uint8_t* const planes[3], const int strides[3],
                             ConvertOptions options = {});

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace codec
