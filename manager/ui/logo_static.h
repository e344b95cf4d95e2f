#pragma once
// The manager's logo: "Mgrlogo.bmp" from the program folder when it loads, else the built-in
// picture (bitmap resource 239, 232 x 46).
#include <memory>
#include <string>

#include "manager/ui/dib.h"
#include "ui/window.h"

namespace mgr {

class CLogoStatic : public ui::Window {
 public:
  static constexpr int kBuiltInLogo = 239;
  static constexpr int kLogoHeight = 46;

  CLogoStatic(ui::Window* parent, int id) : ui::Window(parent, id) {}
  // 1 when the program folder's logo file loaded; 0 (the built-in picture shows) otherwise.
  int LoadLogo();
  int LoadLogo(const std::string& folder);
  bool HasLoadedLogo() const { return dib_ != nullptr; }

 protected:
  void OnEraseBackground(ui::Painter& p) override;
  void OnPaint(ui::Painter& p) override;

 private:
  std::unique_ptr<CDib> dib_;
};

}  // namespace mgr
