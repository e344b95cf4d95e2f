#pragma once
// The property page "ZPTNet H.264 Property Page": dialog 107 inside a graph editor's property
// frame, over the filter's IZPTSourceConfig and IZPTAudioConfig.
#include <QPointer>

#include "com/object.h"
#include "com/property_page.h"
#include "com/ptr.h"
#include "netsource/filter/module_references.h"
#include "netsource/filter/property_page_dialog.h"
#include "netsource/filter/property_page_model.h"

namespace zpt {

// The page's title (string 1).
inline constexpr const char* kPageTitle = "ZPTNet Property page";

class PropertyPage : public com::Object<com::IPropertyPage> {
 public:
  PropertyPage() = default;
  ~PropertyPage() override;

  HRESULT SetPageSite(com::IPropertyPageSite* site) override;
  HRESULT Activate(com::PageWindow parent, const com::RECT* rect, BOOL modal) override;
  HRESULT Deactivate() override;
  HRESULT GetPageInfo(com::PROPPAGEINFO* info) override;
  HRESULT SetObjects(com::ULONG count, com::IUnknown** objects) override;
  HRESULT Show(std::uint32_t command) override;
  HRESULT Move(const com::RECT* rect) override;
  HRESULT IsPageDirty() override;
  HRESULT Apply() override;

  // The page's window while active (tests drive it), else null.
  PropertyPageDialog* dialog() const { return dialog_.data(); }

 private:
  ModuleReference moduleReference_;
  void destroyDialog();

  com::ComPtr<com::IPropertyPageSite> site_;
  PropertyPageModel model_;
  // The frame may destroy its window (and with it ours) before Deactivate.
  QPointer<PropertyPageDialog> dialog_;
};

// The page class's creation function (its class factory's).
com::HRESULT createPropertyPage(com::REFIID iid, void** out);

}  // namespace zpt
