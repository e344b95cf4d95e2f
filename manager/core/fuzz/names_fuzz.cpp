// Recording names, printf conversions and camera sections from arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "manager/core/cam_profile.h"
#include "manager/core/printf_conversions.h"
#include "manager/core/recording_name.h"
#include "win/profile_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  mgr::ParsedRecordingName parsed;
  mgr::ParseFinalRecordingName(text, parsed);
  mgr::PrintfConversions(text);
  auto doc = win::ProfileDocument::Parse(text);
  mgr::CCamInfo cam;
  mgr::ReadCamera(doc, 1, cam);
  return 0;
}
