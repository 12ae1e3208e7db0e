#pragma once

#include "ui/widgets/Dialog.h"

// The developer console: slides down from the top edge of the screen.
class cConsole : public cDialog {
public:
    using cDialog::cDialog;
};
