#pragma once
// Graph events the recorder reports (code, first and second parameter).
#include <cstdint>
#include <functional>

namespace pipeline {

inline constexpr long EC_ERRORABORT = 3;
inline constexpr long kDiskFullResult = static_cast<long>(static_cast<std::int32_t>(0x80070070u));
inline constexpr long EC_ZPT_RECORDING_FAILED = 0x8011;

// EC_ZPT_RECORDING_FAILED reasons.
inline constexpr long kFailInternal = 1;
inline constexpr long kFailExists = 2;        // also a deleted network name while writing
inline constexpr long kFailPathNotFound = 3;  // also no feeder
inline constexpr long kFailNoFileName = 4;
inline constexpr long kFailOther = 5;

using RecorderEventSink = std::function<void(long code, long param1, long param2)>;

}  // namespace pipeline
