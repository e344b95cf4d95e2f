#pragma once
// The drive picker of the recording-options dialogs: the fixed and network drives by their
// display names with their small icons, and the selected drive's free and total space. A drive
// that does not answer (a hung mount) reports 0 bytes after the query's bound.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/choice_controls.h"

namespace mgr {

class CDriveComboBoxEx : public ui::ComboBox {
 public:
  static constexpr int kMaxDrives = 32;  // the root buffer: 128 bytes, 4 per drive

  CDriveComboBoxEx(ui::Window* parent, int id) : ui::ComboBox(parent, id, ui::CBS_DROPDOWNLIST) {}

  // The item count; -1 when the list was already filled, -2 when the drive strings cannot be
  // read. A root without a display name is left out (and logged).
  int FillDrives();
  std::string GetDrive() const;
  std::uint64_t GetFreeBytes() const;
  std::uint64_t GetTotalBytes() const;
  // Both in one query; false (both 0) when the drive did not answer.
  bool GetSpace(std::uint64_t& freeBytes, std::uint64_t& totalBytes) const;
  // Selects the first item whose root is exactly the text; otherwise the selection stays.
  bool SelectDrive(const std::string& root);
  const std::vector<std::string>& Roots() const { return roots_; }

  // How long a space query may take before the drive counts as not ready.
  void SetQueryBound(int ms) { boundMs_ = ms; }

 private:
  std::vector<std::string> roots_;
  int boundMs_ = 2000;
};

}  // namespace mgr
