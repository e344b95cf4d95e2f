#pragma once
// Video frames of an AVI file (its "00dc" chunks, key flags from "idx1"), for the benchmarks:
// where each frame lies in the file, and, when asked, the whole file in memory.
#include <cstdint>
#include <string>
#include <vector>

namespace pipeline::bench {

struct InputFrame {
    std::uint64_t offset = 0;  // of the frame's data in the file
    std::uint32_t length = 0;
    bool key = false;
};

struct AviInput {
    std::string fourcc;
    int width = 0;
    int height = 0;
    int fps = 25;
    std::vector<InputFrame> frames;
    std::vector<std::uint8_t> file;  // the whole file, when read with keepFile

    const std::uint8_t* dataOf(const InputFrame& f) const { return file.data() + f.offset; }
};

// False with a message when the file is not an AVI this can read. Without keepFile only the
// headers and the index are read (frames are then read from the file by their offsets).
bool readAviInput(const std::string& path, AviInput& out, std::string& error, bool keepFile = true);

}  // namespace pipeline::bench
