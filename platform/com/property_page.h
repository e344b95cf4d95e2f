// Property pages: what a filter says about its pages, what a graph editor's property frame
// asks of a page, and what the page may tell the frame back.
#pragma once

#include <cstdint>

#include "com/unknown.h"

namespace com {

// A window of the window layer, by its handle as an integer (the frame's and the page's).
using PageWindow = std::intptr_t;

struct RECT {
  long left = 0, top = 0, right = 0, bottom = 0;
};
struct SIZE {
  long cx = 0, cy = 0;
};

// The show commands a frame passes to IPropertyPage::Show.
inline constexpr std::uint32_t SW_HIDE = 0;
inline constexpr std::uint32_t SW_SHOWNORMAL = 1;
inline constexpr std::uint32_t SW_SHOW = 5;

// A list of class ids; pElems is CoTaskMemAlloc'd and the caller frees it.
struct CAUUID {
  ULONG cElems = 0;
  GUID* pElems = nullptr;
};

struct ISpecifyPropertyPages : IUnknown {
  ZPT_INTERFACE("{B196B28B-BAB4-101A-B69C-00AA00341D07}");
  [[nodiscard]] virtual HRESULT GetPages(CAUUID* pages) = 0;
};

// What GetPageInfo fills in. The texts are UTF-8, CoTaskMemAlloc'd; the caller frees them.
struct PROPPAGEINFO {
  ULONG cb = sizeof(PROPPAGEINFO);
  char* pszTitle = nullptr;
  SIZE size;
  char* pszDocString = nullptr;
  char* pszHelpFile = nullptr;
  DWORD dwHelpContext = 0;
};

inline constexpr DWORD PROPPAGESTATUS_DIRTY = 0x1;
inline constexpr DWORD PROPPAGESTATUS_VALIDATE = 0x2;
inline constexpr DWORD PROPPAGESTATUS_CLEAN = 0x4;

// The frame's side: a page reports that its values changed (the frame's "Apply" button).
struct IPropertyPageSite : IUnknown {
  ZPT_INTERFACE("{B196B28C-BAB4-101A-B69C-00AA00341D07}");
  [[nodiscard]] virtual HRESULT OnStatusChange(DWORD flags) = 0;
};

// The page's side. The frame calls SetPageSite, SetObjects with the objects to edit, then
// Activate to make the page's window inside its own; Deactivate destroys that window, and
// SetObjects(0, nullptr) lets the objects go.
struct IPropertyPage : IUnknown {
  ZPT_INTERFACE("{B196B28D-BAB4-101A-B69C-00AA00341D07}");
  [[nodiscard]] virtual HRESULT SetPageSite(IPropertyPageSite* site) = 0;
  [[nodiscard]] virtual HRESULT Activate(PageWindow parent, const RECT* rect, BOOL modal) = 0;
  [[nodiscard]] virtual HRESULT Deactivate() = 0;
  [[nodiscard]] virtual HRESULT GetPageInfo(PROPPAGEINFO* info) = 0;
  [[nodiscard]] virtual HRESULT SetObjects(ULONG count, IUnknown** objects) = 0;
  [[nodiscard]] virtual HRESULT Show(std::uint32_t command) = 0;
  [[nodiscard]] virtual HRESULT Move(const RECT* rect) = 0;
  // S_OK when there are changes Apply would store, else S_FALSE.
  [[nodiscard]] virtual HRESULT IsPageDirty() = 0;
  [[nodiscard]] virtual HRESULT Apply() = 0;
};

}  // namespace com
