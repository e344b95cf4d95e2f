#include <gtest/gtest.h>

#include <cerrno>

#include "win/error.h"

namespace {

using namespace win;

TEST(Error, ErrnoValuesMapToTheWindowsNumbers) {
  struct Case {
    int err;
    ErrorCode code;
  } cases[] = {
      {0, ERROR_SUCCESS},
      {ENOENT, ERROR_FILE_NOT_FOUND},
      {ENOTDIR, ERROR_PATH_NOT_FOUND},
      {EACCES, ERROR_ACCESS_DENIED},
      {EPERM, ERROR_ACCESS_DENIED},
      {EWOULDBLOCK, ERROR_SHARING_VIOLATION},
      {ENOSPC, ERROR_DISK_FULL},
      {EDQUOT, ERROR_DISK_FULL},
      {EEXIST, ERROR_ALREADY_EXISTS},
      {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},
      {EXDEV, ERROR_NOT_SAME_DEVICE},
      {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
      {ENOEXEC, ERROR_BAD_EXE_FORMAT},
      {EROFS, ERROR_WRITE_PROTECT},
      {EIO, ERROR_INVALID_FUNCTION},
  };
  for (const Case& c : cases) EXPECT_EQ(errorFromErrno(c.err), c.code) << c.err;
  EXPECT_EQ(ERROR_SHARING_VIOLATION, 32u);
  EXPECT_EQ(ERROR_ALREADY_EXISTS, 183u);
  EXPECT_EQ(ERROR_DISK_FULL, 112u);
  EXPECT_EQ(WAIT_TIMEOUT, 258u);
}

TEST(Error, TextsForMessages) {
  EXPECT_EQ(errorText(ERROR_FILE_NOT_FOUND), "The system cannot find the file specified.");
  EXPECT_EQ(errorText(9999), "Error 9999.");
}

}  // namespace
