#pragma once

#include "ui/widgets/Dialog.h"

// The message box that shows tips and questions over the game.
class cInfDialog : public cDialog {
public:
    using cDialog::cDialog;
};
