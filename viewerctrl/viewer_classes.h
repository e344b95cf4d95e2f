#pragma once
// The class of libZPTViewerCtrl.so, the control, with its registration values (name, library,
// apartment threading, programmatic identifier, control and status bits, type library, version,
// toolbox picture). DllGetClassObject, DllRegisterServer and DllUnregisterServer go through it.
#include <span>

#include "com/class_table.h"

namespace zpt {

std::span<const com::ClassEntry> viewerClasses();

}  // namespace zpt
