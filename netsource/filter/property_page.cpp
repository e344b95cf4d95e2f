#include "netsource/filter/property_page.h"

#include <cstring>
#include <new>

#include "com/memory.h"

namespace zpt {

namespace {
char* taskString(const char* text) {
  const std::size_t n = std::strlen(text) + 1;
  auto* s = static_cast<char*>(com::CoTaskMemAlloc(n));
  if (s) std::memcpy(s, text, n);
  return s;
}

void place(PropertyPageDialog* d, const com::RECT& r) {
  d->MoveWindow(int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top));
}
}  // namespace

PropertyPage::~PropertyPage() { destroyDialog(); }

HRESULT PropertyPage::SetPageSite(com::IPropertyPageSite* site) {
  site_ = com::ComPtr<com::IPropertyPageSite>(site);
  return com::S_OK;
}

HRESULT PropertyPage::Activate(com::PageWindow parent, const com::RECT* rect, BOOL) {
  if (!rect) return com::E_POINTER;
  if (!model_.connected() || dialog_) return com::E_UNEXPECTED;
  ui::Window* frame = ui::Window::FromHandle(ui::HWND(parent));
  if (!frame) return com::E_INVALIDARG;
  auto* d = new (std::nothrow) PropertyPageDialog(&model_, frame);
  if (!d) return com::E_OUTOFMEMORY;
  dialog_ = d;
  place(d, *rect);
  if (!d->CreateModeless()) {
    destroyDialog();
    return com::E_FAIL;
  }
  return com::S_OK;
}

HRESULT PropertyPage::Deactivate() {
  destroyDialog();
  return com::S_OK;
}

void PropertyPage::destroyDialog() {
  if (!dialog_) return;
  PropertyPageDialog* d = dialog_.data();
  dialog_.clear();
  d->Destroy();
  delete d;
}

HRESULT PropertyPage::GetPageInfo(com::PROPPAGEINFO* info) {
  if (!info) return com::E_POINTER;
  char* title = taskString(kPageTitle);
  if (!title) return com::E_OUTOFMEMORY;
  info->cb = sizeof(com::PROPPAGEINFO);
  info->pszTitle = title;
  info->size = {PropertyPageDialog::width(), PropertyPageDialog::height()};
  info->pszDocString = nullptr;
  info->pszHelpFile = nullptr;
  info->dwHelpContext = 0;
  return com::S_OK;
}

// One object is edited; none lets the filter go (and the window, which would show nothing
// it could still set).
HRESULT PropertyPage::SetObjects(com::ULONG count, com::IUnknown** objects) {
  destroyDialog();
  if (count == 0) {
    model_.disconnect();
    return com::S_OK;
  }
  if (!objects || !objects[0]) {
    model_.disconnect();
    return com::E_POINTER;
  }
  return model_.connect(objects[0]);
}

HRESULT PropertyPage::Show(std::uint32_t command) {
  if (!dialog_) return com::E_UNEXPECTED;
  dialog_->ShowWindow(command != com::SW_HIDE);
  return com::S_OK;
}

HRESULT PropertyPage::Move(const com::RECT* rect) {
  if (!rect) return com::E_POINTER;
  if (!dialog_) return com::E_UNEXPECTED;
  place(dialog_.data(), *rect);
  return com::S_OK;
}

// Every "set" button stores its group at once, so there is never anything left to apply.
HRESULT PropertyPage::IsPageDirty() { return com::S_FALSE; }
HRESULT PropertyPage::Apply() { return com::S_OK; }

HRESULT createPropertyPage(com::REFIID iid, void** out) {
  if (!out) return com::E_POINTER;
  *out = nullptr;
  auto* page = new (std::nothrow) PropertyPage();
  if (!page) return com::E_OUTOFMEMORY;
  const HRESULT h = page->QueryInterface(iid, out);
  page->Release();
  return h;
}

}  // namespace zpt
