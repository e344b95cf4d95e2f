#pragma once
// Dialog 107, the property page's window: a thin shell over PropertyPageModel.
#include "netsource/filter/property_page_model.h"
#include "ui/dialog.h"

namespace zpt {

// The library's own resources (the camera buttons' pictures) are under this name.
inline constexpr const char* kResourceModule = "ZPTNetSource";

class PropertyPageDialog : public ui::Dialog {
 public:
  // The model must be connected and outlive the dialog. With a parent the dialog lives
  // inside it (a property frame's page area), else it is a window of its own.
  explicit PropertyPageDialog(PropertyPageModel* model, ui::Window* parent = nullptr);
  ~PropertyPageDialog() override;
  static int width();
  static int height();

 protected:
  bool OnInitDialog() override;
  void OnCommand(int id, int code, ui::HWND from) override;
  void OnOK() override;
  void OnCancel() override;
  void OnDestroy() override;

 private:
  void fill();
  void collect();
  void updateButtons();
  void loadCameraPictures();
  void camera(int id, bool pressed);
  void endOrForward(int code);
  PropertyPageModel* model_;
  ui::Window* frame_;
  bool filling_ = false;
};

}  // namespace zpt
