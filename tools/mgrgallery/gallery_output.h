#pragma once
// What the gallery prints, one line each, flushed at once: owner notifications the main window
// hears, message boxes (answered OK), dialogs, rectangles of the named controls.
#include <string>

#include "ui/message_box.h"
#include "ui/window.h"

namespace gallery {

void PrintLine(const std::string& line);
std::string Quoted(const std::string& text);
// rect name=N x= y= w= h= (relative to the picture a screenshot of `root` gives).
void PrintRect(const std::string& name, const ui::Window* w, const ui::Window* root);
void PrintRect(const std::string& name, const ui::Rect& r);
void PrintDialog(const ui::Window* d);
// The names of the owner notifications (WM_CTRL_CLICKED ...), else the number.
std::string MessageName(ui::UINT msg);

// Prints each box and answers it with IDOK.
class PrintingPrompter : public ui::Prompter {
 public:
  int Ask(ui::Window*, const std::string& text, const std::string& caption, unsigned flags) override;
};

// The dialog pages' boxes: "box number=N caption= text=", N counting the boxes from 1.
class NumberingPrompter : public ui::Prompter {
 public:
  int Ask(ui::Window*, const std::string& text, const std::string& caption, unsigned flags) override;

 private:
  int count_ = 0;
};

// Saves the window's picture as PNG; false when it cannot be written.
bool SaveScreenshot(ui::Window* w, const std::string& path);

}  // namespace gallery
