// Snapshots: the picture the video renderer shows now, as a BMP file or into the host's buffer.
#include <unistd.h>

#include "com/memory.h"
#include "viewerctrl/bmp_file.h"
#include "viewerctrl/viewer_control.h"
#include "win/file_rules.h"

namespace zpt {

using namespace com;

bool CZPTViewerCtrlCtrl::GetCurrentPicture(std::uint8_t* buffer, std::int32_t* size) {
  if (!size || !videoRenderer_) return false;
  auto basic = videoRenderer_.As<media::IBasicVideo>();
  if (!basic) return false;
  long needed = 0;
  if (FAILED(basic->GetCurrentImage(&needed, nullptr)) || needed <= 0) return false;
  if (!buffer) {
    *size = std::int32_t(needed);
    return true;
  }
  if (*size < needed) {
    *size = std::int32_t(needed);
    return false;
  }
  long given = *size;
  if (FAILED(basic->GetCurrentImage(&given, reinterpret_cast<long*>(buffer)))) return false;
  *size = std::int32_t(needed);
  return true;
}

bool CZPTViewerCtrlCtrl::FileSnapShot(const std::string& file) {
  std::int32_t size = 0;
  if (file.empty() || !GetCurrentPicture(nullptr, &size)) return false;
  auto* dib = static_cast<std::uint8_t*>(CoTaskMemAlloc(std::size_t(size)));
  if (!dib) return false;
  bool ok = GetCurrentPicture(dib, &size);
  const auto header = bmpFileHeader(dib, std::size_t(size));
  ok = ok && header[0] == 'B';
  int fd = -1;
  if (ok && win::openExclusiveWriter(file, win::CreateMode::CreateAlways, fd) == win::ERROR_SUCCESS) {
    ok = ::write(fd, header.data(), header.size()) == ssize_t(header.size()) &&
         ::write(fd, dib, std::size_t(size)) == ssize_t(size);
    ::close(fd);
  } else {
    ok = false;
  }
  CoTaskMemFree(dib);
  return ok;
}

bool CZPTViewerCtrlCtrl::BufSnapShot(std::int32_t* buffer, std::int32_t* size) {
  return GetCurrentPicture(reinterpret_cast<std::uint8_t*>(buffer), size);
}

}  // namespace zpt
