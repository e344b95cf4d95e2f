#include "avi_input.h"

#include <fstream>
#include <iterator>

#include "bytes/little_endian.h"

namespace pipeline::bench {

bool readAviInput(const std::string& path, AviInput& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> d{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto tag = [&](std::size_t at) { return at + 4 <= d.size() ? std::string(d.begin() + long(at), d.begin() + long(at) + 4) : ""; };
    if (tag(0) != "RIFF" || tag(8) != "AVI ") {
        error = path + ": not an AVI file";
        return false;
    }
    std::size_t movi = 0, idx = 0;
    for (std::size_t at = 12; at + 8 <= d.size();) {
        const std::uint32_t n = bytes::load32(d.data() + at + 4);
        if (tag(at) == "LIST" && tag(at + 8) == "hdrl") {
            for (std::size_t k = at + 12; k + 64 < at + 8 + n && k + 64 < d.size(); ++k) {
                if (tag(k) == "strh" && tag(k + 8) == "vids") {
                    out.fourcc = tag(k + 12);
                    const std::uint32_t scale = bytes::load32(d.data() + k + 28), rate = bytes::load32(d.data() + k + 32);
                    if (scale) out.fps = static_cast<int>(rate / scale);
                }
                if (tag(k) == "avih") {
                    out.width = static_cast<int>(bytes::load32(d.data() + k + 8 + 32));
                    out.height = static_cast<int>(bytes::load32(d.data() + k + 8 + 36));
                }
            }
        }
        if (tag(at) == "LIST" && tag(at + 8) == "movi") movi = at + 8;
        if (tag(at) == "idx1") idx = at;
        if (n == 0 && tag(at) == "LIST") break;
        at += 8 + n + (n & 1);
    }
    if (movi == 0 || idx == 0) {
        error = path + ": no movi list or no index";
        return false;
    }
    const std::uint32_t entries = bytes::load32(d.data() + idx + 4) / 16;
    for (std::uint32_t e = 0; e < entries; ++e) {
        const std::uint8_t* p = d.data() + idx + 8 + 16 * e;
        if (std::string(p, p + 4) != "00dc") continue;
        const std::size_t at = movi + bytes::load32(p + 8);
        const std::uint32_t n = bytes::load32(p + 12);
        if (at + 8 + n > d.size()) break;
        out.frames.push_back({{d.begin() + long(at) + 8, d.begin() + long(at + 8 + n)}, (bytes::load32(p + 4) & 0x10) != 0});
    }
    return !out.frames.empty();
}

}  // namespace pipeline::bench
