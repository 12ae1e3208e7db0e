/*
 * Lays out the settings controls as fractions of the dialog size and carries values between them
 * and g_Game, which holds the live settings. OnShow loads the widgets from the game and has to run
 * before Apply, because Apply takes the widgets' state as the truth and OnHide calls it without
 * asking what changed. Between those two, the scroll handlers pass volume changes on at once and
 * OnCommand deals with the tick boxes. The mouse bar has no live handler, so its value reaches the
 * game in Apply.
 */
#include "ui/screens/SettingsDlg.h"

#include "game/control/Game.h"
#include "sound/AudioLayer.h"
#include "ui/screens/GameGUIManager.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/ScrollBar.h"

namespace {

// The handlers tell the controls apart by these numbers. The three resolution boxes take 1010,
// 1011 and 1012 in a row, so that OnCommand can turn an id into a box index by subtraction; keep
// 1011 and 1012 free.
enum : int {
    ID_TITLE = 1013,
    ID_SOUND_CAPTION = 1001,
    ID_MUSIC_CAPTION = 1002,
    ID_SOUND_BAR = 1003,
    ID_MUSIC_BAR = 1004,
    ID_MOUSE_CAPTION = 1006,
    ID_MOUSE_BAR = 1007,
    ID_BAT_TURNING = 1008,
    ID_RESOLUTION_CAPTION = 1009,
    ID_RESOLUTION_640 = 1010,
};

struct ScreenMode {
    int width, height;
};
// The order must match resolutionBoxes and the names and rows in the constructor, because the same
// index is used for each of them. g_Game.resolution holds that index plus one, so 2 means 800 x
// 600.
constexpr ScreenMode kModes[3] = {{640, 480}, {800, 600}, {1024, 768}};

// Texture coordinates as fractions of an image. TITLE_RECT is cut from the GUI manager's button
// image, the other rectangles from the dialog's own texture.
constexpr TexRect TITLE_RECT = {0.109375f, 0.8125f, 0.78125f, 0.0625f};
constexpr TexRect FRAME_RECT = {0.0f, 0.62109375f, 0.83984375f, 0.20703125f};
constexpr TexRect TICKED_RECT = {0.927734375f, 0.8515625f, 0.07421875f, 0.1484375f};
constexpr TexRect UNTICKED_RECT = {0.84765625f, 0.8515625f, 0.07421875f, 0.1484375f};
constexpr TexRect TRACK_RECT = {0.0078125f, 0.5f, 0.609375f, 0.08203125f};
constexpr TexRect THUMB_RECT = {0.73046875f, 0.5078125f, 0.15625f, 0.064453125f};

// The cast drops the fraction instead of rounding, so a product just under a whole number loses a
// pixel: 480 * 0.083333336 gives 40, but 480 * 0.35416666 is about 169.999997 and gives 169.
int Times(int size, double factor) {
    return static_cast<int>(size * factor);
}

} // namespace

