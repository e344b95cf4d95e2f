#include "ui/open_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include <vector>

#include "ui/window.h"

namespace ui {
namespace {

FileChooser& chooser() {
  static FileChooser c;
  return c;
}

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

}  // namespace

std::string QtFilterFromWindows(const std::string& windowsFilter) {
  const std::vector<std::string> parts = split(windowsFilter, '|');
  std::string out;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty()) break;  // the "||" end
    std::string patterns;
    for (const std::string& p : split(parts[i + 1], ';')) {
      if (!patterns.empty()) patterns += ' ';
      patterns += p == "*.*" ? "*" : p;
    }
    if (!out.empty()) out += ";;";
    out += parts[i] + " (" + patterns + ")";
  }
  return out;
}

void SetFileChooser(FileChooser c) { chooser() = std::move(c); }

std::optional<std::string> GetOpenFileName(Window* owner, const OpenFileRequest& r) {
  const std::string filter = QtFilterFromWindows(r.filter);
  if (chooser()) return chooser()(r, filter);
  QFileDialog dialog(owner, QString::fromStdString(r.title), QString::fromStdString(r.folder),
                     QString::fromStdString(filter));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (!r.defaultExtension.empty() && r.defaultExtension != "*")
    dialog.setDefaultSuffix(QString::fromStdString(r.defaultExtension));
  if (!r.fileName.empty() && r.fileName.find('*') == std::string::npos)
    dialog.selectFile(QString::fromStdString(r.fileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace ui
