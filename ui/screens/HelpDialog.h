#pragma once

#include "ui/widgets/Dialog.h"

// A page of the help chain; the game GUI manager links the pages.
class cHelpDialog : public cDialog {
public:
    cHelpDialog(int id, const std::string& text, unsigned flags, int x, int y, int w, int h,
                cGUIManager* manager, unsigned texture, int fontIndex)
        : cDialog(id, text, flags, x, y, w, h, texture, fontIndex, nullptr, manager) {}

    cHelpDialog* prevPage = nullptr;
    cHelpDialog* nextPage = nullptr;
};

class cHelpDlg0 : public cHelpDialog {
public:
    using cHelpDialog::cHelpDialog;
};
class cHelpDlg1 : public cHelpDialog {
public:
    using cHelpDialog::cHelpDialog;
};
class cHelpDlg11 : public cHelpDialog {
public:
    using cHelpDialog::cHelpDialog;
};
class cHelpDlg12 : public cHelpDialog {
public:
    using cHelpDialog::cHelpDialog;
};
class cHelpDlg13 : public cHelpDialog {
public:
    using cHelpDialog::cHelpDialog;
};
class cHelpDlg14 : public cHelpDialog {
public:
    using cHelpDialog::cHelpDialog;
};
class cHelpDlg2 : public cHelpDialog {
public:
    using cHelpDialog::cHelpDialog;
};
// The last page: the credits picture.
class cCreditsDlg : public cHelpDialog {
public:
    using cHelpDialog::cHelpDialog;
};
