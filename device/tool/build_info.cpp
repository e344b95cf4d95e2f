#include "device/tool/build_info.h"

namespace mqt {
namespace {
const char* stamp = "unknown";
}
const char* buildStamp() { return stamp; }
void setBuildStamp(const char* s) { stamp = s; }
}  // namespace mqt
