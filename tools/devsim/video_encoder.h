#pragma once
// Real coded video for the simulator: a moving test picture encoded by libavcodec
// (H.264 through libx264, MJPEG, MPEG-4 Visual, MPEG-1, MPEG-2, H.263).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace devsim {

struct CodedPicture {
  std::vector<std::uint8_t> data;
  bool key = false;
  bool bidirectional = false;   // a 'B' picture
  bool sequenceHeader = false;  // MPEG-1/2: the picture starts with a sequence header
  // The protocol's picture type: 'H' a key picture behind a sequence header, 'I', 'P', 'B'.
  char pictureType() const { return bidirectional ? 'B' : !key ? 'P' : sequenceHeader ? 'H' : 'I'; }
};

class VideoEncoder {
 public:
  // codec: "H264", "MJPG", "DX50", "MP4S", "MPG1", "MPG2" or "H263". frameType as the device's
  // setting: 1 key pictures only, 2 a key picture a second and 'P' pictures, 3 also two 'B'
  // pictures between references (MPEG-1/2/4 only). Null with a message when the encoder is
  // missing or refuses the size or frame type.
  static std::unique_ptr<VideoEncoder> open(const std::string& codec, int width, int height, int fps, int bitrateKbps,
                                            int frameType, std::string& error);
  static bool codesBPictures(const std::string& codec);
  ~VideoEncoder();
  // H.263 (without its extensions) codes only its five standard picture sizes.
  static bool isH263Size(int width, int height);
  // Pictures from now on carry the chroma of this colour (0xRRGGBB); -1 the test pattern's.
  void setTint(int rgb) { tint_ = rgb; }
  // The 8-bit chroma (Cb, Cr) of a colour, as BT.601 gives it.
  static void tintChroma(int rgb, std::uint8_t& cb, std::uint8_t& cr);
  // The next coded picture, in coding order; false on an encoder error.
  bool encode(CodedPicture& out, std::string& error);

 private:
  VideoEncoder() = default;
  void paint(std::int64_t index);
  bool feed(std::string& error);
  struct State;
  std::unique_ptr<State> s_;
  int tint_ = -1;
};

}  // namespace devsim
