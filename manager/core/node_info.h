#pragma once
// Section "public" and "screenarray" of NodeInfo.mni: the manager's own settings.
#include <array>
#include <cstdint>
#include <string>

namespace win {
class ProfileDocument;
}

namespace mgr {

constexpr int kScreenPositions = 16;
constexpr std::uint8_t kNoView = 16;

struct NodePublic {
  int version = 0;
  int divideNum = 2;  // screen division 1..7
  std::int32_t captionInfo[5] = {1, 1, 1, 1, 1};
  std::int32_t captionDisplay = 0;
  std::int32_t timerInterval = 0;  // 0..3 = 5, 10, 15, 20 minutes
  std::int32_t storageLimit = 1;   // 0..3
  std::int32_t deleteUnit = 1;     // 0..1
  std::int32_t mute = 1;
  std::int32_t lockFullScreen = 0;
  std::string driveName = "C:\\";
  std::int32_t comOpen = 0;
  std::int32_t serialPort = 0;  // 0..10
  std::int32_t sendAudioType = 1;
  std::int32_t multiSendAudioMask = 0;
  std::array<std::uint8_t, kScreenPositions> screenArray;  // view per position, 16 = none
  NodePublic();
};

// Reads the values with their defaults; out-of-range values are brought into range so that
// nothing read here can index past a table.
NodePublic ReadNodePublic(const win::ProfileDocument& doc);
// Writes version 2 and every value, and "SAVE_FOLDER"; false when a value could not be stored.
bool WriteNodePublic(const NodePublic& p, const std::string& saveFolder, win::ProfileDocument& doc);

}  // namespace mgr
