#pragma once
// The option pane: camera and channel names, the recording frame rate and the two event options
// with their seconds. Typed values are corrected at once (1..30 frames, 1..20 seconds). OK
// stores only what was edited: a field left alone keeps the record's value.
#include "dll_language_table.h"
#include "save_records.h"
#include "ui/dialog.h"

namespace recopt {

class COptionPane : public ui::Dialog {
 public:
  // kind: 6011 (modes 0, 3), 6012 (mode 1), 6015 (modes 2, 4).
  COptionPane(ui::Window* parent, int kind, unsigned mode, bool viewOnly, const DllLanguageTable& texts);
  void Load(const SaveOptionRecord& r);
  void Store(SaveOptionRecord& r) const;
  // Warning boxes shown so far (tests).
  int Corrections() const { return corrections_; }

 protected:
  void OnCommand(int id, int code, ui::HWND) override;
  ui::LRESULT OnNotify(int id, const ui::NotifyInfo& n) override;
  void OnKeyDown(unsigned vk) override;

 private:
  void Correct(int id, bool fps);
  void SetQuietly(int id, const std::string& text);
  void EventToggled(int check);

  unsigned mode_;
  bool viewOnly_;
  const DllLanguageTable& texts_;
  SaveOptionRecord loaded_;
  bool quiet_ = false;  // the pane's own changes are not typing
  bool fpsTouched_ = false, dioTouched_ = false, motionTouched_ = false;
  int corrections_ = 0;
};

}  // namespace recopt
