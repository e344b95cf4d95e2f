#include "topqm/testing/responder.h"

#include <gtest/gtest.h>

namespace topq::testing {

std::unique_ptr<zpt::test::ChildProcess> startResponder(zpt::test::NetnsPair& pair, const std::string& ns,
                                                        std::vector<std::string> args) {
  args.insert(args.begin(), zpt::test::programDir() + "/topqdev");
  auto child = pair.spawn(ns, args);
  EXPECT_TRUE(child && child->waitFor("ready", 5000)) << (child ? child->output() : "");
  return child;
}

}  // namespace topq::testing
