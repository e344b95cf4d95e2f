// ADPCM block decoders against ffmpeg's decoders of the same blocks (bit for bit).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "filter/adpcm_blocks.h"

using namespace zpt;

namespace {

void putLe(std::vector<std::uint8_t>& v, std::uint32_t x, int n) {
    for (int i = 0; i < n; ++i) v.push_back(std::uint8_t(x >> (8 * i)));
}

// A WAV file of blocks in the given ADPCM format, for ffmpeg to decode.
std::string writeWav(const std::vector<std::uint8_t>& blocks, int tag, int channels, int samplesPerBlock) {
    std::vector<std::uint8_t> fmt;
    putLe(fmt, std::uint32_t(tag), 2);
    putLe(fmt, std::uint32_t(channels), 2);
    putLe(fmt, 8000, 4);
    putLe(fmt, 8000 * 256 / std::uint32_t(samplesPerBlock), 4);
    putLe(fmt, 256, 2);
    putLe(fmt, 4, 2);
    if (tag == 2) {
        const int coef[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
        putLe(fmt, 32, 2);
        putLe(fmt, std::uint32_t(samplesPerBlock), 2);
        putLe(fmt, 7, 2);
        for (auto& c : coef) putLe(fmt, std::uint32_t(std::uint16_t(c[0])), 2), putLe(fmt, std::uint32_t(std::uint16_t(c[1])), 2);
    } else {
        putLe(fmt, 2, 2);
        putLe(fmt, std::uint32_t(samplesPerBlock), 2);
    }
    std::vector<std::uint8_t> file{'R', 'I', 'F', 'F'};
    putLe(file, std::uint32_t(4 + 8 + fmt.size() + 8 + blocks.size()), 4);
    for (char c : std::string("WAVEfmt ")) file.push_back(std::uint8_t(c));
    putLe(file, std::uint32_t(fmt.size()), 4);
    file.insert(file.end(), fmt.begin(), fmt.end());
    for (char c : std::string("data")) file.push_back(std::uint8_t(c));
    putLe(file, std::uint32_t(blocks.size()), 4);
    file.insert(file.end(), blocks.begin(), blocks.end());
    char name[] = "/tmp/zpt_adpcm_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return {};
    close(fd);
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return name;
}

std::vector<std::int16_t> ffmpegDecode(const std::string& wav) {
    const std::string raw = wav + ".raw";
    const std::string cmd = "ffmpeg -nostdin -loglevel error -y -i " + wav + " -f s16le " + raw;
    std::vector<std::int16_t> out;
    if (std::system(cmd.c_str()) == 0) {
        std::ifstream in(raw, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        out.resize(bytes.size() / 2);
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = std::int16_t(std::uint8_t(bytes[2 * i]) | std::uint8_t(bytes[2 * i + 1]) << 8);
    }
    std::remove(raw.c_str());
    std::remove(wav.c_str());
    return out;
}

std::vector<std::uint8_t> randomBlocks(int count, int channels, bool ms, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> b(std::size_t(count) * kAdpcmBlock);
    for (auto& x : b) x = std::uint8_t(rng());
    for (int i = 0; i < count; ++i) {
        std::uint8_t* blk = b.data() + std::size_t(i) * kAdpcmBlock;
        for (int c = 0; c < channels; ++c) {
            if (ms) blk[c] = std::uint8_t(rng() % 7);
            else blk[4 * c + 2] = std::uint8_t(rng() % 89), blk[4 * c + 3] = 0;
        }
    }
    return b;
}

}  // namespace

TEST(AdpcmBlocks, DecodersEqualFfmpegBitForBit) {
    for (bool ms : {false, true}) {
        for (int channels : {1, 2}) {
            SCOPED_TRACE(std::string(ms ? "ms" : "ima") + std::to_string(channels));
            const auto blocks = randomBlocks(4, channels, ms, unsigned(channels * 7 + ms));
            const int spb = ms ? msSamplesPerBlock(channels) : imaSamplesPerBlock(channels);
            std::vector<std::int16_t> ours(std::size_t(spb * channels * 4));
            std::size_t n = 0;
            for (int i = 0; i < 4; ++i) {
                const std::uint8_t* blk = blocks.data() + std::size_t(i) * kAdpcmBlock;
                n += ms ? decodeMsBlock(blk, channels, ours.data() + n, ours.size() - n)
                        : decodeImaBlock(blk, channels, ours.data() + n, ours.size() - n);
            }
            ASSERT_EQ(n, ours.size());
            const auto theirs = ffmpegDecode(writeWav(blocks, ms ? 2 : 0x11, channels, spb));
            ASSERT_EQ(theirs.size(), ours.size());
            EXPECT_EQ(theirs, ours);
        }
    }
}

TEST(AdpcmBlocks, SamplesPerBlockAndRoomChecks) {
    EXPECT_EQ(imaSamplesPerBlock(1), 505);
    EXPECT_EQ(imaSamplesPerBlock(2), 249);
    EXPECT_EQ(msSamplesPerBlock(2), 244);
    EXPECT_EQ(msSamplesPerBlock(0), 0);  // never divides by a zero channel count
    EXPECT_EQ(imaSamplesPerBlock(0), 0);
    std::vector<std::uint8_t> blk(kAdpcmBlock, 0);
    std::vector<std::int16_t> out(100);
    EXPECT_EQ(decodeMsBlock(blk.data(), 2, out.data(), out.size()), 0u);  // does not fit: nothing written
    EXPECT_EQ(decodeImaBlock(blk.data(), 0, out.data(), out.size()), 0u);
}
