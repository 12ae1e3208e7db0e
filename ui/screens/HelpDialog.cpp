/*
 * Builds the pages of the help chain and the credits page out of labels, buttons and icon lists,
 * placed by fractions of the page's size. The base constructor lays down what the pages share and
 * keeps the size; a derived constructor then adds its own content through the protected helpers.
 * Those helpers read the loaded texts and the manager's texture names on the spot, so a section
 * has to be loaded before its texts are added, and the pictures before a page is built. Afterwards
 * a command closes the page and may open the linked neighbour.
 */
#include "ui/screens/HelpDialog.h"

#include "game/objects/Prize.h"
#include "ui/screens/GameGUIManager.h"
#include "ui/screens/MainDlg.h"
#include "ui/screens/Panel.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/ListBoxEx.h"

namespace {

// The cast drops the fraction instead of rounding: Scaled(480, 0.125) is 60, while Scaled(480,
// 0.76666665) is 367, since the product is 367.999992.
int Scaled(int size, double factor) {
    return static_cast<int>(size * factor);
}

// Gives null for a null manager and for a manager of another class, so the result must be tested;
// the callers then fall back to texture 0 or skip the step.
cGameGUIManager* GameGui(cGUIManager* manager) {
    return dynamic_cast<cGameGUIManager*>(manager);
}

// The frames of the text area and of the two buttons, in the dialog's image.
constexpr TexRect TEXT_FRAME = {0.0f, 0.62109375f, 0.83984375f, 0.20703125f};
constexpr TexRect BUTTON_FRAME = {0.390625f, 0.8359375f, 0.44921875f, 0.1640625f};
// Title rows of the main-menu button picture: "help" and "credits".
constexpr TexRect HELP_TITLE = {0.109375f, 0.6875f, 0.78125f, 0.0625f};
// Title rows are 0.0625 high and adjoin: 0.625 + 0.0625 is the 0.6875 at which the help title
// starts. The other three numbers match, so one title can stand exactly where the other does.
constexpr TexRect CREDITS_TITLE = {0.109375f, 0.625f, 0.78125f, 0.0625f};

} // namespace

// Positions are fractions of w and h without x and y added, so the children are placed relative to
// the page's own corner. The size is also kept in width and height, because the Add helpers need
// it when the derived constructors call them.
cHelpDialog::cHelpDialog(int dialogId, const std::string& dialogText, unsigned dialogFlags, int x,
                         int y, int w, int h, cGUIManager* owner, unsigned dialogTexture, int font)
    : cDialog(dialogId, dialogText, dialogFlags, x, y, w, h, dialogTexture, font, nullptr, owner),
      width(w), height(h) {
    // The texture names are copied into the children as plain numbers. A picture loaded into the
    // manager later does not reach a page that is already built.
    const cGameGUIManager* gui = GameGui(owner);
    const unsigned buttonImage = gui ? gui->buttonImages[2] : 0;
    const unsigned controlsImage = gui ? gui->controlsImage : 0;

    textFrame = new cLabel(0, "", WF_FRAMED, Scaled(w, 0.03529412), Scaled(h, 0.125),
                           Scaled(w, 0.92941177), Scaled(h, 0.76666665), owner, this, 0, -1);
    textFrame->backgroundRect = TEXT_FRAME;
    titlePicture =
        new cLabel(1007, "", 0, Scaled(w, 0.30392158), Scaled(h, 0.9166667), Scaled(w, 0.39215687),
                   Scaled(h, 0.06666667), owner, this, buttonImage, -1);
    titlePicture->backgroundRect = HELP_TITLE;

    cLabel* prevFrame =
        new cLabel(1008, "", WF_FRAMED, Scaled(w, 0.03529412), Scaled(h, 0.029166667),
                   Scaled(w, 0.42941177), Scaled(h, 0.083333336), owner, this, 0, -1);
    prevFrame->backgroundRect = BUTTON_FRAME;
    // The ids 1006 here and 1009 for the next button are the ones OnCommand compares with, so they
    // have to change together.
    prevPageButton = new cButton(1006, "", 0, Scaled(w, 0.14117648), Scaled(h, 0.033333335),
                                 Scaled(w, 0.21568628), Scaled(h, 0.0625), owner, this, 0, -1);
    prevPageButton->normalTexture = prevPageButton->hoverTexture = prevPageButton->pressedTexture =
        controlsImage;
    // The three rects have the same size and y and differ in x alone: the button states lie side
    // by side in one picture, which is why all three textures are the same.
    prevPageButton->SetStateRects({0.01171875f, 0.0859375f, 0.18359375f, 0.125f},
                                  {0.203125f, 0.0859375f, 0.18359375f, 0.125f},
                                  {0.390625f, 0.0859375f, 0.18359375f, 0.125f});

    cLabel* nextFrame =
        new cLabel(1010, "", WF_FRAMED, Scaled(w, 0.5352941), Scaled(h, 0.029166667),
                   Scaled(w, 0.42941177), Scaled(h, 0.083333336), owner, this, 0, -1);
    nextFrame->backgroundRect = BUTTON_FRAME;
    nextPageButton = new cButton(1009, "", 0, Scaled(w, 0.64117646), Scaled(h, 0.033333335),
                                 Scaled(w, 0.21568628), Scaled(h, 0.0625), owner, this, 0, -1);
    nextPageButton->normalTexture = nextPageButton->hoverTexture = nextPageButton->pressedTexture =
        controlsImage;
    nextPageButton->SetStateRects({0.015625f, 0.203125f, 0.18359375f, 0.125f},
                                  {0.203125f, 0.203125f, 0.18359375f, 0.125f},
                                  {0.390625f, 0.203125f, 0.18359375f, 0.125f});

    // No neighbour is linked at this point, so both buttons start disabled. Code that sets
    // prevPage or nextPage has to enable the matching button too.
    prevPageButton->Enable(false);
    nextPageButton->Enable(false);
}

