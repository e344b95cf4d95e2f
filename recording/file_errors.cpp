#include "recording/file_errors.h"

#include <cerrno>

namespace recording {

win::ErrorCode fileErrorFromErrno(int err) {
  switch (err) {
    case ESTALE:
    case ENOTCONN:
    case ECONNRESET:
    case ECONNABORTED:
    case EHOSTDOWN:
    case EHOSTUNREACH: return kErrorNetNameDeleted;
    case EFBIG: return kErrorFileTooLarge;
    default: return win::errorFromErrno(err);
  }
}

}  // namespace recording
