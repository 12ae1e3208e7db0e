#include "ui/screens/GameGUIManager.h"

#include "app/Log.h"
#include "app/Timer.h"
#include "game/control/Game.h"
#include "game/control/GameConstants.h"
#include "render/ResourceManager.h"
#include "render/Texture.h"
#include "ui/console/Console.h"
#include "ui/screens/HelpDialog.h"
#include "ui/screens/HiscoreDlg.h"
#include "ui/screens/InfDialog.h"
#include "ui/screens/MainDlg.h"
#include "ui/screens/Panel.h"
#include "ui/screens/SettingsDlg.h"
#include "ui/screens/UserDlg.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Font.h"

#include <iterator>

namespace {

// Where the pages of the main menu appear.
constexpr int PAGE_X = 451;
constexpr int PAGE_Y = 142;
// A page covers x 451 to 972 and y 142 to 626, inside the 1024 by 768 of the main dialog. Help
// pages place their parts as fractions of this width and height, so a new size rescales them.
constexpr int PAGE_W = 521;
constexpr int PAGE_H = 484;

// The dialogs' pictures, in the order they are loaded.
const char* const kDialogImages[] = {
    "dlg_main.jpg",      "but_main_0.png", "but_main_1.png", "but_main_2.png", "dlg_controls.png",
    "dlg_controls1.png", "bonus_0.png",    "bonus_1.png",    "bonus_2.png",    "bonus_classic.png",
    "dlg_credits.png",   "dlg_pic.png",    "help.png",       "dlg_info0.png",
};

// Which of them the main menu shows (its picture, buttons and the cursor's
// sheet); the others wait for the first dialog that draws them.
const bool kShownByTheMenu[] = {
    true, true, true, true, true, false, false, false, false, false, false, true, false, false,
};
static_assert(std::size(kShownByTheMenu) == std::size(kDialogImages));

} // namespace

std::vector<std::string> cGameGUIManager::ImageNames() {
    return std::vector<std::string>(std::begin(kDialogImages), std::end(kDialogImages));
}

cGameGUIManager::~cGameGUIManager() {
    // The game's timed-call list is cleared at shut-down before the GUI goes,
    // and may already be gone when the game object is destroyed: only the
    // text is forgotten here.
    driftCall = TimedCallHandle();
    floatingText.clear();
}

bool cGameGUIManager::FindImage(const std::string& name, unsigned& texture, bool deferred) {
    // Dialog pictures are drawn with plain linear filtering, which never
    // reads mipmap levels: none are built for them.
    const int index = g_Game.resources.GetTexture(name, false, false, deferred);
    if (index < 0 || index >= static_cast<int>(cResourceManager::Textures.size()) ||
        !cResourceManager::Textures[index] || cResourceManager::Textures[index]->names.empty())
        return false;
    cTexture* record = cResourceManager::Textures[index];
    record->SetFilter(3, -1);
    texture = record->names[0];
    return true;
}

// Opaque means three colour components, RGB without alpha. A picture that cannot be found counts
// as not opaque.
bool cGameGUIManager::IsOpaqueImage(const std::string& name) {
    const int index = g_Game.resources.GetTexture(name);
    if (index < 0 || index >= static_cast<int>(cResourceManager::Textures.size()))
        return false;
    const cTexture* record = cResourceManager::Textures[index];
    return record && !record->names.empty() && record->components == 3;
}

// A second call does nothing, so the first caller decides the texture; if the console exists
// before Init, the main picture passed there is ignored. The console starts at y = virtualHeight
// and is a third as high: 256 for a height of 768.
void cGameGUIManager::CreateConsole(unsigned texture) {
    if (console)
        return;
    // Font 0, taken over by its list and line: without a font the console
    // would draw no text at all.
    console = new cConsole(DLG_CONSOLE, "", WF_SLIDE, 0, virtualHeight, virtualWidth,
                           virtualHeight / 3, texture, 0, nullptr, nullptr);
}

