#pragma once
// The drive selector (control 1034): the drive letters the system lists, and one extra entry
// when the storage path lies on none of them.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/choice_controls.h"

namespace viewer::app {

class CDriveSelectCombo : public ui::ComboBox {
 public:
  CDriveSelectCombo(ui::Window* parent, int id) : ui::ComboBox(parent, id) {}
  // Fills the list for the storage path ("D:\save"); the number of entries.
  int Fill(const std::string& storagePath);
  // The selected drive's root ("D:\"), or the extra entry's path.
  std::string GetSelectedPath() const;
  // Bytes free for the caller on the selected path.
  std::uint64_t GetFreeSpace() const;

 private:
  std::vector<std::string> roots_;  // per entry: the drive root or the extra path
};

}  // namespace viewer::app
