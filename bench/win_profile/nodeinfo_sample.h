#pragma once
// A NodeInfo.mni as the manager writes it: the "public" settings, the screen array and a given
// number of camera sections with every key of the camera record in the profile-struct form.
#include <string>

namespace bench {

bool WriteNodeInfoSample(const std::string& path, int cameras);

// Reads every key back the way the manager's loader does; returns the number of cameras found.
// Every lookup is one profile call, as in the original loader.
int ReadNodeInfoLikeTheLoader(const std::string& path);
// The same keys from one snapshot of the file (win::LoadProfile once).
int ReadNodeInfoFromSnapshot(const std::string& path);

}  // namespace bench
