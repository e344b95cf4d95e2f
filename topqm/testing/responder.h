#pragma once
// The device responder tool (topqdev) started in a namespace of the test's pair.
#include <memory>
#include <string>
#include <vector>

#include "testing/child_process.h"
#include "testing/netns_pair.h"

namespace topq::testing {

// topqdev with `args` in namespace `ns`; a failure is recorded unless it says "ready" within
// five seconds.
std::unique_ptr<zpt::test::ChildProcess> startResponder(zpt::test::NetnsPair& pair, const std::string& ns,
                                                        std::vector<std::string> args);

}  // namespace topq::testing
