#include <gtest/gtest.h>

#include <cerrno>

#include "topqm/socket_errors.h"

TEST(SocketErrors, WindowsNumbersLess10000) {
  EXPECT_EQ(topqm::socketResult(EADDRINUSE), 48);
  EXPECT_EQ(topqm::socketResult(EACCES), 13);
  EXPECT_EQ(topqm::socketResult(EAFNOSUPPORT), 47);
  EXPECT_EQ(topqm::socketResult(ENETUNREACH), 51);
  EXPECT_EQ(topqm::socketResult(EMFILE), 24);
  EXPECT_EQ(topqm::socketResult(12345), 22);
}
