#pragma once
// The classes of libZPTNetSource.so: the filter and its property page, with their registration
// values. DllGetClassObject, DllRegisterServer and DllUnregisterServer go through this table.
#include <span>

#include "com/class_table.h"

namespace zpt {

std::span<const com::ClassEntry> filterClasses();

}  // namespace zpt
