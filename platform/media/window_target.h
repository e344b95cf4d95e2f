// Window handles as the graph sees them, and how it posts a message to one. The window layer
// installs the poster; until then (and in tests without one) posts are dropped.
#pragma once

#include <cstdint>
#include <functional>

namespace media {

using OAHWND = std::intptr_t;
inline constexpr long OATRUE = -1;
inline constexpr long OAFALSE = 0;

using WindowPoster = std::function<bool(OAHWND window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam)>;

// Returns the previous poster.
WindowPoster setWindowPoster(WindowPoster poster);
[[nodiscard]] bool postToWindow(OAHWND window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

}  // namespace media
