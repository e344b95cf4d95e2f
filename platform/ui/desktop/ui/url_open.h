// Opening a web address in the desktop's browser (ShellExecute "open" on a URL). The opener is
// a setting of the registry store (HKEY_CURRENT_USER "Software\ZPT\Desktop" "UrlOpener": an
// absolute program path, "/usr/bin/xdg-open" by default); it gets the address as its one
// argument, started directly, never through a shell.
#pragma once

#include <string>

#include "win/error.h"

namespace ui {

inline constexpr const char* kDesktopSettingsKey = "Software\\ZPT\\Desktop";

// ERROR_SUCCESS once the opener started; ERROR_INVALID_PARAMETER for anything but an
// "http://" or "https://" address without blanks or control characters; the start's error
// otherwise (ERROR_FILE_NOT_FOUND without the opener).
win::ErrorCode OpenUrl(const std::string& url);

// The opener in force (the setting, else the default).
std::string UrlOpener();

}  // namespace ui
