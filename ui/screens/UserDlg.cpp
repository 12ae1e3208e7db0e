/*
 * Lays out the new-game dialog in fractions of its size and carries the choices between the
 * widgets and g_Game. OnShow fills the name and the ticks from the game and shows either the
 * level-set choice or the main grid, depending on whether the second grid is loaded. OnCommand
 * then reacts to clicks by control id, and Apply writes name and difficulty back and resets the
 * players. The level set is the exception: it goes into g_Game at the click, before Apply runs.
 */
#include "ui/screens/UserDlg.h"

#include "app/Constants.h"
#include "game/control/Game.h"
#include "render/BackgroundPictures.h"
#include "ui/screens/GameGUIManager.h"
#include "ui/screens/LevelListCtrl.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/Label.h"

namespace {

// The name field: a name holding the hiscore file's field separator would
// split its hiscore line in the wrong place, so the separator cannot be
// typed.
class cNameEdit : public cEdit {
public:
    using cEdit::cEdit;

    // The test runs on the text as it would stand after the key, so a separator of several
    // characters is stopped at its last one. Codes below 32 skip the test and go straight to
    // cEdit.
    void OnChar(int character) override {
        if (character >= 32 &&
            (text + static_cast<char>(character)).find(HISCORE_SEPARATOR) != std::string::npos)
            return;
        cEdit::OnChar(character);
    }
};

// Position and size as fractions of the dialog's width (x, w) and height (y, h), with y counted
// from the bottom as in rect.
struct Factors {
    double x, y, w, h;
};

// Each value is cut toward zero on its own. With w = 510, an x factor of 0.30392158 gives
// 155.000006 and so 155; with h = 480, a height factor of 0.104166664 gives 49.999999 and so 49.
rect Place(int w, int h, const Factors& f) {
    return {static_cast<int>(w * f.x), static_cast<int>(h * f.y), static_cast<int>(w * f.w),
            static_cast<int>(h * f.h)};
}

constexpr TexRect TITLE_RECT = {0.109375f, 0.9375f, 0.78125f, 0.0625f};
constexpr TexRect NAME_FRAME_RECT = {0.0f, 0.62109375f, 0.83984375f, 0.20703125f};
constexpr TexRect NAME_EDIT_RECT = {0.0f, 0.828125f, 0.3671875f, 0.171875f};
constexpr TexRect TICKED_RECT = {0.927734375f, 0.8515625f, 0.07421875f, 0.1484375f};
constexpr TexRect UNTICKED_RECT = {0.84765625f, 0.8515625f, 0.07421875f, 0.1484375f};
// One frame picture serves three labels: those behind the two set buttons and the one behind the
// back button.
constexpr TexRect SET_FRAME_RECT = {0.390625f, 0.8359375f, 0.44921875f, 0.1640625f};

} // namespace