// The id is handed back unchanged. An id other than 1006 or 1009, or a button without a linked
// page, leaves the page closed and opens nothing.
int cHelpDialog::OnCommand(int& controlId) {
    // The page is closed before the neighbour opens, so the two are not both marked open; OnHide
    // already sees the flags cleared.
    visible = open = false;
    OnHide();
    cHelpDialog* page = nullptr;
    if (controlId == 1006)
        page = prevPage;
    else if (controlId == 1009)
        page = nextPage;
    // The main menu is told of its new sub-dialog before the page opens. Without a game manager or
    // a main menu that step is skipped, and the page still opens.
    if (page) {
        if (cGameGUIManager* gui = GameGui(manager)) {
            if (gui->mainDlg)
                gui->mainDlg->openSubDialog = page;
        }
        page->Open();
    }
    return controlId;
}

// Has to run before Text, AddTitleText or AddIcon, which look keys up in m_Texts at once. The
// section is copied, since the parsed file goes away at the end of this method. A second call
// replaces the earlier section instead of adding to it.
void cHelpDialog::LoadTexts(const std::string& section) {
    cIniFile file;
    file.Load("help_text.dat", INI_MODE_READ);
    const IniSections& sections = file.GetSections();
    const auto found = sections.find(section);
    m_Texts = found != sections.end() ? found->second : IniSection();
}

// Looks the key up without inserting it, so asking for an unknown key leaves m_Texts as it was.
std::string cHelpDialog::Text(const std::string& key) {
    const auto found = m_Texts.find(key);
    return found != m_Texts.end() ? found->second : std::string();
}

// Works from the manager stored by the base class, so derived constructors can call it once the
// base constructor is done.
unsigned cHelpDialog::HelpImage() const {
    const cGameGUIManager* gui = GameGui(manager);
    return gui ? gui->helpImage : 0;
}

// Works on whatever section is loaded at the time; called before LoadTexts it would make an empty
// title.
cLabel* cHelpDialog::AddTitleText(int labelId) {
    cLabel* title =
        new cLabel(labelId, Text("text0"), WF_OWN_CHAR_SIZE | WF_CENTRE_TEXT,
                   Scaled(width, 0.07058824), Scaled(height, 0.7916667), Scaled(width, 0.92941177),
                   Scaled(height, 0.083333336), manager, this, 0, -1);
    // Base and current size are set together, so the label starts out with the two in agreement.
    title->baseCharWidth = title->charWidth = 24.0f;
    title->baseCharHeight = title->charHeight = 26.0f;
    return title;
}

// The list spans the full width and height of the page whatever its content; the callers vary only
// the start y and the item size, as fractions of the page.
cListBoxEx* cHelpDialog::AddIconList(int y, int itemWidth, int itemHeight) {
    cListBoxEx* list = new cListBoxEx(0, "", WF_OWN_CHAR_SIZE, Scaled(width, 0.07450981), y, width,
                                      height, manager, this, 0, 1, itemWidth, itemHeight);
    list->baseCharWidth = list->charWidth = 19.2f;
    list->baseCharHeight = list->charHeight = 21.6f;
    return list;
}

