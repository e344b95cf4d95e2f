// The shell's display names of drives (SHGetFileInfo's display name of a root): "Local Disk
// (C:)" for a fixed drive without a volume label, "LABEL (D:)" for one with a label, and
// "share (\\server) (Z:)" for a network drive. Nothing on the drive itself is touched, so a
// hung mount still gets its name at once.
#pragma once

#include <string>

namespace win {

// False for a root whose drive is missing or unknown, and for other drive kinds than fixed
// and remote.
bool DriveDisplayName(const std::string& root, std::string& out);

// The volume label of a block device ("/dev/sdb1"), from /dev/disk/by-label (labelDir for
// tests); empty when it has none.
std::string VolumeLabelOf(const std::string& device, const std::string& labelDir = "/dev/disk/by-label");

// "share (\\server)" from a network mount's source ("//server/share", "server:/export/share",
// "user@server:/path"); empty when the source has neither part.
std::string NetworkShareName(const std::string& source);

}  // namespace win
