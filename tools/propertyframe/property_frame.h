// The frame a graph editor puts around a filter's property page: a window with the page's
// title, the page area and OK / Cancel / Apply, and the page site the page reports to.
#pragma once

#include <string>

#include "com/object.h"
#include "com/property_page.h"
#include "com/ptr.h"
#include "ui/dialog.h"

namespace frame {

class PageSite : public com::Object<com::IPropertyPageSite> {
 public:
  explicit PageSite(ui::Dialog* frame) : frame_(frame) {}
  com::HRESULT OnStatusChange(com::DWORD flags) override;
  void detach() { frame_ = nullptr; }

 private:
  ui::Dialog* frame_;
};

class PropertyFrame : public ui::Dialog {
 public:
  // The page area is at least pageWidth x pageHeight.
  PropertyFrame(const std::string& caption, const std::string& pageTitle, int pageWidth, int pageHeight);
  ~PropertyFrame() override;
  // Where the page goes, in the frame's client coordinates.
  com::RECT pageArea() const { return area_; }
  // Shows the page inside the frame; the page is kept until the frame closes.
  com::HRESULT open(com::ComPtr<com::IPropertyPage> page, com::IUnknown* object);
  void close();

 protected:
  void OnCommand(int id, int code, ui::HWND from) override;
  void OnOK() override;
  void OnDestroy() override;

 private:
  com::RECT area_;
  com::ComPtr<com::IPropertyPage> page_;
  com::ComPtr<PageSite> site_;
  void apply();
};

}  // namespace frame
