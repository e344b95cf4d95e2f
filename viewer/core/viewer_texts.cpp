#include "viewer/core/viewer_texts.h"

#include "viewer/core/language_table.h"

namespace viewer {

const char* LoadViewerString(int id) {
  switch (id) {
    case 101: return "About QMXViewer2 2.1.3  Build 26";
    case 102: return "QMXViewer2";
    case 103: return "Play Speed";
    case 104: return "Close";
    case 105: return "Minimize";
    case 106: return "QMXViewer2";
    case 107: return "Channel 1";
    case 108: return "Channel 2";
    case 109: return "Channel 3";
    case 110: return "Channel 4";
    case 111: return "Select All";
    case 112: return "Single Viewer Mode";
    case 113: return "Multi Viewer Mode";
    case 114: return "Play";
    case 115: return "To First";
    case 116: return "Pause";
    case 117: return "Fast Forward";
    case 118: return "Rewind";
    case 119: return "To Last";
    default: return nullptr;
  }
}

const char* DefaultViewerText(int number) {
  // "\\n" is the two characters backslash and n, as the texts have always been stored.
  switch (number) {
    case 2000: return "Error in Initializing OLE";
    case 2001: return "Apply your destop Resolution to 1024 X 768 Mode or higher\\n\\nAnd the try again...";
    case 2002: return "Play";
    case 2003: return "Pause";
    case 2004: return LoadViewerString(115);
    case 2006: return LoadViewerString(119);
    case 2007: return LoadViewerString(118);
    case 2008: return LoadViewerString(117);
    case 2010: return "Current Speed";
    case 2011: return "Free";
    case 2012:
    case 2013:
    case 2014:
    case 2015: return LoadViewerString(number - 2012 + 107);
    case 2016: return LoadViewerString(111);
    case 2017: return LoadViewerString(104);
    case 2018: return LoadViewerString(105);
    case 2019: return LoadViewerString(106);
    case 2020: return LoadViewerString(113);
    case 2021: return LoadViewerString(112);
    case 2022: return "Delete";
    case 2023: return "SnapShot";
    case 2024: return "You can NOT undo this work\\n\\nDo you want to DELETE anyway?";
    case 2025: return "Warning";
    case 2026: return "All";
    case 2028: return "Please wait for a while....";
    case 2029: return "Please wait for a while...\\n\\nSorry, Can't quit.";
    case 2030: return "Zoom";
    default: return nullptr;
  }
}

const char* ViewerText(int number) {
  const char* d = DefaultViewerText(number);
  return GetLangText(number, d ? d : "");
}

}  // namespace viewer