// Sets only the page's own side of a link; the neighbour needs its own call to lead back. A null
// neighbour leaves the pointer and the button as they were, which for a new page means disabled.
void cGameGUIManager::LinkHelpPages(cHelpDialog* page, cHelpDialog* previous, cHelpDialog* next) {
    if (!page)
        return;
    if (previous) {
        page->prevPage = previous;
        page->prevPageButton->Enable(true);
    }
    if (next) {
        page->nextPage = next;
        page->nextPageButton->Enable(true);
    }
}

bool cGameGUIManager::Init(const std::string& file, int& width, int& height) {
    unsigned* const targets[] = {
        &mainImage,      &buttonImages[0], &buttonImages[1], &buttonImages[2], &controlsImage,
        &controls1Image, &bonusImages[0],  &bonusImages[1],  &bonusImages[2],  &bonusImages[3],
        &creditsImage,   &picImage,        &helpImage,       &infoImage,
    };
    static_assert(std::size(targets) == std::size(kDialogImages));

    cGUIManager::Init(file, width, height);

    // A missing picture is logged and its dialogs are built all the same:
    // they work, only without that picture.
    bool allFound = true;
    for (size_t i = 0; i < std::size(kDialogImages); ++i) {
        if (!FindImage(kDialogImages[i], *targets[i], !kShownByTheMenu[i])) {
            g_Log.Print("GUI: image %s not found\n", kDialogImages[i]);
            allFound = false;
        }
    }
    cursorTexture = controlsImage;

    CreateConsole(mainImage);

    mainDlg = new cMainDlg(DLG_MAIN_MENU, 0, 0, 0, 1024, 768, this, nullptr, mainImage);
    mainDlg->SetTextureRects(TexRect(), {0.0f, 0.0f, 1.0f, 1.0f});
    mainDlg->opaquePicture = IsOpaqueImage("dlg_main.jpg");
    mainDialog = mainDlg;

    userDlg = new cUserDlg(DLG_NEW_GAME, "", 0, PAGE_X, PAGE_Y, PAGE_W, PAGE_H, controlsImage, 0,
                           nullptr, this);
    settingsDlg = new cSettingsDlg(DLG_SETTINGS, "", 0, PAGE_X, PAGE_Y, PAGE_W, PAGE_H,
                                   controlsImage, 1, nullptr, this);
    hiscoreDlg = new cHiscoreDlg(DLG_HISCORES, "", 0, PAGE_X, PAGE_Y, PAGE_W, PAGE_H, controlsImage,
                                 0, nullptr, this);
    helpDlg0 =
        new cHelpDlg0(DLG_HELP0, "", 0, PAGE_X, PAGE_Y, PAGE_W, PAGE_H, this, controlsImage, 0);
    helpDlg1 =
        new cHelpDlg1(DLG_HELP1, "", 0, PAGE_X, PAGE_Y, PAGE_W, PAGE_H, this, controlsImage, 0);
    helpDlg11 =
        new cHelpDlg11(DLG_HELP11, "", 0, PAGE_X, PAGE_Y, PAGE_W, PAGE_H, this, controlsImage, 0);
    helpDlg12 =
        new cHelpDlg12(DLG_HELP12, "", 0, PAGE_X, PAGE_Y, PAGE_W, PAGE_H, this, controlsImage, 0);
    helpDlg13 =
        new cHelpDlg13(DLG_HELP13, "", 0, PAGE_X, PAGE_Y, PAGE_W, PAGE_H, this, controlsImage, 0);
    helpDlg14 =
        new cHelpDlg14(DLG_HELP14, "", 0, PAGE_X, PAGE_Y, PAGE_W, PAGE_H, this, controlsImage, 0);
    helpDlg2 =
        new cHelpDlg2(DLG_HELP2, "", 0, PAGE_X, PAGE_Y, PAGE_W, PAGE_H, this, controlsImage, 0);
    creditsDlg =
        new cCreditsDlg(DLG_CREDITS, "", 0, PAGE_X, PAGE_Y, PAGE_W, PAGE_H, this, controlsImage, 0);

    LinkHelpPages(helpDlg0, nullptr, helpDlg1);
    LinkHelpPages(helpDlg1, helpDlg0, helpDlg11);
    LinkHelpPages(helpDlg11, helpDlg1, helpDlg12);
    LinkHelpPages(helpDlg12, helpDlg11, helpDlg13);
    LinkHelpPages(helpDlg13, helpDlg12, helpDlg14);
    LinkHelpPages(helpDlg14, helpDlg13, helpDlg2);
    LinkHelpPages(helpDlg2, helpDlg14, creditsDlg);
    LinkHelpPages(creditsDlg, helpDlg2, nullptr);

    panel = new cPanel(DLG_HUD, "", 0, 0, 0, 1024, 768, hudImage, 0, nullptr, this);

    AddDialog(console);
    console->SetManager(this);
    console->SetTextureRects(TexRect(), {0.44921875f, 0.1943359375f, 0.48828125f, 0.5517578125f});

    infoDlg = new cInfDialog(DLG_INFO, "", 0, PAGE_X, PAGE_Y, PAGE_W, PAGE_H, infoImage, 0, nullptr,
                             this);
    return allFound;
}

