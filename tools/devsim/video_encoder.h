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
    bool sequenceHeader = false;  // MPEG-1/2: the picture starts with a sequence header
    // The protocol's picture type: 'H' a key picture behind a sequence header, 'I', 'P'.
    char pictureType() const { return !key ? 'P' : sequenceHeader ? 'H' : 'I'; }
};

class VideoEncoder {
public:
    // codec: "H264", "MJPG", "DX50", "MP4S", "MPG1", "MPG2" or "H263". Null with a message when
    // the encoder is missing or refuses the size.
    static std::unique_ptr<VideoEncoder> open(const std::string& codec, int width, int height,
                                              int fps, int bitrateKbps, std::string& error);
    ~VideoEncoder();
    // H.263 (without its extensions) codes only its five standard picture sizes.
    static bool isH263Size(int width, int height);
    // Encodes the next test picture; false on an encoder error.
    bool encode(CodedPicture& out, std::string& error);

private:
    VideoEncoder() = default;
    void paint(std::int64_t index);
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace devsim