cUserDlg::cUserDlg(int dialogId, const std::string& dialogText, unsigned dialogFlags, int x, int y,
                   int w, int h, unsigned dialogTexture, int font, cWindow* parentWindow,
                   cGUIManager* owner)
    : cDialog(dialogId, dialogText, dialogFlags, x, y, w, h, dialogTexture, font, parentWindow,
              owner) {
    // The cast gives null for a null owner or another kind of manager. The title and set images
    // then become 0, and the grids and back button fall back to the dialog's own texture.
    const cGameGUIManager* gui = dynamic_cast<const cGameGUIManager*>(owner);
    const unsigned titleImage = gui ? gui->buttonImages[2] : 0;
    const unsigned setImage = gui ? gui->controls1Image : 0;
    const unsigned frameImage = gui ? gui->controlsImage : texture;

    auto label = [&](int labelId, const char* labelText, unsigned labelFlags, const Factors& f,
                     unsigned image) {
        const rect r = Place(w, h, f);
        return new cLabel(labelId, labelText, labelFlags, r.x, r.y, r.w, r.h, owner, this, image,
                          -1);
    };

    titleLabel = label(1007, "", 0, {0.30392158, 0.9166667, 0.39215687, 0.06666667}, titleImage);
    titleLabel->backgroundRect = TITLE_RECT;

    nameFrame = label(1001, "", WF_FRAMED, {0.03529412, 0.5625, 0.92941177, 0.33333334}, texture);
    nameFrame->backgroundRect = NAME_FRAME_RECT;

    nameCaption = label(1008, "PLAYER", WF_OWN_CHAR_SIZE,
                        {0.20588236, 0.7604167, 0.39215687, 0.104166664}, texture);
    nameCaption->baseCharWidth = 24.0f;
    nameCaption->baseCharHeight = 26.0f;

    const rect nameRect = Place(w, h, {0.44117647, 0.7708333, 0.3529412, 0.09166667});
    nameEdit = new cNameEdit(1002, "Player1", WF_CENTRE_TEXT, nameRect.x, nameRect.y, nameRect.w,
                             nameRect.h, owner, this, texture, 1);
    nameEdit->backgroundRect = NAME_EDIT_RECT;
    // cEdit takes a maxLength of 0 as no limit, so NAME_LENGTH has to be above 0 to bound the
    // name.
    nameEdit->maxLength = static_cast<int>(NAME_LENGTH);

    const double boxX[3] = {0.09803922, 0.39583334, 0.6875};
    const char* boxText[3] = {"easy", "normal", "hard"};
    cCheckBox* boxes[3] = {};
    // The order easy, normal, hard is fixed: OnCommand finds the box as id - 1003, and OnShow and
    // Apply use the same order for difficulty 0, 1 and 2.
    for (int i = 0; i < 3; ++i) {
        const rect r = Place(w, h, {boxX[i], 0.6041667, 0.23529412, 0.083333336});
        boxes[i] = new cCheckBox(1003 + i, boxText[i], WF_CENTRE_TEXT, r.x, r.y, r.w, r.h, owner,
                                 this, texture, 1);
        boxes[i]->SetStateRects(TICKED_RECT, UNTICKED_RECT, TICKED_RECT);
    }
    easyBox = boxes[0];
    normalBox = boxes[1];
    hardBox = boxes[2];

    difficultyCaption = label(1006, "DIFFICULTY", WF_OWN_CHAR_SIZE | WF_CENTRE_TEXT,
                              {0.24509804, 0.6666667, 0.54901963, 0.104166664}, texture);
    difficultyCaption->baseCharWidth = 24.0f;
    difficultyCaption->baseCharHeight = 26.0f;

    const rect gridRect = Place(w, h, {0.078431375, 0.125, 0.84313726, 0.42708334});
    // Both grids fill the same rectangle, so only one should be visible at a time; OnCommand hides
    // one whenever it shows the other.
    mainGrid = new cLevelListCtrl(gridRect.x, gridRect.y, gridRect.w, gridRect.h, owner, this,
                                  frameImage, 4, 2);
    secondGrid = new cLevelListCtrl(gridRect.x, gridRect.y, gridRect.w, gridRect.h, owner, this,
                                    frameImage, 4, 2);
    secondGrid->mainSet = false;

    // All three looks come from one image and differ only in their rectangles.
    auto setButton = [&](int buttonId, const Factors& f, unsigned image, const TexRect& normal,
                         const TexRect& hovered, const TexRect& down) {
        const rect r = Place(w, h, f);
        cButton* button = new cButton(buttonId, "", 0, r.x, r.y, r.w, r.h, owner, this, image, -1);
        button->normalTexture = button->hoverTexture = button->pressedTexture = image;
        button->SetStateRects(normal, hovered, down);
        return button;
    };

    mainSetFrame = label(0, "", WF_FRAMED, {0.16666667, 0.29166666, 0.6764706, 0.1875}, texture);
    mainSetFrame->backgroundRect = SET_FRAME_RECT;
    // The set image is read in rows of height 0.125 from the top down: rows at v = 0.875, 0.75 and
    // 0.625 are this button's normal, hover and pressed looks, and the next three rows are the
    // second button's.
    mainSetButton = setButton(1009, {0.20588236, 0.35416666, 0.5980392, 0.0625}, setImage,
                              {0.0f, 0.875f, 1.0f, 0.125f}, {0.0f, 0.75f, 1.0f, 0.125f},
                              {0.0f, 0.625f, 1.0f, 0.125f});

    secondSetFrame = label(0, "", WF_FRAMED, {0.16666667, 0.083333336, 0.6764706, 0.1875}, texture);
    secondSetFrame->backgroundRect = SET_FRAME_RECT;
    secondSetButton = setButton(1010, {0.20588236, 0.14583333, 0.5980392, 0.0625}, setImage,
                                {0.0f, 0.5f, 1.0f, 0.125f}, {0.0f, 0.375f, 1.0f, 0.125f},
                                {0.0f, 0.25f, 1.0f, 0.125f});

    backFrame =
        label(0, "", WF_FRAMED, {0.28431374, 0.029166667, 0.42941177, 0.083333336}, texture);
    backFrame->backgroundRect = SET_FRAME_RECT;
    backButton = setButton(1011, {0.39215687, 0.033333335, 0.21568628, 0.0625}, frameImage,
                           {0.01171875f, 0.0859375f, 0.18359375f, 0.125f},
                           {0.203125f, 0.0859375f, 0.18359375f, 0.125f},
                           {0.390625f, 0.0859375f, 0.18359375f, 0.125f});
}

