#pragma once
// Results of the discovery exports.

namespace topqm {

inline constexpr int TOPQ_OK = -1;
inline constexpr int TOPQ_ERR_NO_WINDOW_SET = 2001;   // release without a window
inline constexpr int TOPQ_ERR_NO_WINDOW = 2002;       // search or scan without a window
inline constexpr int TOPQ_ERR_WINDOW_SET = 2003;      // a window is already set
inline constexpr int TOPQ_ERR_BAD_HOST = 2005;        // remote scan: unusable host

}  // namespace topqm
