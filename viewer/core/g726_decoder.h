#pragma once
// G.726 decoder at 16 kbit/s (2-bit codes, four to a byte, least significant pair first), with
// the standard's adaptive quantiser, speed control, two-pole six-zero predictor and tone and
// transition detection. The output is the reconstructed 14-bit signal times 4, clipped to 16 bits.
// One decoder per player: the state follows one stream.
#include <cstddef>
#include <cstdint>

namespace viewer {

class G726Decoder {
public:
    G726Decoder() { reset(); }
    // The standard's initial state.
    void reset();
    // One 2-bit code to one sample.
    std::int16_t decodeCode(std::uint8_t code);
    // n bytes to 4 x n samples; the bytes written (8 x n), 0 for n = 0, -1 when in or out is missing.
    int decode(const std::uint8_t* in, std::size_t n, std::int16_t* out);

private:
    int stepSize() const;
    int zeroPrediction() const;
    int polePrediction() const;
    void update(int y, int wi, int fi, int dq, int sr, int dqsez);

    std::int32_t yl_ = 0;   // slow quantiser scale factor
    std::int16_t yu_ = 0;   // fast quantiser scale factor
    std::int16_t dms_ = 0;  // short-term mean of F(I)
    std::int16_t dml_ = 0;  // long-term mean of F(I)
    std::int16_t ap_ = 0;   // speed control
    std::int16_t a_[2] = {};
    std::int16_t b_[6] = {};
    std::int16_t pk_[2] = {};
    std::int16_t dq_[6] = {};  // quantised differences, floating form
    std::int16_t sr_[2] = {};  // reconstructed signal, floating form
    bool td_ = false;          // tone detected
};

}  // namespace viewer
