#pragma once
// Video frames of an AVI file (its "00dc" chunks, key flags from "idx1"), for the benchmarks.
#include <cstdint>
#include <string>
#include <vector>

namespace pipeline::bench {

struct InputFrame {
    std::vector<std::uint8_t> data;
    bool key = false;
};

struct AviInput {
    std::string fourcc;
    int width = 0;
    int height = 0;
    int fps = 25;
    std::vector<InputFrame> frames;
};

// False with a message when the file is not an AVI this can read.
bool readAviInput(const std::string& path, AviInput& out, std::string& error);

}  // namespace pipeline::bench
