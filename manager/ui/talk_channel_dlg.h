#pragma once
// CTalkChannelDlg (template 269): the talk-back channel choice, modal. "Single" (6117) or
// "Multi" (6118) target mode, and in multi mode the cells 6119..6134 of the current screen
// division lit (0x00FFFF) while their view talks. Radio and cell clicks go to the main window
// (WM_CTRL_CLICKED; the main window toggles a view's flag, ToggleTalkChannel), hovering a cell
// too (WM_CTRL_HOVER; the main window answers with SetInfoText). OK ends it.
#include <array>
#include <string>

#include "ui/dialog.h"
#include "ui/window_hooks.h"

namespace mgr {

class CTextButton;

struct TalkChannelSetup {
  bool single = true;           // "SEND_AUDIO_TYPE" 1
  std::array<bool, 16> talk{};  // per view, from the multi-target mask
  int division = 2;             // the screen division 1..7
};

class CTalkChannelDlg : public ui::Dialog {
 public:
  static constexpr int kSingle = 6117, kMulti = 6118, kGroup = 6135, kInfo = 6115, kFirstCell = 6119;
  static constexpr ui::COLORREF kTalkColour = 0x00FFFF, kSilentColour = 0xEDEDED;
  CTalkChannelDlg(ui::Window* parent, const TalkChannelSetup& setup);
  ~CTalkChannelDlg() override;

  void SetInfoText(const std::string& text);
  bool Single() const { return single_; }
  bool Talk(int view) const { return view >= 0 && view < 16 && talk_[static_cast<std::size_t>(view)]; }
  CTextButton* CellButton(int view) const;
  // Cells placed for the division (the others hidden).
  int ShownCells() const;

 protected:
  bool OnInitDialog() override;
  void OnCommand(int id, int code, ui::HWND from) override;
  void OnDestroy() override;

 private:
  static ui::DialogTemplate Template();
  void PlaceCells();
  void ShowMode();
  void CellReleased(int view);

  bool single_, multi_;
  std::array<bool, 16> talk_;
  int division_;
  std::array<CTextButton*, 16> cells_{};
  std::array<ui::HookId, 16> hooks_{};
};

}  // namespace mgr
