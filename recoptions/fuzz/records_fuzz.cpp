// Reads any bytes as the three records and writes them back; the reads must stay inside.
#include <cstdint>
#include <cstring>
#include <vector>

#include "recoptions/save_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> cam(recopt::kCamRecordBytes, 0), sched(recopt::kScheduleRecordBytes, 0);
  std::memcpy(cam.data(), data, std::min(size, cam.size()));
  std::memcpy(sched.data(), data, std::min(size, sched.size()));
  const recopt::CamOverview c = recopt::ReadCamOverview(cam.data());
  recopt::SaveScheduleRecord r = recopt::ReadScheduleRecord(sched.data());
  r.option.cameraName += c.deviceName;
  recopt::WriteScheduleRecord(r, sched.data());
  recopt::SaveOptionRecord o = recopt::ReadOptionRecord(sched.data());
  recopt::WriteOptionRecord(o, sched.data());
  return 0;
}
