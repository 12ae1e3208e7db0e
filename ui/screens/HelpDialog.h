#pragma once

#include "app/IniFile.h"
#include "ui/widgets/Dialog.h"

#include <string>

class cButton;
class cLabel;
class cListBoxEx;

// A page of the help chain: a framed text area, a picture title and buttons
// to the previous and the next page.  The game GUI manager links the pages
// and enables the button of each link.  The pages take their texts from
// "help_text.dat" of the current directory, once, when they are built; a
// missing file, section or key gives an empty text.
class cHelpDialog : public cDialog {
public:
    cHelpDialog(int id, const std::string& text, unsigned flags, int x, int y, int w, int h,
                cGUIManager* manager, unsigned texture, int fontIndex);

    // Whatever the id, the page hides itself; the previous or next button
    // then opens its linked page in the main menu's place.
    int OnCommand(int& controlId) override;

    cHelpDialog* prevPage = nullptr;
    cHelpDialog* nextPage = nullptr;
    cLabel* textFrame = nullptr;
    cLabel* titlePicture = nullptr;
    cButton* prevPageButton = nullptr;
    cButton* nextPageButton = nullptr;

protected:
    // The page's keys of its section of the help texts.
    void LoadTexts(const std::string& section);
    std::string Text(const std::string& key);

    // The centred title line from key text0.
    cLabel* AddTitleText(int labelId);
    // The list of icons with their texts, at y with items of the given size.
    cListBoxEx* AddIconList(int y, int itemWidth, int itemHeight);
    // An item of the list: the key's text beside a picture of the atlas.
    void AddIcon(cListBoxEx* list, const std::string& key, unsigned atlas, const TexRect& icon);
    // An item with a prize's icon from one of the prize atlases.
    void AddPrizeIcon(cListBoxEx* list, const std::string& key, int prizeKind, bool classicAtlas);
    cLabel* AddPicture(unsigned picture, const TexRect& area, int x, int y, int w, int h);

    // Images of the game's GUI manager (0 outside the game's manager).
    unsigned HelpImage() const;

    int width = 0;
    int height = 0;

private:
    IniSection m_Texts;
};

class cHelpDlg0 : public cHelpDialog {
public:
    cHelpDlg0(int id, const std::string& text, unsigned flags, int x, int y, int w, int h,
              cGUIManager* manager, unsigned texture, int fontIndex);
};
class cHelpDlg1 : public cHelpDialog {
public:
    cHelpDlg1(int id, const std::string& text, unsigned flags, int x, int y, int w, int h,
              cGUIManager* manager, unsigned texture, int fontIndex);
};
class cHelpDlg11 : public cHelpDialog {
public:
    cHelpDlg11(int id, const std::string& text, unsigned flags, int x, int y, int w, int h,
               cGUIManager* manager, unsigned texture, int fontIndex);
};
class cHelpDlg12 : public cHelpDialog {
public:
    cHelpDlg12(int id, const std::string& text, unsigned flags, int x, int y, int w, int h,
               cGUIManager* manager, unsigned texture, int fontIndex);
};
class cHelpDlg13 : public cHelpDialog {
public:
    cHelpDlg13(int id, const std::string& text, unsigned flags, int x, int y, int w, int h,
               cGUIManager* manager, unsigned texture, int fontIndex);
};
class cHelpDlg14 : public cHelpDialog {
public:
    cHelpDlg14(int id, const std::string& text, unsigned flags, int x, int y, int w, int h,
               cGUIManager* manager, unsigned texture, int fontIndex);
};
class cHelpDlg2 : public cHelpDialog {
public:
    cHelpDlg2(int id, const std::string& text, unsigned flags, int x, int y, int w, int h,
              cGUIManager* manager, unsigned texture, int fontIndex);
};
// The last page: the credits picture.
class cCreditsDlg : public cHelpDialog {
public:
    cCreditsDlg(int id, const std::string& text, unsigned flags, int x, int y, int w, int h,
                cGUIManager* manager, unsigned texture, int fontIndex);
};
