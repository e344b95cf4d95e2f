#include "manager/core/main_window_state.h"

namespace mgr {
namespace {
MainWindowState* current = nullptr;
}  // namespace

void SetMainWindowState(MainWindowState* state) { current = state; }
MainWindowState* GetMainWindowState() { return current; }

}  // namespace mgr
