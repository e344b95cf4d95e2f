// Dialog 107 on Qt's offscreen platform over a real filter; leaves a screenshot for a person.
#include <gtest/gtest.h>
#include <unistd.h>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QWidget>

#include <cstdlib>
#include <string>

#include "netsource/filter/filter_body.h"
#include "netsource/filter/property_page_dialog.h"
#include "ui/choice_controls.h"
#include "ui/control.h"
#include "ui/messaging.h"
#include "ui/system_look.h"
#include "ui/text_controls.h"

using namespace zpt;
using namespace zpt::page_id;

TEST(PropertyPageDialog, ShowsTheFilterValuesMasksThePasswordAndEnablesChangedGroups) {
  char dir[] = "/tmp/zpt_filter_dlg_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  setenv("ZPT_REGISTRY_FILE", (std::string(dir) + "/registry").c_str(), 1);
  com::ComPtr<IZPTSourceConfig> config;
  ASSERT_EQ(CFilterBody::create(IZPTSourceConfig::iid, reinterpret_cast<void**>(config.put())), com::S_OK);
  PropertyPageModel model;
  ASSERT_EQ(model.connect(config.get()), com::S_OK);
  {
    PropertyPageDialog dialog(&model);
    ASSERT_TRUE(dialog.CreateModeless());
    EXPECT_EQ(dialog.GetItemText(kUser), "root");
    EXPECT_EQ(dialog.GetItemText(kPort), "1852");
    // The password edit shows bullets, never the text.
    int masked = 0;
    for (QLineEdit* e : dialog.findChildren<QLineEdit*>())
      if (e->text() == "wasp") {
        EXPECT_EQ(e->echoMode(), QLineEdit::Password);
        ++masked;
      }
    EXPECT_EQ(masked, 1);
    EXPECT_FALSE(dialog.Item(kSetResolution)->isEnabled());
    // As a person picks an item: the selection, then its notification.
    dialog.ItemAs<ui::ComboBox>(kResolution)->SetCurSel(4);
    ui::SendMessage(dialog.hwnd(), ui::WM_COMMAND, ui::MakeWParam(kResolution, ui::CBN_SELCHANGE), 0);
    EXPECT_TRUE(dialog.Item(kSetResolution)->isEnabled());
    QApplication::processEvents();
    const char* shot = std::getenv("ZPT_PAGE_SCREENSHOT");
    const std::string path = shot ? shot : std::string(dir) + "/page.png";
    EXPECT_TRUE(dialog.grab().toImage().save(QString::fromStdString(path), "PNG"));
    dialog.Destroy();
  }
  model.disconnect();
  config = {};
  if (!std::getenv("ZPT_PAGE_SCREENSHOT")) std::system((std::string("rm -rf ") + dir).c_str());
}
