#include "device_job_status.h"

namespace mqt {

std::string JobStatusText(JobKind kind, int s) {
  const std::string job = kind == JobKind::Update ? "update" : "factorydefault";
  const char* code = nullptr;
  switch (s) {
    case status::kInit: return job + " init";
    case status::kComplete: return job + " complete.";
    case status::kUploadTool1: code = "UPLOAD_TOOL -1"; break;
    case status::kUploadTool2: code = "UPLOAD_TOOL -2"; break;
    case status::kUploadFirmware: code = "UPLOAD_FIRMWARE"; break;
    case status::kSession: code = "SESSION -1"; break;
    case status::kConnection: code = "CONNECTION -2"; break;
    case status::kThread: code = "THREAD -1"; break;
    case status::kTimeout: code = kind == JobKind::Update ? "UPDATE_TIMEOUT" : "FACTORY_TIMEOUT"; break;
    case status::kAfterProcessing: code = "AFTER_PROCESSING"; break;
    case status::kFirmwareVersion: code = "CHECK_FIRMWARE_VERSION"; break;
    case status::kFactoryDefault: code = "CHECK_FACTORYDEFAULT"; break;
    case status::kUpgradeFailed: code = "UPGRADE_FAIL"; break;
    default: return {};
  }
  return job + " error '" + code + "'";
}

}  // namespace mqt