// Items appear in the list in the order of the calls. A key without a text still adds its item,
// with the icon and an empty text.
void cHelpDialog::AddIcon(cListBoxEx* list, const std::string& key, unsigned atlas,
                          const TexRect& icon) {
    ListItemEx item;
    item.iconTexture = atlas;
    item.iconRect = icon;
    item.text = Text(key);
    list->items.push_back(item);
}

// The flag picks the atlas alone, index 3 for the classic one and 2 otherwise, while the rect
// depends on the prize kind alone. The caller therefore has to pass the flag that fits the kind:
// PK_LIFE goes with true, PK_GUN with false.
void cHelpDialog::AddPrizeIcon(cListBoxEx* list, const std::string& key, int prizeKind,
                               bool classicAtlas) {
    const cGameGUIManager* gui = GameGui(manager);
    const unsigned atlas = gui ? gui->bonusImages[classicAtlas ? 3 : 2] : 0;
    AddIcon(list, key, atlas, PrizeIconRect(prizeKind));
}

// Here x, y, w and h are final pixels, already scaled by the caller, whereas area is in fractions
// of the picture.
cLabel* cHelpDialog::AddPicture(unsigned picture, const TexRect& area, int x, int y, int w, int h) {
    cLabel* label = new cLabel(0, "", 0, x, y, w, h, manager, this, picture, -1);
    label->backgroundRect = area;
    return label;
}

// Makes its two text lines itself instead of calling AddTitleText, because both wrap and use
// narrower characters, 20 wide against 24.
cHelpDlg0::cHelpDlg0(int dialogId, const std::string& dialogText, unsigned dialogFlags, int x,
                     int y, int w, int h, cGUIManager* owner, unsigned dialogTexture, int font)
    : cHelpDialog(dialogId, dialogText, dialogFlags, x, y, w, h, owner, dialogTexture, font) {
    LoadTexts("help0");
    AddPicture(HelpImage(), {0.677734375f, 0.72265625f, 0.30859375f, 0.2265625f},
               Scaled(w, 0.3764706), Scaled(h, 0.65625), Scaled(w, 0.25490198), Scaled(h, 0.0875));
    const unsigned wrapFlags = WF_WORD_WRAP | WF_OWN_CHAR_SIZE | WF_CENTRE_TEXT;
    // make_pair turns both string literals into plain pointers, so the two elements have one type,
    // which the braced list needs. The number is the line's y as a fraction of the page height.
    for (const auto& line :
         {std::make_pair("text0", 0.78125), std::make_pair("text1", 0.56666666)}) {
        cLabel* label = new cLabel(0, Text(line.first), wrapFlags, Scaled(w, 0.050980393),
                                   Scaled(h, line.second), Scaled(w, 0.92941177),
                                   Scaled(h, 0.083333336), owner, this, 0, -1);
        label->baseCharWidth = label->charWidth = 20.0f;
        label->baseCharHeight = label->charHeight = 26.0f;
    }
    cListBoxEx* icons =
        AddIconList(Scaled(h, 0.16041666), Scaled(w, 0.09607843), Scaled(h, 0.10208333));
    const unsigned help = HelpImage();
    AddIcon(icons, "brick_normal", help, {0.0f, 0.015625f, 0.125f, 0.25f});
    AddIcon(icons, "brick_dual", help, {0.125f, 0.265625f, 0.125f, 0.25f});
    AddIcon(icons, "brick_triple", help, {0.125f, 0.015625f, 0.125f, 0.25f});
    // Keys are looked up exactly as spelled here. Correcting the spelling on one side only, here
    // or in the text file, would leave the item without its text.
    AddIcon(icons, "brick_untoucheble", help, {0.0f, 0.265625f, 0.125f, 0.25f});
}

cHelpDlg1::cHelpDlg1(int dialogId, const std::string& dialogText, unsigned dialogFlags, int x,
                     int y, int w, int h, cGUIManager* owner, unsigned dialogTexture, int font)
    : cHelpDialog(dialogId, dialogText, dialogFlags, x, y, w, h, owner, dialogTexture, font) {
    LoadTexts("help1");
    AddTitleText(12345);
    cListBoxEx* icons =
        AddIconList(Scaled(h, 0.15625), Scaled(w, 0.09607843), Scaled(h, 0.10208333));
    const unsigned help = HelpImage();
    AddIcon(icons, "brick_explosive", help, {0.255859375f, 0.265625f, 0.13671875f, 0.265625f});
    AddIcon(icons, "brick_up_destroy", help, {0.25390625f, 0.015625f, 0.13671875f, 0.265625f});
    AddIcon(icons, "brick_prize", help, {0.396484375f, 0.265625f, 0.13671875f, 0.265625f});
    AddIcon(icons, "brick_key", help, {0.396484375f, 0.015625f, 0.13671875f, 0.265625f});
    AddIcon(icons, "brick_gravitator", help, {0.54296875f, 0.265625f, 0.125f, 0.25f});
    AddIcon(icons, "brick_teleport", help, {0.54296875f, 0.015625f, 0.125f, 0.25f});
}

