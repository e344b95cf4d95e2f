#include "filter/property_page.h"

namespace zpt {

com::HRESULT createPropertyPage(com::REFIID, void** out) {
    if (out) *out = nullptr;
    return com::CLASS_E_CLASSNOTAVAILABLE;
}

}  // namespace zpt
