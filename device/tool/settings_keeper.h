#pragma once
// The device's own settings that survive an upgrade: five files copied to /tmp and back, and
// the port and video-type values written into the new /etc.
namespace mqt {

struct SavedSettings {
  int serverPort = 1852, webPort = 80, stream[3] = {1852, 1853, 1854}, videoType = 0;
  bool webFromWebs = false;  // the web port lives in "/etc/web.conf" (else lighttpd's file)
  bool saved[5] = {false, false, false, false, false};
};

extern const char* const kKeptFiles[5];

// Copies a file keeping a link as a link, the mode and the times; the target is replaced
// through a temporary file, so it is either the old or the complete new one. 0 or -1.
int copyKeepingAttributes(const char* from, const char* to);

SavedSettings saveSettings(bool webConfKey);
// Puts the saved files back and rewrites the values. A file that was not saved (the device had
// none, or the copy failed) leaves the new one from the package in place.
void restoreSettings(const SavedSettings& s);

}  // namespace mqt
