#include "codec/library_version.h"

#include <dlfcn.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace codec {

LibraryVersion CodecLibraryVersion() {
  LibraryVersion v;
  const unsigned n = avcodec_version();
  v.major = n >> 16;
  v.minor = (n >> 8) & 0xFF;
  v.micro = n & 0xFF;
  v.text = std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.micro);
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&avcodec_version), &info) != 0 && info.dli_fname) v.path = info.dli_fname;
  return v;
}

}  // namespace codec
