#pragma once
// The printf conversions of a format text, so that a translated text can be checked against
// its default before it is handed to a formatting call.
#include <string>
#include <string_view>

namespace mgr {

// Each conversion as its length modifier and conversion character, "*" for a width or
// precision taken from the arguments; "%%" and flags, widths and precisions given as digits
// are left out. "%d and %s" -> "d,s,". An incomplete conversion at the end gives "?".
std::string PrintfConversions(std::string_view format);

bool SameConversions(std::string_view text, std::string_view reference);

}  // namespace mgr
