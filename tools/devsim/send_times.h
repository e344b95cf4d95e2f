#pragma once
// --send-times FILE: one line per video frame, "session frame_number monotonic_ns", written when
// the frame's last byte has been handed to the socket. Benchmarks on the same machine compare it
// with their own CLOCK_MONOTONIC to time what happens to the frame on the receiving side.
#include <cstdint>
#include <string>

namespace devsim {

// Opens the file for the whole run; false when it cannot be written.
bool openSendTimes(const std::string& path);
// Records that a session's frame has just gone out; nothing when no file was opened.
void recordSendTime(int session, std::uint32_t frameNumber);
void closeSendTimes();

}  // namespace devsim
