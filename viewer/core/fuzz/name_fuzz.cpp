// Recording names from the fuzzer: parsed, their start time read, same-channel compared and a
// snapshot path made; fields stay within their sizes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "viewer/core/recording_name.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  viewer::RecordingName r;
  const int whole = viewer::ParseName(name, &r);
  if (r.address.size() > viewer::RecordingName::kAddressMax) __builtin_trap();
  if (r.port.size() > viewer::RecordingName::kPortMax) __builtin_trap();
  if (r.channel.size() > viewer::RecordingName::kPartMax) __builtin_trap();
  if (whole != 0 && whole != 1) __builtin_trap();
  viewer::startTimeOfPath(name);
  viewer::sameChannel(name, name);
  if (viewer::fileNameOf(name).size() > size || viewer::folderOf(name).size() > size) __builtin_trap();
  viewer::snapshotPath("/tmp", name, 1334254771);
  return 0;
}