cSettingsDlg::cSettingsDlg(int dialogId, const std::string& dialogText, unsigned dialogFlags, int x,
                           int y, int w, int h, unsigned dialogTexture, int font,
                           cWindow* parentWindow, cGUIManager* owner)
    : cDialog(dialogId, dialogText, dialogFlags, x, y, w, h, dialogTexture, font, parentWindow,
              owner) {
    // If the manager is of another kind, or null, the cast yields null and the title falls back to
    // texture handle 0.
    const cGameGUIManager* gui = dynamic_cast<const cGameGUIManager*>(owner);
    const unsigned titleImage = gui ? gui->buttonImages[2] : 0;

    auto label = [&](int labelId, const char* labelText, unsigned labelFlags, int lx, int ly,
                     int lw, int lh, unsigned image, int labelFont) {
        return new cLabel(labelId, labelText, labelFlags, lx, ly, lw, lh, owner, this, image,
                          labelFont);
    };
    auto caption = [&](int labelId, const char* labelText, int lx, int ly, int lw, int labelFont) {
        cLabel* c = label(labelId, labelText, WF_OWN_CHAR_SIZE | WF_CENTRE_TEXT, lx, ly, lw,
                          Times(h, 0.083333336), texture, labelFont);
        c->baseCharWidth = 24.0f;
        c->baseCharHeight = 26.0f;
        return c;
    };
    auto bar = [&](int barId, int bx, int by, int bw, int barStep) {
        cScrollBar* b = new cScrollBar(barId, "", WF_OWN_CHAR_SIZE | WF_NO_PAGE_ZONES, bx, by, bw,
                                       Times(h, 0.041666668), owner, this, texture, -1);
        b->SetImages(TexRect(), TexRect(), TRACK_RECT, THUMB_RECT);
        // A count of 101 matches the levels 0 to 100 that Apply accepts for the volumes.
        b->count = 101;
        b->step = barStep;
        return b;
    };
    auto box = [&](int boxId, const char* boxText, unsigned boxFlags, int bx, int by, int bw) {
        cCheckBox* b = new cCheckBox(boxId, boxText, boxFlags, bx, by, bw, Times(h, 0.083333336),
                                     owner, this, texture, 1);
        // cCheckBox::Render reads the first rectangle for ticked and the second for unticked. It
        // does not read the third, which just repeats the ticked image.
        b->SetStateRects(TICKED_RECT, UNTICKED_RECT, TICKED_RECT);
        return b;
    };

    titleLabel = label(ID_TITLE, "", 0, Times(w, 0.30392158), Times(h, 0.9166667),
                       Times(w, 0.39215687), Times(h, 0.06666667), titleImage, -1);
    titleLabel->backgroundRect = TITLE_RECT;
    frame = label(0, "", WF_FRAMED, Times(w, 0.03529412), Times(h, 0.033333335),
                  Times(w, 0.92941177), Times(h, 0.85833335), texture, -1);
    frame->backgroundRect = FRAME_RECT;

    soundCaption = caption(ID_SOUND_CAPTION, "Sound", Times(w, 0.16666667), Times(h, 0.35416666),
                           Times(w, 0.16666667), 1);
    musicCaption = caption(ID_MUSIC_CAPTION, "Music", Times(w, 0.16666667), Times(h, 0.42708334),
                           Times(w, 0.16666667), 1);
    soundBar = bar(ID_SOUND_BAR, Times(w, 0.29411766), Times(h, 0.375), Times(w, 0.5392157), 10);
    musicBar =
        bar(ID_MUSIC_BAR, Times(w, 0.29411766), Times(h, 0.44791666), Times(w, 0.5392157), 10);

    // The width comes first because centring needs it: for w = 510 it is 170, and (510 - 170) / 2
    // leaves 170 on each side.
    const int mouseWidth = Times(w, 0.33333334);
    mouseCaption = caption(ID_MOUSE_CAPTION, "Mouse speed", (w - mouseWidth) / 2,
                           Times(h, 0.23958333), mouseWidth, 1);
    mouseBar =
        bar(ID_MOUSE_BAR, Times(w, 0.10784314), Times(h, 0.19791667), Times(w, 0.78431374), 1);

    const int turningWidth = Times(w, 0.39215687);
    batTurningBox = box(ID_BAT_TURNING, "Bat turning", WF_OWN_CHAR_SIZE, (w - turningWidth) / 2,
                        Times(h, 0.09375), turningWidth);

    resolutionCaption = caption(ID_RESOLUTION_CAPTION, "Resolution", Times(w, 0.33333334),
                                Times(h, 0.78125), Times(w, 0.33333334), -1);
    const char* names[3] = {"640 x 480", "800 x 600", "1024 x 768"};
    // For h = 480 these give y = 343, 307 and 271, an even step of 36 pixels between the rows.
    const double rows[3] = {0.71458334, 0.63958335, 0.56458336};
    for (int i = 0; i < 3; ++i)
        resolutionBoxes[i] = box(ID_RESOLUTION_640 + i, names[i], 0, Times(w, 0.33333334),
                                 Times(h, rows[i]), Times(w, 0.33333334));
}

