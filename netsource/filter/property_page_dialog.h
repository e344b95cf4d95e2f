#pragma once
// Dialog 107, the property page's window: a thin shell over PropertyPageModel.
#include "filter/property_page_model.h"
#include "ui/dialog.h"

namespace zpt {

class PropertyPageDialog : public ui::Dialog {
public:
    // The model must be connected and outlive the dialog.
    explicit PropertyPageDialog(PropertyPageModel* model);

protected:
    bool OnInitDialog() override;
    void OnCommand(int id, int code, ui::HWND from) override;

private:
    void fill();
    void collect();
    void updateButtons();
    PropertyPageModel* model_;
    bool filling_ = false;
};

}  // namespace zpt
