#pragma once

#include "ui/widgets/Dialog.h"

// The settings page of the main menu.
class cSettingsDlg : public cDialog {
public:
    using cDialog::cDialog;
};
