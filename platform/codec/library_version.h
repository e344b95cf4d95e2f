// The version of the codec library in use (libavcodec), for About boxes: the numbers it was
// loaded with and the file it was loaded from.
#pragma once

#include <string>

namespace codec {

struct LibraryVersion {
  unsigned major = 0, minor = 0, micro = 0;
  std::string path;  // the loaded file, "" when it cannot be told
  std::string text;  // "major.minor.micro"
};

LibraryVersion CodecLibraryVersion();

}  // namespace codec
