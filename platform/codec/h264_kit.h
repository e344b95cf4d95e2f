#pragma once
// Stand-in for the chip vendor's H.264 decoder kit: create for a picture size in macroblocks,
// hand over one access unit at a time and collect the pictures, destroy. Pictures are YUV 4:2:0
// with packed planes (Y rows of width bytes, U and V rows of width / 2 bytes).
#include <cstdint>

struct Hi264DecAttr {
  uint32_t pictureFormat;     // 0: 4:2:0, the only one offered
  uint32_t streamInType;      // 0: access units as they came
  uint32_t widthInMb;         // picture width in 16-pixel macroblocks (1..256)
  uint32_t heightInMb;        // picture height in 16-pixel macroblocks (1..256)
  uint32_t referenceBuffers;  // informational
  uint32_t workMode;          // 0
  void* userData;             // unused
};

// Field indicator of a picture.
enum : uint32_t {
  HI264_FRAME = 0,        // a whole frame
  HI264_FIRST_FIELD = 1,  // a field whose partner follows
  HI264_LAST_FIELD = 2,   // the field that completes a frame
};

struct Hi264Picture {
  const uint8_t* y;  // valid until the next call on the decoder
  const uint8_t* u;
  const uint8_t* v;
  uint32_t width;
  uint32_t height;    // of this picture: a field is half the frame's height
  uint32_t yStride;   // always width
  uint32_t uvStride;  // always width / 2
  uint32_t fieldIndicator;
  uint32_t keyFrame;  // 1 for an intra picture
};

// Decode results.
enum : int32_t {
  HI264_PICTURE = 0,        // a picture is in the picture record
  HI264_NEED_MORE = -1,     // no further picture for this access unit
  HI264_NO_PICTURE = -2,    // end of stream reached: nothing left
  HI264_ASK_AGAIN = 1,      // data is still held: call again without data
  HI264_ERR_ARGUMENT = -3,  // missing decoder or picture record
};

struct Hi264Decoder;
using Hi264DecHandle = Hi264Decoder*;

struct HiDeinterlacer;
using HiDeinterlaceHandle = HiDeinterlacer*;

extern "C" {

// Null on a bad attribute block or when the decoder cannot be made.
Hi264DecHandle Hi264DecCreate(const Hi264DecAttr* attr);
// data/length: one access unit, or null/0 to ask for the next picture of the last one.
// endOfStream 1 (with no data) drains the pictures the decoder still holds.
[[nodiscard]] int32_t Hi264DecFrame(Hi264DecHandle decoder, const uint8_t* data, uint32_t length, uint32_t ptsLow,
                                    uint32_t ptsHigh, Hi264Picture* picture, uint32_t endOfStream);
void Hi264DecDestroy(Hi264DecHandle decoder);

// Deinterlacer weaving two fields into one frame: width, field height, Y and chroma widths.
// Returns 0 and the handle, or a negative value for a bad size.
[[nodiscard]] int32_t HI_InitDeinterlace(HiDeinterlaceHandle* out, uint32_t width, uint32_t fieldHeight,
                                         uint32_t yStride, uint32_t uvStride);
// Weaves one field into the frame planes (Y: width x 2 x field height, U and V: width / 2 x
// field height): a first field fills the even rows, the last one the odd rows. Returns 1 when
// the frame is complete (after a last field), 0 after a first field, negative on a mismatch.
[[nodiscard]] int32_t HI_Deinterlace(HiDeinterlaceHandle handle, const Hi264Picture* field, uint8_t* y, uint8_t* u,
                                     uint8_t* v);
void HI_ReleaseDeinterlace(HiDeinterlaceHandle handle);

}  // extern "C"
