#pragma once
// The manager's record of one registered device and its up to four channels.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "win/system_time.h"

namespace mgr {

constexpr int kCamText = 255;  // fixed text buffers, zero-terminated
constexpr int kCamChannels = 4;
constexpr int kWeekDays = 7;
constexpr int kMaxCameras = 50;
constexpr int kMaxModelNumber = 14;  // rows of the device tree's model table

// Kinds of CCamInfo::MakeSavePath.
enum SavePathKind { kSnapshotPath = 1, kNewRecordingPath = 2, kCurrentRecordingPath = 3, kQuickTakePath = 4 };

class CCamInfo {
 public:
  CCamInfo();
  virtual ~CCamInfo() = default;
  CCamInfo(const CCamInfo&) = default;
  CCamInfo& operator=(const CCamInfo&) = default;

  const char* GetAlias() const { return m_alias; }
  int SetAlias(const char* text) { return CopyText(m_alias, text); }
  const char* GetAddress() const { return m_address; }
  int SetAddress(const char* text) { return CopyText(m_address, text); }
  const char* GetID() const { return m_id; }
  int SetID(const char* text) { return CopyText(m_id, text); }
  const char* GetPassword() const { return m_password; }
  int SetPassword(const char* text) { return CopyText(m_password, text); }
  int GetPort() const { return m_port; }
  void SetPort(int port) { m_port = port; }
  int GetChannel() const { return m_channelCount; }
  void SetChannel(int count) { m_channelCount = count; }
  int GetFps() const { return m_fps; }
  void SetFps(int fps) { m_fps = fps; }
  // kind 1 = mic port, anything else = speaker port.
  int GetAudioPort(int kind) const { return kind == 1 ? m_micPort : m_speakerPort; }
  void SetAudioPort(int kind, int port) { (kind == 1 ? m_micPort : m_speakerPort) = port; }

  bool IsRestrictedLogin() const;
  // The address as it may stand in a file name: ":" as ";", and nothing that could make the
  // name leave its folder or break its "-" separated parts. Overwritten by the next call.
  const char* GetAddressForName();
  // Path text by kind (SavePathKind); folder null or empty = "save"; drive null = the channel's
  // save drive ("C:\" for snapshots). Creates the date folders. `now` is the local time used.
  std::string MakeSavePath(const char* drive, const char* folder, int channel, int kind);
  std::string MakeSavePath(const char* drive, const char* folder, int channel, int kind, std::time_t now);
  // The folder the last MakeSavePath could not make (written to stderr too), empty when it
  // made its folder. The name is given back all the same: the recording or snapshot on it then
  // fails and says so.
  const std::string& FolderFailure() const { return folderFailure_; }

  // Channel index (0..3) whose view index names the cell, else -1. `view` is 0..15 for a
  // visible screen, 16..31 for a hidden recorder. View and recorder indexes share 0..15, so a
  // visible screen's channel is one shown (display flag set) and a recorder's one that is not.
  int ChannelOfView(int view) const;
  // The start of the channel's running file, where MakeSavePath kind 2 stored it.
  std::time_t TakeStartOf(int channel) const;

  // Fields in the stored order of the camera record.
  std::int32_t m_fps = 30;
  char m_alias[kCamText];
  char m_address[kCamText];
  std::int32_t m_port = 0;
  std::int32_t m_channelCount = 0;
  char m_id[kCamText];
  char m_password[kCamText];
  std::int32_t m_micPort = 1853;
  std::int32_t m_speakerPort = 1854;
  std::int32_t m_internalCodec = 0;
  std::uint8_t m_nodeExpand = 0;
  std::int32_t m_timeStart[kCamChannels][kWeekDays] = {};
  std::int32_t m_timeFinish[kCamChannels][kWeekDays] = {};
  std::int32_t m_timeNext[kCamChannels][kWeekDays] = {};
  std::time_t m_takeStart[kCamChannels] = {};
  char m_saveDrive[kCamChannels][4] = {};
  std::int32_t m_saveFps[kCamChannels];
  void* m_treeItem = nullptr;
  std::int32_t m_protocol = 0;
  std::int32_t m_viewIndex[kCamChannels];
  char m_currentFile[kCamChannels][kCamText] = {};
  std::int32_t m_motionEvent[kCamChannels] = {};
  std::int32_t m_enableAudio = 0;
  std::int32_t m_inputEvent[kCamChannels] = {};
  std::int32_t m_outputState[kCamChannels] = {};
  std::int32_t m_enableMic = 0;
  std::int32_t m_enableSpeaker = 0;
  std::int32_t m_displayFlag[kCamChannels] = {};
  std::int32_t m_saveFlag[kCamChannels] = {};
  std::uint8_t m_motionPostRec[kCamChannels] = {};
  std::uint8_t m_inputPostRec[kCamChannels] = {};
  std::int32_t m_outputType = 0;
  std::int32_t m_modelCode = 0;
  std::uint8_t m_nextDay[kCamChannels][kWeekDays] = {};
  std::uint8_t m_dayMasks[kCamChannels][2] = {};
  std::uint8_t m_reserved[kCamChannels] = {};
  win::SystemTime m_referenceDate[kCamChannels] = {};
  std::int32_t m_modelNumber = 0;

  // The protected password as last read or written, kept so that an unchanged password is
  // written back with the same bytes.
  std::vector<std::uint8_t> m_storedPassword;
  std::string m_storedPasswordPlain;

 private:
  static int CopyText(char (&field)[kCamText], const char* text);
  void MakeFolders(const std::string& dir);
  char m_nameAddress[kCamText] = {};
  std::string folderFailure_;
};

// Writes a 16-byte IPv6 address (network order) as text into out (at least 40 characters).
void Ipv6ToString(const std::uint8_t address[16], char* out);

// The address part of a recording name (see CCamInfo::GetAddressForName).
std::string AddressForName(const char* address);

}  // namespace mgr
