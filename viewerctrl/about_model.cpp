#include "viewerctrl/about_model.h"

#include <cstdio>

#include "filter/zpt_source_interfaces.h"
#include "viewerctrl/zpt_viewer_interfaces.h"
#include "win/registry.h"
#include "win/version_info.h"

namespace zpt {

namespace {

const char* const kLabels[9] = {"Description",  "Original File Name", "Product Name",
                                "Internal Name", "Company Name",       "File Version",
                                "Product Version", "Copyright",        "File Path"};

std::vector<AboutRow> rowsOf(const win::VersionInfo& v) {
    const std::string values[9] = {v.FileDescription(), v.OriginalFileName(), v.ProductName(),
                                   v.InternalName(),    v.CompanyName(),      v.FileVersion(),
                                   v.ProductVersion(),  v.LegalCopyright(),   v.path()};
    std::vector<AboutRow> rows;
    for (int i = 0; i < 9; ++i) rows.push_back({kLabels[i], values[i]});
    return rows;
}

std::vector<AboutRow> rowsByClass(const com::CLSID& clsid) {
    const std::string path = registeredModulePath(clsid);
    win::VersionInfo v;
    if (!path.empty() && v.OpenFile(path)) return rowsOf(v);
    std::vector<AboutRow> rows;
    for (int i = 0; i < 8; ++i) rows.push_back({kLabels[i], "Read error"});
    rows.push_back({kLabels[8], path});
    return rows;
}

}  // namespace

std::string registeredModulePath(const com::CLSID& clsid) {
    win::Registry reg;
    std::string path;
    if (reg.GetString(win::RegRoot::ClassesRoot, "CLSID\\" + com::guidToString(clsid) + "\\InprocServer32", "", path) !=
        win::RegStatus::Ok)
        return "";
    return path;
}

std::vector<AboutRow> aboutRows(int tab) {
    switch (tab) {
    case 0: return rowsByClass(CLSID_ZPTViewerCtrl);
    case 1: return rowsByClass(CLSID_ZPTNetSource);
    case 2: {
        // The decoder library as this process has it loaded.
        win::VersionInfo v;
        if (v.OpenLoaded("libavcodec.so")) return rowsOf(v);
        return {};
    }
    default: return {};
    }
}

std::string aboutVersionText() {
    win::VersionInfo v;
    const std::string path = registeredModulePath(CLSID_ZPTViewerCtrl);
    const std::string version = !path.empty() && v.OpenFile(path) ? v.FileVersion() : std::string();
    return "ZPTViewerCtrl ActiveX Control, Version " + version;
}

std::string aboutNotice(int year) {
    char text[96];
    std::snprintf(text, sizeof text, "Copyright (C) %d. All rights reserved.", year);
    return text;
}

}  // namespace zpt
