#pragma once
// The property page "ZPTNet H.264 Property Page" (dialog 107).
#include "com/unknown.h"

namespace zpt {

com::HRESULT createPropertyPage(com::REFIID iid, void** out);

}  // namespace zpt
