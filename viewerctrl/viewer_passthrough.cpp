// Requests the control only passes on to the filter: account, address, resolution, frame rate,
// on-screen text, camera control, screen mode and channel.
#include <array>
#include <cstring>

#include "bytes/little_endian.h"
#include "viewerctrl/hex_text.h"
#include "viewerctrl/screen_mode.h"
#include "viewerctrl/viewer_control.h"

namespace zpt {

using namespace com;

bool CZPTViewerCtrlCtrl::PutAccount(const std::string& id, const std::string& password) {
  if (config_ && FAILED(config_->SetAccount(id.c_str(), password.c_str()))) return false;
  props_.id = id;
  props_.password = password;
  return true;
}

bool CZPTViewerCtrlCtrl::PutAddress(const std::string& address, long port, const std::string& relayAlias) {
  if (config_ && FAILED(config_->SetAddress(address.c_str(), port, relayAlias.c_str()))) return false;
  props_.ipAddress = address;
  props_.port = std::int32_t(port);
  props_.relayAlias = relayAlias;
  connectPending_ = true;
  return true;
}

bool CZPTViewerCtrlCtrl::PutFrameResolution(long height, long width) {
  return config_ && SUCCEEDED(config_->SetResolution(width, height));
}

bool CZPTViewerCtrlCtrl::PutServerFPS(long fps) { return config_ && SUCCEEDED(config_->SetFPS(fps)); }

bool CZPTViewerCtrlCtrl::PutOSD(long textId, long x, long y, std::uint32_t colour, long textLength,
                                const std::string& text) {
  // The filter has no on-screen text; it is told the text's length, never an address.
  (void)text;
  return config_ && SUCCEEDED(config_->SetOSD(textId, x, y, long(colour), textLength, long(text.size())));
}

bool CZPTViewerCtrlCtrl::PutCamCtlEx(long channel, long controlId, std::int32_t value, long size) {
  if (!config_) return false;
  std::uint8_t valueBytes[4];
  bytes::store32(valueBytes, std::uint32_t(value));
  // Never more than the four value bytes are read.
  const long count = size < 0 ? 0 : (size > 4 ? 4 : size);
  return SUCCEEDED(config_->CameraControl(channel, controlId, valueBytes, count));
}

bool CZPTViewerCtrlCtrl::PutCamCtlStringEx(long channel, long controlId, const char* hexText, long size) {
  if (!hexText || !config_) return false;
  std::array<std::uint8_t, 2048> buffer{};
  // A value longer than the buffer, or longer than the text, is refused rather than read past.
  if (size < 0 || size > long(buffer.size()) || std::strlen(hexText) < std::size_t(2 * size)) return false;
  if (HexTextToBytes(hexText, buffer.data(), int(2 * size)) < 0) return false;
  return SUCCEEDED(config_->CameraControl(channel, controlId, buffer.data(), size));
}

bool CZPTViewerCtrlCtrl::SetScreenMode(long modeWord, long optionWord) {
  const auto r = unpackScreenMode(modeWord, optionWord);
  if (!r) return false;
  auto screen = sourceAs<IZPTScreenControl>();
  return screen && SUCCEEDED(screen->SetScreenMode(r->mode, r->a, r->b, r->c, r->d));
}

bool CZPTViewerCtrlCtrl::SelectChannel(long channel) {
  selectedChannel_ = channel;
  return !config_ || SUCCEEDED(config_->SelectChannel(channel));
}

}  // namespace zpt
