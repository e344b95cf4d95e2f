#include "picture_phase.h"

#include <array>

PicturePhase picturePhaseOfYuy2(const std::uint8_t* pixels, std::size_t length, int width, int height) {
  PicturePhase out;
  if (!pixels || width < 64 || height < 64 || length < std::size_t(width) * std::size_t(height) * 2) return out;
  // Rows clear of the block that walks at a third of the height.
  const int rows[] = {height / 16, height / 8, height / 2, height * 5 / 8, height * 3 / 4, height * 7 / 8};
  std::array<int, 64> votes{};
  int samples = 0;
  for (int y : rows) {
    const std::uint8_t* row = pixels + std::size_t(y) * std::size_t(width) * 2;
    for (int x = 0; x < width; x += 2) {
      const int offset = (int(row[std::size_t(x) * 2]) - x - y) & 255;  // 4 i, give or take noise
      ++votes[std::size_t(((offset + 2) >> 2) & 63)];
      ++samples;
    }
  }
  int best = 0;
  for (int p = 1; p < 64; ++p)
    if (votes[std::size_t(p)] > votes[std::size_t(best)]) best = p;
  out.agreement = samples ? double(votes[std::size_t(best)]) / samples : 0;
  if (out.agreement >= 0.5) out.phase = best;
  return out;
}