// The section numbers follow the order of the sections, not the class names: this page reads
// help2, the next ones help3 to help5, and cHelpDlg2 reads help6.
cHelpDlg11::cHelpDlg11(int dialogId, const std::string& dialogText, unsigned dialogFlags, int x,
                       int y, int w, int h, cGUIManager* owner, unsigned dialogTexture, int font)
    : cHelpDialog(dialogId, dialogText, dialogFlags, x, y, w, h, owner, dialogTexture, font) {
    LoadTexts("help2");
    AddTitleText(12345);
    // Prize rows are lower than brick rows, 0.08125 of the height against 0.102, which makes room
    // for eight items: 8 * 0.08125 is 0.65 of the page.
    cListBoxEx* icons = AddIconList(Scaled(h, 0.15625), Scaled(w, 0.07647059), Scaled(h, 0.08125));
    AddPrizeIcon(icons, "text_slow", PK_SLOW, false);
    AddPrizeIcon(icons, "text_magnet", PK_MAGNET, false);
    AddPrizeIcon(icons, "text_treble", PK_TRIPLE, false);
    AddPrizeIcon(icons, "text_inc", PK_ZOOM, false);
    AddPrizeIcon(icons, "text_gun", PK_GUN, false);
    AddPrizeIcon(icons, "text_die", PK_HOMING, false);
    AddPrizeIcon(icons, "text_s300", PK_ROCKET, false);
    AddPrizeIcon(icons, "text_defence", PK_SHIELD, false);
}

cHelpDlg12::cHelpDlg12(int dialogId, const std::string& dialogText, unsigned dialogFlags, int x,
                       int y, int w, int h, cGUIManager* owner, unsigned dialogTexture, int font)
    : cHelpDialog(dialogId, dialogText, dialogFlags, x, y, w, h, owner, dialogTexture, font) {
    LoadTexts("help3");
    AddTitleText(0);
    cListBoxEx* icons = AddIconList(Scaled(h, 0.15625), Scaled(w, 0.07647059), Scaled(h, 0.08125));
    // The bigger ball is shown with the slow prize's icon.
    AddPrizeIcon(icons, "text_inc_ball", PK_SLOW, false);
    // The one icon on this page taken from the classic atlas; the flag differs from its neighbours
    // on purpose of the atlas, not of the text.
    AddPrizeIcon(icons, "text_life", PK_LIFE, true);
    AddPrizeIcon(icons, "text_fire_balls", PK_FLASH, false);
    AddPrizeIcon(icons, "text_good_guards", PK_MONMANY, false);
    AddPrizeIcon(icons, "text_bricks_prizes", PK_BRICK, false);
    AddPrizeIcon(icons, "text_explosion_ball", PK_EXBALL, false);
    AddPrizeIcon(icons, "text_reflector", PK_WALL, false);
    AddPrizeIcon(icons, "text_flamer", PK_FLAME, false);
}

// All eight icons come from the classic atlas, so each call passes true.
cHelpDlg13::cHelpDlg13(int dialogId, const std::string& dialogText, unsigned dialogFlags, int x,
                       int y, int w, int h, cGUIManager* owner, unsigned dialogTexture, int font)
    : cHelpDialog(dialogId, dialogText, dialogFlags, x, y, w, h, owner, dialogTexture, font) {
    LoadTexts("help4");
    AddTitleText(12345);
    cListBoxEx* icons = AddIconList(Scaled(h, 0.15625), Scaled(w, 0.07647059), Scaled(h, 0.08125));
    AddPrizeIcon(icons, "text_speed_up", PK_FAST, true);
    AddPrizeIcon(icons, "text_crazy_guards", PK_ATTACK, true);
    AddPrizeIcon(icons, "text_dec_ball", PK_SMALL, true);
    AddPrizeIcon(icons, "text_repair", PK_REPAIR, true);
    AddPrizeIcon(icons, "text_bombing", PK_BOMB, true);
    AddPrizeIcon(icons, "text_random_ball", PK_CRAZY, true);
    AddPrizeIcon(icons, "text_invisible_bricks", PK_INVISIB, true);
    AddPrizeIcon(icons, "text_blink_ball", PK_WINK, true);
}

