#pragma once
// Folder creation for recording and snapshot names and the save-folder move.
namespace mgr {

// Creates every missing folder of a path (Windows form); TRUE when it is a folder afterwards.
bool MakeFolderPath(const char* path);

}  // namespace mgr
