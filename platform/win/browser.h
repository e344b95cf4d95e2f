// Showing a web page in the desktop's browser (ShellExecute "open" of a URL), without a
// shell: the URL is one argument of the opener program, checked before it is passed.
#pragma once

#include <string>

#include "win/error.h"

namespace win {

// Only "http://" and "https://" URLs of printable characters without blanks or quotes are
// opened (ERROR_INVALID_PARAMETER otherwise). The opener is $ZPT_BROWSER when that names an
// absolute path (tests), else xdg-open; ERROR_FILE_NOT_FOUND when there is none.
ErrorCode OpenInBrowser(const std::string& url);

}  // namespace win
