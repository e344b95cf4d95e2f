#pragma once
// The viewer's texts by number with their English defaults, and its string resources.
// Texts marked as taken from a string resource get that resource's text.
namespace viewer {

// The viewer's string table (101..119); null for any other number.
const char* LoadViewerString(int id);

// The built-in default of text 2000..2030; null for the unused numbers (2005, 2009, 2027) and
// for numbers outside the range.
const char* DefaultViewerText(int number);

// GetLangText with the built-in default ("" where there is none).
const char* ViewerText(int number);

namespace text {
constexpr int kOleInitError = 2000;
constexpr int kResolutionTooLow = 2001;
constexpr int kPlay = 2002;
constexpr int kPause = 2003;
constexpr int kToFirst = 2004;
constexpr int kToLast = 2006;
constexpr int kRewind = 2007;
constexpr int kFastForward = 2008;
constexpr int kCurrentSpeed = 2010;
constexpr int kFree = 2011;
constexpr int kChannel1 = 2012;  // .. 2015 for channel 4
constexpr int kSelectAll = 2016;
constexpr int kClose = 2017;
constexpr int kMinimize = 2018;
constexpr int kAbout = 2019;
constexpr int kMultiViewerMode = 2020;
constexpr int kSingleViewerMode = 2021;
constexpr int kDelete = 2022;
constexpr int kSnapShot = 2023;
constexpr int kDeleteQuestion = 2024;
constexpr int kWarning = 2025;
constexpr int kAll = 2026;
constexpr int kPleaseWait = 2028;
constexpr int kCannotQuit = 2029;
constexpr int kZoom = 2030;
}  // namespace text

}  // namespace viewer
