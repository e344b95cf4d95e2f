#pragma once
// Real coded video for the simulator: a moving test picture encoded by libavcodec
// (H.264 through libx264, MJPEG, MPEG-4 Visual).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace devsim {

struct CodedPicture {
    std::vector<std::uint8_t> data;
    bool key = false;
};

class VideoEncoder {
public:
    // codec: "H264", "MJPG", "DX50" or "MP4S". Null with a message when the encoder is missing.
    static std::unique_ptr<VideoEncoder> open(const std::string& codec, int width, int height,
                                              int fps, int bitrateKbps, std::string& error);
    ~VideoEncoder();
    // Encodes the next test picture; false on an encoder error.
    bool encode(CodedPicture& out, std::string& error);

private:
    VideoEncoder() = default;
    void paint(std::int64_t index);
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace devsim
