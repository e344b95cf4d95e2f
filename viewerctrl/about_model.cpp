#include "viewerctrl/about_model.h"

#include <climits>
#include <cstdio>

#include "com/guid.h"
#include "netsource/filter/zpt_source_interfaces.h"
#include "viewerctrl/zpt_viewer_interfaces.h"
#include "win/file_version_info.h"

namespace zpt {

namespace {

const char* const kLabels[9] = {"Description",  "Original File Name", "Product Name", "Internal Name", "Company Name",
                                "File Version", "Product Version",    "Copyright",    "File Path"};

std::vector<AboutRow> rowsOf(const win::CFileVersionInfo& v, const char* path) {
  const std::string values[9] = {v.GetFileDescription(), v.GetOriginalFileName(), v.GetProductName(),
                                 v.GetInternalName(),    v.GetCompanyName(),      v.GetFileVersion(),
                                 v.GetProductVersion(),  v.GetLegalCopyright(),   path};
  std::vector<AboutRow> rows;
  for (int i = 0; i < 9; ++i) rows.push_back({kLabels[i], values[i]});
  return rows;
}

std::vector<AboutRow> rowsByClass(const com::CLSID& clsid) {
  win::CFileVersionInfo v;
  char path[PATH_MAX];
  if (v.OpenByClsid(com::guidToString(clsid), path, sizeof path)) return rowsOf(v, path);
  std::vector<AboutRow> rows;
  for (int i = 0; i < 8; ++i) rows.push_back({kLabels[i], "Read error"});
  rows.push_back({kLabels[8], path});
  return rows;
}

}  // namespace

std::vector<AboutRow> aboutRows(int tab) {
  switch (tab) {
    case 0: return rowsByClass(CLSID_ZPTViewerCtrl);
    case 1: return rowsByClass(CLSID_ZPTNetSource);
    case 2: {
      // The decoder library as this process has it loaded.
      win::CFileVersionInfo v;
      char path[PATH_MAX];
      if (v.Open("avcodec.dll", path, sizeof path)) return rowsOf(v, path);
      return {};
    }
    default: return {};
  }
}

std::string aboutVersionText() {
  win::CFileVersionInfo v;
  (void)v.OpenByClsid(com::guidToString(CLSID_ZPTViewerCtrl));  // unregistered: no number to show
  return "ZPTViewerCtrl ActiveX Control, Version " + v.GetFileVersion();
}

std::string aboutNotice(int year) {
  char text[96];
  std::snprintf(text, sizeof text, "Copyright (C) %d. All rights reserved.", year);
  return text;
}

}  // namespace zpt
