// The open-file dialog (GetOpenFileName / CFileDialog) taking the Windows filter form
// "Text (*.txt)|*.txt|All files (*.*)|*.*||". Tests replace the person choosing a file.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace ui {

class Window;

struct OpenFileRequest {
  std::string title;
  std::string defaultExtension;  // "txt": added to a chosen name without extension
  std::string fileName;          // initial name or pattern ("*.txt")
  std::string filter;            // Windows form
  std::string folder;            // where to start ("" the current folder)
};

// The Qt filter of a Windows filter: "Text (*.txt);;All files (*)" (a pattern "*.*" matches
// every name, as on Windows).
std::string QtFilterFromWindows(const std::string& windowsFilter);

// The chosen path, or nothing when cancelled.
std::optional<std::string> GetOpenFileName(Window* owner, const OpenFileRequest& request);

// Test seam: answers every GetOpenFileName in place of the dialog (nullptr restores it).
using FileChooser = std::function<std::optional<std::string>(const OpenFileRequest&, const std::string& qtFilter)>;
void SetFileChooser(FileChooser chooser);

}  // namespace ui
