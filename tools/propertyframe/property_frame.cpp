#include "property_frame.h"

#include <cstdio>

#include "com/hresult.h"

namespace frame {

namespace {
constexpr int kTitle = 100, kApply = 12321;
constexpr int kMargin = 8, kTitleHeight = 24, kButtons = 40;

ui::DialogTemplate frameLayout(const std::string& caption, const std::string& title, int w, int h) {
  const int width = w + 2 * kMargin, height = h + kTitleHeight + kButtons + 2 * kMargin;
  const int y = height - kButtons + 6;
  auto r = ui::Rect::FromXYWH;
  return {caption,
          width,
          height,
          {
              {kTitle, ui::ControlKind::Static, r(kMargin, 4, w, kTitleHeight - 6), title, 0},
              {ui::IDOK, ui::ControlKind::Button, r(width - 3 * 88, y, 80, 26), "OK", ui::BS_DEFPUSHBUTTON},
              {ui::IDCANCEL, ui::ControlKind::Button, r(width - 2 * 88, y, 80, 26), "Cancel", 0},
              {kApply, ui::ControlKind::Button, r(width - 88, y, 80, 26), "Apply", ui::WS_DISABLED},
          }};
}
}  // namespace

com::HRESULT PageSite::OnStatusChange(com::DWORD flags) {
  if (frame_ && (flags & com::PROPPAGESTATUS_DIRTY)) frame_->EnableItem(kApply, true);
  return com::S_OK;
}

PropertyFrame::PropertyFrame(const std::string& caption, const std::string& pageTitle, int w, int h)
    : Dialog(frameLayout(caption, pageTitle, w, h)),
      area_{kMargin, kTitleHeight, kMargin + w, kTitleHeight + h},
      site_(com::ComPtr<PageSite>::adopt(new PageSite(this))) {}

PropertyFrame::~PropertyFrame() {
  close();
  Destroy();
}

com::HRESULT PropertyFrame::open(com::ComPtr<com::IPropertyPage> page, com::IUnknown* object) {
  com::HRESULT h = page->SetPageSite(site_.get());
  com::IUnknown* objects[] = {object};
  if (com::SUCCEEDED(h)) h = page->SetObjects(1, objects);
  if (com::SUCCEEDED(h)) h = page->Activate(com::PageWindow(hwnd()), &area_, com::TRUE);
  if (com::SUCCEEDED(h)) h = page->Show(com::SW_SHOW);
  if (com::FAILED(h)) {
    page->SetObjects(0, nullptr);
    page->SetPageSite(nullptr);
    return h;
  }
  page_ = std::move(page);
  return com::S_OK;
}

// As a frame ends a page: its window, then its objects, then its site.
void PropertyFrame::close() {
  if (!page_) return;
  page_->Deactivate();
  page_->SetObjects(0, nullptr);
  page_->SetPageSite(nullptr);
  page_ = {};
  site_->detach();
}

void PropertyFrame::OnCommand(int id, int code, ui::HWND) {
  if (id == kApply && code == ui::BN_CLICKED) apply();
}

void PropertyFrame::OnOK() {
  apply();
  EndDialog(ui::IDOK);
}

void PropertyFrame::apply() {
  if (!page_ || page_->IsPageDirty() != com::S_OK) return;
  const com::HRESULT h = page_->Apply();
  if (com::FAILED(h)) std::fprintf(stderr, "propertyframe: Apply failed (%s)\n", com::hresultName(h));
  EnableItem(kApply, false);
}

void PropertyFrame::OnDestroy() { close(); }

}  // namespace frame