void cGameGUIManager::CloseInGameMenu() {
    // Only while the in-game menu itself is shown: a message box over the
    // paused game is in the same state and mode, and must not resume play.
    if (!mainDlg || g_Game.state != GS_MENU || mainDlg->mode != MM_IN_GAME || !mainDlg->visible ||
        g_Game.infoBoxShown)
        return;
    mainDlg->visible = mainDlg->open = false;
    mainDlg->OnHide();
    g_Game.HideMenuAndResume(true);
}

void cGameGUIManager::OnKeyDown(int key) {
    // The key that closes a message box over the menu is used up by it.
    const bool closingBox = g_Game.infoBoxShown;
    cGUIManager::OnKeyDown(key);
    if (key == 27 && !closingBox)
        CloseInGameMenu();
}

void cGameGUIManager::OnRightMouseDown(int, int) {
    CloseInGameMenu();
}

// One text is shown at a time. The old one is cleared first: done later, the clearing would remove
// the new drift call and wipe the new text. The horizontal step is 0, so the text drifts in y
// only.
void cGameGUIManager::ShowFloatingText(int x, int y, const std::string& text) {
    ClearFloatingText();
    const float now = g_Timer.GetTime();
    driftCall =
        g_Game.timedCalls.AddCycleCall2(now, delta_time_prize_text, time_prize_text, this,
                                        &cGameGUIManager::MoveFloatingText, 0, vel_prize_text);
    g_Game.timedCalls.AddCall0(now + time_prize_text, this, &cGameGUIManager::ClearFloatingText);
    floatingText = text;
    floatingX = x;
    floatingY = y;
}

void cGameGUIManager::MoveFloatingText(int dx, int dy) {
    floatingX += dx;
    floatingY += dy;
}

// Runs both from the timed call at the end of the text's life and before a new text. It may be
// called with nothing shown; resetting the handle keeps a second call from removing the same entry
// again.
void cGameGUIManager::ClearFloatingText() {
    if (driftCall) {
        g_Game.timedCalls.Remove(driftCall);
        driftCall = TimedCallHandle();
    }
    floatingX = floatingY = 0;
    floatingText.clear();
}

// An empty text means nothing to show. Outside play the text is only skipped, not cleared, so it
// can appear again when play goes on before its time is up.
void cGameGUIManager::RenderOverlay() {
    if (floatingText.empty() || g_Game.state != GS_PLAYING)
        return;
    if (cTextRender* font = PickFont(this, 0))
        font->Print(floatingText, floatingX, floatingY, true);
}