void cUserDlg::LoadLevelLists() {
    // When the pictures are rendered, the two sets run through the same few
    // backgrounds: each is decoded once for both.
    const cBackgroundPictureHold keepBackgrounds;
    // The hold lives until the method returns, so it spans both loads.
    mainGrid->LoadThumbnails("vantor.lvs", "data//levels");
    secondGrid->LoadThumbnails("vantor1.lvs", "data//levels1");
    g_Game.needShots = false;
}

// The two buttons have visible flags of their own, so they are switched along with the grid; a
// grid without them is fine.
void cUserDlg::ShowGrid(cLevelListCtrl* grid, bool show) {
    grid->visible = show;
    if (grid->prevButton)
        grid->prevButton->visible = show;
    if (grid->nextButton)
        grid->nextButton->visible = show;
}

// Swaps the two set buttons for the back button or the reverse. The grids are not touched, so
// callers pair this with ShowGrid.
void cUserDlg::ShowLevelSetChoice(bool show) {
    mainSetButton->visible = secondSetButton->visible = show;
    mainSetFrame->visible = secondSetFrame->visible = show;
    backButton->visible = backFrame->visible = !show;
    backButton->Enable(!show);
}

// Also run by the back button, which therefore puts the name and the ticks back to the game's
// values as well. With refreshOnShow off the widgets keep their state.
void cUserDlg::OnShow() {
    if (!refreshOnShow)
        return;
    // A difficulty outside 0 to 2 would leave all three boxes unticked, which Apply reads as 2.
    easyBox->pressed = g_Game.difficulty == 0;
    normalBox->pressed = g_Game.difficulty == 1;
    hardBox->pressed = g_Game.difficulty == 2;
    nameEdit->text = g_Game.players[0].GetName();
    // Typing goes to the name at once, without a click on the field first.
    keyChild = nameEdit;
    if (secondGrid->loaded) {
        ShowLevelSetChoice(true);
        ShowGrid(mainGrid, false);
        ShowGrid(secondGrid, false);
    } else {
        ShowLevelSetChoice(false);
        ShowGrid(mainGrid, true);
    }
}

int cUserDlg::OnCommand(int& controlId) {
    switch (controlId) {
    case 1003:
    case 1004:
    case 1005: {
        cCheckBox* boxes[3] = {easyBox, normalBox, hardBox};
        cCheckBox* clicked = boxes[controlId - 1003];
        // cDialog::OnMouseUp has already flipped the clicked box, so pressed is its new state. If
        // easy was ticked and hard is clicked, hard is now true and the others are cleared; if
        // easy is clicked again, it has just become false and is ticked again, so one choice
        // remains.
        if (clicked->pressed) {
            for (cCheckBox* box : boxes) {
                if (box != clicked)
                    box->pressed = false;
            }
        } else {
            clicked->pressed = true;
        }
        break;
    }
    case 1009:
        ShowGrid(mainGrid, true);
        ShowGrid(secondGrid, false);
        ShowLevelSetChoice(false);
        g_Game.mainLevelSet = true;
        break;
    case 1010:
        ShowGrid(secondGrid, true);
        ShowGrid(mainGrid, false);
        ShowLevelSetChoice(false);
        g_Game.mainLevelSet = false;
        break;
    case 1011:
        OnShow();
        break;
    default:
        break;
    }
    return controlId;
}

// Called by OnOK before the dialog is hidden. All players are reset, not just the first, so no
// score, lives or prizes carry over into the new game.
void cUserDlg::Apply() {
    g_Game.difficulty = easyBox->pressed ? 0 : normalBox->pressed ? 1 : 2;
    for (cUser& player : g_Game.players) {
        player.score = 0;
        player.pointsSinceLife = 0;
        player.lives = 3;
        player.AllPrizesOff();
    }
    // The name field filters only typed characters, while OnShow sets its text directly, so the
    // separator is stripped here too.
    g_Game.players[0].name = StripHiscoreSeparator(nameEdit->text);
    g_Game.players[1].name.clear();
    g_Game.playerCount = 1;
}

// The visible grid gets the press first, in the same coordinates this dialog received. The press
// then goes on to cDialog in any case, which serves the name field, the boxes and the buttons.
void cUserDlg::OnMouseDown(int x, int y) {
    if (mainGrid->visible)
        mainGrid->OnMouseDown(x, y);
    if (secondGrid->visible)
        secondGrid->OnMouseDown(x, y);
    cDialog::OnMouseDown(x, y);
}
