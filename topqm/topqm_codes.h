#pragma once
// Results of the discovery exports: the C header's constants, also in the module's namespace.
#include "topqm/topqm.h"

namespace topqm {

using ::TOPQ_ERR_BAD_HOST;
using ::TOPQ_ERR_NO_BUFFERS;
using ::TOPQ_ERR_NO_WINDOW;
using ::TOPQ_ERR_NO_WINDOW_SET;
using ::TOPQ_ERR_WINDOW_SET;
using ::TOPQ_OK;

}  // namespace topqm