// At most one resolution box ends up ticked, the one whose index plus one equals
// g_Game.resolution. ChooseResolution builds on that single tick.
void cSettingsDlg::OnShow() {
    soundBar->SetPosition(g_Game.sound.soundVolume);
    musicBar->SetPosition(g_Game.sound.musicVolume);
    mouseBar->SetPosition(g_Game.sensitivity[0]);
    batTurningBox->pressed = g_Game.batTurning;
    for (int i = 0; i < 3; ++i)
        resolutionBoxes[i]->pressed = g_Game.resolution == i + 1;
}

void cSettingsDlg::OnScrollBegin(int& controlId) {
    if (controlId == ID_SOUND_BAR)
        g_Game.PlayTestSound();
}

// Ends what OnScrollBegin started. Apply stops the test sound as well, which covers a page hidden
// in the middle of a drag.
void cSettingsDlg::OnScrollEnd(int& controlId) {
    if (controlId == ID_SOUND_BAR)
        g_Game.StopTestSound();
}

void cSettingsDlg::OnScrollChange(int& controlId, int& position) {
    if (controlId == ID_SOUND_BAR)
        g_Game.sound.SetSoundVolume(position);
    else if (controlId == ID_MUSIC_BAR)
        g_Game.sound.SetMusicVolume(position);
}

int cSettingsDlg::OnCommand(int& controlId) {
    // The game's flag is flipped, not copied from the box, so the two agree only if they started
    // equal, as OnShow arranges. Apply later writes the box's own state over it.
    if (controlId == ID_BAT_TURNING)
        g_Game.batTurning = !g_Game.batTurning;
    else if (controlId >= ID_RESOLUTION_640 && controlId < ID_RESOLUTION_640 + 3)
        ChooseResolution(controlId - ID_RESOLUTION_640);
    return controlId;
}

void cSettingsDlg::ChooseResolution(int index) {
    // The pressed flag is read as the state after the click: true means the box has just been
    // ticked, false that its tick has just been taken away.
    cCheckBox* clicked = resolutionBoxes[index];
    // The ticked box was clicked again: it stays the one ticked.
    if (!clicked->pressed) {
        clicked->pressed = true;
        return;
    }
    // The engine is asked before the other boxes are cleared, so a refusal needs only the clicked
    // box unticked. With 800 x 600 ticked and 1024 x 768 refused, box 1 keeps its tick and
    // g_Game.resolution stays 2.
    if (!g_Game.engine.ChangeResolution(kModes[index].width, kModes[index].height, 0)) {
        clicked->pressed = false;
        return;
    }
    for (int i = 0; i < 3; ++i)
        if (i != index)
            resolutionBoxes[i]->pressed = false;
    g_Game.resolution = index + 1;
}

void cSettingsDlg::Apply() {
    cSoundManager& sound = g_Game.sound;
    const int soundLevel = soundBar->position;
    // A level is stored and sent to the audio layer only when it lies in 0 to 100 and differs from
    // the stored one. A position of -1 or 101 leaves the old volume in place.
    if (soundLevel >= 0 && soundLevel <= 100 && soundLevel != sound.soundVolume) {
        sound.soundVolume = soundLevel;
        AudioSetConfig(AUDIO_CONFIG_SAMPLE_VOLUME, soundLevel);
    }
    const int musicLevel = musicBar->position;
    if (musicLevel >= 0 && musicLevel <= 100 && musicLevel != sound.musicVolume) {
        sound.musicVolume = musicLevel;
        AudioSetConfig(AUDIO_CONFIG_MUSIC_VOLUME, musicLevel);
    }
    g_Game.StopTestSound();
    g_Game.sensitivity[0] = mouseBar->position;
    g_Game.batTurning = batTurningBox->pressed;
    // The first ticked box wins and 3 is the fallback, so the result is always 1, 2 or 3. Only the
    // number is recorded here; the mode itself is switched in ChooseResolution.
    if (resolutionBoxes[0]->pressed)
        g_Game.resolution = 1;
    else if (resolutionBoxes[1]->pressed)
        g_Game.resolution = 2;
    else
        g_Game.resolution = 3;
}

void cSettingsDlg::OnHide() {
    Apply();
}
