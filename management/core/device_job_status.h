// DeviceJobStatus: the state of one device in an update or factory-default job, and the State
// texts the main window shows for it.
#pragma once

#include <string>

namespace mqt {

enum class JobKind { Update, Factory };

namespace status {
constexpr int kInit = 0;
constexpr int kSent = 1;  // command sent, waiting for the device to come back
constexpr int kComplete = 100;
constexpr int kUploadTool1 = -1;
constexpr int kUploadTool2 = -2;
constexpr int kUploadFirmware = -3;
constexpr int kSession = -4;
constexpr int kConnection = -5;
constexpr int kThread = -6;
constexpr int kTimeout = -7;
constexpr int kAfterProcessing = -8;
constexpr int kFirmwareVersion = -9;
constexpr int kFactoryDefault = -10;
// New: the upgrade tool said it failed, could not start, or never confirmed its work.
constexpr int kUpgradeFailed = -11;
}  // namespace status

inline bool IsWaiting(int s) { return s >= status::kInit && s < status::kComplete; }
inline bool IsFinal(int s) { return s < 0 || s == status::kComplete; }

// "update init", "update complete.", "update error 'UPLOAD_TOOL -1'" ... ("factorydefault" in
// the factory-default job); "" for the progress statuses 1 to 99.
std::string JobStatusText(JobKind kind, int status);

}  // namespace mqt
