#pragma once
// CNoticeDlg (template 240): the blinking disk-full notice, modeless. Its text is set before it
// is created; picture 1058 and the text blink every 800 ms until OK, which ends and destroys it.
#include <string>

#include "ui/dialog.h"

namespace mgr {

class CNoticeDlg : public ui::Dialog {
 public:
  explicit CNoticeDlg(ui::Window* parent);
  ~CNoticeDlg() override;

  void SetMessage(const std::string& text) { message_ = text; }
  const std::string& Message() const { return message_; }
  bool Blink() const { return blink_; }
  bool PictureShown() const;

 protected:
  bool OnInitDialog() override;
  void OnTimer(std::uint32_t id) override;
  void OnOK() override;
  void OnCancel() override { OnOK(); }
  void OnDestroy() override;

 private:
  static ui::DialogTemplate Template();
  void Tick();

  std::string message_;
  bool blink_ = false;
};

}  // namespace mgr
