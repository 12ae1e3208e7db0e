#pragma once

#include "ui/widgets/Dialog.h"

// The hiscore table page of the main menu.
class cHiscoreDlg : public cDialog {
public:
    using cDialog::cDialog;
};