cHelpDlg14::cHelpDlg14(int dialogId, const std::string& dialogText, unsigned dialogFlags, int x,
                       int y, int w, int h, cGUIManager* owner, unsigned dialogTexture, int font)
    : cHelpDialog(dialogId, dialogText, dialogFlags, x, y, w, h, owner, dialogTexture, font) {
    LoadTexts("help5");
    AddTitleText(12345);
    // This page has four items instead of eight, so its list starts further along: 0.479 + 4 *
    // 0.08125 is 0.804, close to the 0.806 that eight rows from 0.156 reach.
    cListBoxEx* icons =
        AddIconList(Scaled(h, 0.47916666), Scaled(w, 0.07647059), Scaled(h, 0.08125));
    AddPrizeIcon(icons, "text_attraction", PK_FOLLOW, false);
    AddPrizeIcon(icons, "text_cannon", PK_MORTAR, false);
    AddPrizeIcon(icons, "text_drunk_bat", PK_UNSTAB, true);
    AddPrizeIcon(icons, "text_drunk_ball", PK_ZIGZAG, false);
}

// Shows three pictures with a text beside each instead of an icon list. Pictures share one x and
// one size and differ in y.
cHelpDlg2::cHelpDlg2(int dialogId, const std::string& dialogText, unsigned dialogFlags, int x,
                     int y, int w, int h, cGUIManager* owner, unsigned dialogTexture, int font)
    : cHelpDialog(dialogId, dialogText, dialogFlags, x, y, w, h, owner, dialogTexture, font) {
    LoadTexts("help6");
    const unsigned help = HelpImage();
    const int pictureX = Scaled(w, 0.09411765), pictureW = Scaled(w, 0.15686275);
    const int pictureH = Scaled(h, 0.16666667);
    AddPicture(help, {0.431640625f, 0.51171875f, 0.240234375f, 0.48828125f}, pictureX,
               Scaled(h, 0.20833333), pictureW, pictureH);
    AddPicture(help, {0.216796875f, 0.5625f, 0.205078125f, 0.4375f}, pictureX, Scaled(h, 0.4125),
               pictureW, pictureH);
    AddPicture(help, {0.0f, 0.54296875f, 0.20703125f, 0.45703125f}, pictureX, Scaled(h, 0.6166667),
               pictureW, pictureH);
    AddTitleText(12345);
    // The texts run in the opposite order to the pictures above: text1 at 0.615 belongs to the
    // picture added last, at 0.617, and text3 at 0.219 to the first, at 0.208. Moving a picture
    // means moving its text as well.
    const std::pair<const char*, double> lines[] = {
        {"text1", 0.6145833}, {"text2", 0.41666666}, {"text3", 0.21875}};
    for (const auto& line : lines) {
        cLabel* label =
            new cLabel(0, Text(line.first), WF_WORD_WRAP | WF_OWN_CHAR_SIZE, Scaled(w, 0.26666668),
                       Scaled(h, line.second), Scaled(w, 0.6784314), Scaled(h, 0.083333336), owner,
                       this, help, 1);
        label->baseCharWidth = label->charWidth = 19.2f;
        label->baseCharHeight = label->charHeight = 21.6f;
    }
}

// Loads no section of the texts, since the page consists of pictures; a Text call here would give
// an empty string.
cCreditsDlg::cCreditsDlg(int dialogId, const std::string& dialogText, unsigned dialogFlags, int x,
                         int y, int w, int h, cGUIManager* owner, unsigned dialogTexture, int font)
    : cHelpDialog(dialogId, dialogText, dialogFlags, x, y, w, h, owner, dialogTexture, font) {
    const cGameGUIManager* gui = GameGui(owner);
    // The base constructor has already made the help title, so its rectangle can be reused: the
    // credits title gets exactly the same place and size.
    AddPicture(gui ? gui->buttonImages[2] : 0, CREDITS_TITLE, titlePicture->virtualRect.x,
               titlePicture->virtualRect.y, titlePicture->virtualRect.w,
               titlePicture->virtualRect.h);
    AddPicture(gui ? gui->creditsImage : 0, {0.0f, 0.0f, 1.0f, 1.0f}, Scaled(w, 0.2509804),
               Scaled(h, 0.23333333), Scaled(w, 0.5019608), Scaled(h, 0.53333336));
}
