#pragma once
// One output line of topqscan for a found device.
#include <string>

#include "topqm/topq_notify_record.h"

namespace topqscan {

// mac=XX:XX:XX:XX:XX:XX ip=ADDRESS name="..." web=- stream=- audio=N
// The record carries no ports (the module does not read them), hence "-". Quotes,
// backslashes and control bytes of the name are escaped.
std::string scanLine(const topq::TopqNotifyRecord& record);

}  // namespace topqscan
