#pragma once
// The build's time stamp ("2026.12.19-05:42+0000"), which the banner and the upgrade daemon print.
namespace mqt {
const char* buildStamp();
void setBuildStamp(const char* stamp);
}  // namespace mqt
