#include "ui/system_look.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QStyleFactory>

#include "ui/font.h"

namespace ui {

COLORREF GetSysColor(int index) {
  switch (index) {
    case COLOR_MENU: return Rgb(240, 240, 240);
    case COLOR_WINDOW: return Rgb(255, 255, 255);
    case COLOR_MENUTEXT:
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT: return Rgb(0, 0, 0);
    case COLOR_HIGHLIGHT: return Rgb(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return Rgb(255, 255, 255);
    case COLOR_BTNFACE: return Rgb(240, 240, 240);
    case COLOR_BTNSHADOW: return Rgb(160, 160, 160);
    case COLOR_GRAYTEXT: return Rgb(109, 109, 109);
    case COLOR_BTNHIGHLIGHT: return Rgb(255, 255, 255);
    case COLOR_3DDKSHADOW: return Rgb(105, 105, 105);
    case COLOR_3DLIGHT: return Rgb(227, 227, 227);
    default: return 0;
  }
}

int GetSystemMetrics(int index) {
  QScreen* screen = QGuiApplication::primaryScreen();
  switch (index) {
    case SM_CXSCREEN: return screen ? screen->geometry().width() : 0;
    case SM_CYSCREEN: return screen ? screen->geometry().height() : 0;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 17;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 15;
    case SM_CMONITORS: return static_cast<int>(QGuiApplication::screens().size());
    default: return 0;
  }
}

void ApplyFixedLook() {
  if (!qApp) return;
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QPalette p;
  auto set = [&](QPalette::ColorRole role, int index) { p.setColor(role, ToQColor(GetSysColor(index))); };
  set(QPalette::Window, COLOR_BTNFACE);
  set(QPalette::WindowText, COLOR_WINDOWTEXT);
  set(QPalette::Base, COLOR_WINDOW);
  set(QPalette::AlternateBase, COLOR_3DLIGHT);
  set(QPalette::Text, COLOR_WINDOWTEXT);
  set(QPalette::Button, COLOR_BTNFACE);
  set(QPalette::ButtonText, COLOR_BTNTEXT);
  set(QPalette::Highlight, COLOR_HIGHLIGHT);
  set(QPalette::HighlightedText, COLOR_HIGHLIGHTTEXT);
  set(QPalette::Light, COLOR_BTNHIGHLIGHT);
  set(QPalette::Mid, COLOR_BTNSHADOW);
  set(QPalette::Dark, COLOR_3DDKSHADOW);
  set(QPalette::ToolTipBase, COLOR_WINDOW);
  set(QPalette::ToolTipText, COLOR_WINDOWTEXT);
  p.setColor(QPalette::Disabled, QPalette::Text, ToQColor(GetSysColor(COLOR_GRAYTEXT)));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, ToQColor(GetSysColor(COLOR_GRAYTEXT)));
  p.setColor(QPalette::Disabled, QPalette::WindowText, ToQColor(GetSysColor(COLOR_GRAYTEXT)));
  QApplication::setPalette(p);
  QApplication::setFont(MenuFont().qfont());
}

}  // namespace ui
