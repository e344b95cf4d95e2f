#include "netsource/filter/filter_classes.h"

#include <string>
#include <vector>

#include "netsource/filter/filter_body.h"
#include "netsource/filter/property_page.h"
#include "netsource/filter/registration.h"

namespace zpt {

std::span<const com::ClassEntry> filterClasses() {
  static const std::vector<com::ClassEntry> table = [] {
    com::ClassEntry filter{CLSID_ZPTNetSource,
                           kFilterName,
                           &CFilterBody::create,
                           com::inprocServerValues(kFilterName, "Both"),
                           {filterInstanceKey(), "CLSID\\%CLSID%"}};
    for (com::ClassValue& v : filterDataValues()) filter.values.push_back(std::move(v));
    com::ClassEntry page{CLSID_ZPTNetSourcePage,
                         kPageName,
                         &createPropertyPage,
                         com::inprocServerValues(kPageName, "Both"),
                         {"CLSID\\%CLSID%"}};
    return std::vector<com::ClassEntry>{std::move(filter), std::move(page)};
  }();
  return table;
}

}  // namespace zpt
