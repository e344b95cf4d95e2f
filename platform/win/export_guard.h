#pragma once
// The body of a C export: no exception leaves the library. A failure that escapes is written to
// stderr with the export's name and becomes the export's own failure result.
#include <cstdio>
#include <exception>
#include <new>

namespace win {

// outOfMemory: the result when memory ran out; failed: for any other exception.
template <class R, class Body>
R guardExport(const char* name, R failed, R outOfMemory, Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: out of memory\n", name);
    return outOfMemory;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", name, e.what());
  } catch (...) {
    std::fprintf(stderr, "%s: unknown failure\n", name);
  }
  return failed;
}

}  // namespace win
