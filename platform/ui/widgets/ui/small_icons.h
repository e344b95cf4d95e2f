// The system's small icons (the shell's small system image list): 16 x 16 pictures of drives,
// folders and files in one image strip, each picked by index. The pictures are drawn by this
// layer, the same on every machine; pixels outside a picture are transparent.
#pragma once

#include <string>

#include "ui/bitmap.h"

namespace ui {

constexpr int kSmallIconSize = 16;

enum SmallIconIndex {
  kIconFile = 0,
  kIconTextFile,
  kIconFolder,
  kIconFixedDrive,
  kIconRemoteDrive,
  kIconRemovableDrive,
  kIconOpticalDrive,
  kSmallIconCount
};

// The strip of all small icons, kSmallIconSize wide each (an image list's pictures).
const Bitmap& SmallIconList();
Bitmap SmallIcon(int index);

// By drive type (the Windows numbers: 2 removable, 3 fixed, 4 remote, 5 optical); -1 for a
// type without a drive (0 unknown, 1 no root folder).
int SmallIconIndexForDrive(unsigned driveType);
// By a file's name alone (the shell's "use file attributes" lookup): ".txt" and ".log" are text
// files, a name ending in "/" or "\" a folder, anything else a file.
int SmallIconIndexForFile(const std::string& name);

}  // namespace ui
