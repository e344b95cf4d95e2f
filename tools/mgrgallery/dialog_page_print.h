#pragma once
// The dialog pages' printed lines (one each, flushed):
//   control id= kind= text= enabled=        every control of the dialog shown
//   row index= type= address= name= audio= code=   the add-server dialog's found devices
//   cell id= x= y= w= h= enabled= colour=   the talk channel dialog's cells shown
//   main msg= id= lparam=                   the owner notices the main window heard
//   view state= bitrate= width= height=     the views of --device
//   camera slot= ...  settings ...          the program folder's files read anew
#include <string>

#include "ui/message.h"
#include "ui/window.h"

namespace mgr {
class CQMXManagerDlg;
}

namespace gallery {

#include <vector>

std::vector<std::string> ControlLines(ui::Window* dialog);
std::vector<std::string> PageStateLines(const std::string& page, ui::Window* dialog);
void PrintMainMessage(ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp);
void PrintViews(mgr::CQMXManagerDlg& main, int views);
void PrintFilesAnew(const std::string& folder, int instance, mgr::CQMXManagerDlg& main, int keeperStarts);

}  // namespace gallery
