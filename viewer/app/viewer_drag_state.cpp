#include "viewer_drag_state.h"

namespace viewer::app {

ViewerDragState& dragState() {
  static ViewerDragState state;  // the user-interface thread's only
  return state;
}

}  // namespace viewer::app
