#include "manager/core/folder_path.h"

#include "win/directory.h"

namespace mgr {

bool MakeFolderPath(const char* path) { return path != nullptr && win::makeFolderPath(path); }

}  // namespace mgr
