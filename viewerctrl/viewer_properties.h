#pragma once
// The control's properties as plain members (text kept narrow inside), with the values a new
// control starts with; the filter-backed ones are read back when the window is made.
#include <cstdint>
#include <string>

namespace zpt {

struct ViewerProperties {
  std::string cameraName;
  std::int16_t captionData = 0;
  std::int32_t channel = 0;
  std::string fileName;
  std::int32_t ocxState = 0;
  std::string id;  // the built-in restricted login until the host gives one
  std::string ipAddress = "192.168.1.11";
  std::int16_t outputType = 0;
  std::string password;
  std::int32_t port = 1852;
  std::int32_t socketType = 0;
  std::int32_t fpsEvent = 0;
  std::int32_t enableMotionEvent = 0;
  std::int32_t enableDIOEvent = 0;
  std::uint32_t bkColor = 0x808080;
  std::int32_t listenAudioVolume = 0;
  std::int32_t enableAudio = 0;
  std::int32_t cameraDigitalOutput = 0;
  std::int16_t viewNum = 0;
  std::int32_t audioOutType = 0;
  std::int32_t captureFrame = 0;
  std::int32_t enableCaptureFrame = 0;
  std::int16_t mpeg4BitRate = 0;
  std::int16_t frameHeight = 0;
  std::int16_t frameWidth = 0;
  std::int32_t enableSaveIDX = 1;
  std::int16_t mpegFrameType = 0;
  std::int16_t mpegIFrameInterval = 0;
  std::int32_t enableInternalCodec = 1;
  std::int32_t motionEventPostRecSec = 0;
  std::int32_t dioEventPostRecSec = 0;
  std::int32_t enableCenterPosition = 0;
  std::string relayAlias;
  std::string cameraModel;
};

}  // namespace zpt
