/*
 * Lays out the in-game panel for one or two players and turns the values the game hands it into
 * label texts, a boss bar and prize icons. The constructor builds the widgets once, and later
 * calls only change them. A prize slot has no record besides its widgets: the icon's visible flag
 * says whether it is taken, and its texture and rectangle say which prize it shows. AddPrizeIcon
 * returns the slot index that RemovePrizeIcon takes, and it finds room only among hidden icons,
 * which ResetPrizeIcons(true) provides.
 */
#include "ui/screens/Panel.h"

#include "game/control/Game.h"
#include "game/objects/Prize.h"
#include "ui/screens/GameGUIManager.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/Progress.h"

#include <cmath>
#include <cstdio>

namespace {

// Positions are fractions of a 1024 by 768 layout and are cut, not rounded: Y(0.0260416660) is
// 19.9999995 and gives 19.
int X(double factor) {
    return static_cast<int>(factor * 1024.0);
}
int Y(double factor) {
    return static_cast<int>(factor * 768.0);
}

std::string Number(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%i", value);
    return text;
}

constexpr TexRect FRAME_RECT = {0.71484375f, 0.0078125f, 0.28125f, 0.50390625f};
constexpr TexRect LIVES_ICON_RECT = {0.9296875f, 0.6015625f, 0.046875f, 0.10546875f};
constexpr TexRect SLOT_FRAME_RECT = {0.59375f, 0.017578125f, 0.109375f, 0.19921875f};
constexpr TexRect COUNTER_ICON_RECT = {0.216796875f, 0.5625f, 0.205078125f, 0.4375f};

const unsigned CENTRED_TEXT = WF_CENTRE_TEXT | WF_OWN_CHAR_SIZE;

// The layout of the icons before play: icons 0..8 show kinds 0..8, the
// others kinds 11..16.
int ResetKind(int slot) {
    // Slot 8 is the last that maps to itself; slot 9 gives kind 11 and slot 14 gives kind 16.
    return slot <= 8 ? slot : slot + 2;
}

cLabel* MakeLabel(cPanel* panel, const char* text, unsigned flags, int x, int y, int w, int h,
                  unsigned texture, int fontIndex) {
    return new cLabel(0, text, flags, x, y, w, h, panel->manager, panel, texture, fontIndex);
}

void SetCharBase(cWindow* window, float w, float h) {
    window->baseCharWidth = w;
    window->baseCharHeight = h;
}

} // namespace

TexRect PrizeIconRect(int kind) {
    struct Cell {
        float u, v;
    };
    // Kinds 0..18, then 50..59; kind 9 has no icon.
    static const Cell low[19] = {{0.5f, 0.625f}, {0.0f, 0.75f},  {0.0f, 0.0f},   {0.0f, 0.125f},
                                 {0.0f, 0.625f}, {0.5f, 0.875f}, {0.0f, 0.25f},  {0.0f, 0.375f},
                                 {0.5f, 0.75f},  {0.0f, 0.0f},   {0.5f, 0.375f}, {0.0f, 0.5f},
                                 {0.0f, 0.875f}, {0.5f, 0.5f},   {0.5f, 0.125f}, {0.5f, 0.0f},
                                 {0.5f, 0.25f},  {0.0f, 0.0f},   {0.5f, 0.75f}};
    static const Cell high[10] = {{0.5f, 0.75f}, {0.0f, 0.375f}, {0.0f, 0.125f}, {0.0f, 0.0f},
                                  {0.0f, 0.25f}, {0.5f, 0.625f}, {0.5f, 0.875f}, {0.5f, 0.5f},
                                  {0.5f, 0.25f}, {0.5f, 0.375f}};
    // A kind outside both ranges keeps this first cell instead of reading past a table. Kind 52
    // gives high[52 - 50], the cell at 0.0, 0.125.
    Cell cell = {0.0f, 0.0f};
    if (kind >= PK_SLOW && kind <= PK_MORTAR)
        cell = low[kind];
    else if (kind >= PK_FAST && kind <= PK_ZIGZAG)
        cell = high[kind - PK_FAST];
    return {cell.u, cell.v, 0.5f, 0.125f};
}

cPanel::cPanel(int panelId, const std::string& panelText, unsigned panelFlags, int x, int y, int w,
               int h, unsigned panelTexture, int font, cWindow* parentWindow, cGUIManager* owner)
    : cDialog(panelId, panelText, panelFlags, x, y, w, h, panelTexture, font, parentWindow, owner) {
    // Labels are handed their texture when they are made, so these fields are set before
    // BuildPlayer runs. With another kind of manager the cast gives null and the fields keep their
    // initial values.
    if (const cGameGUIManager* gui = dynamic_cast<const cGameGUIManager*>(owner)) {
        controlsImage = gui->controlsImage;
        helpImage = gui->helpImage;
        iconAtlas = gui->bonusImages[0];
        prizeAtlas = gui->bonusImages[2];
        classicAtlas = gui->bonusImages[3];
    }

    levelLabel = MakeLabel(this, "", CENTRED_TEXT, X(0.451171875), Y(0.8893229365), X(0.09765625),
                           Y(0.02734375), 0, 0);
    SetCharBase(levelLabel, 40.0f, 52.0f);

    // Bar and caption share the centre x = 512: 287 + 450 / 2 and 412 + 200 / 2. Moving one means
    // moving the other.
    bossBar = new cProgress(0, "", CENTRED_TEXT, X(0.2802734375), Y(0.82421875), X(0.439453125),
                            Y(0.0390625), manager, this, controlsImage, 0);
    SetCharBase(bossBar, 20.0f, 26.0f);
    const float back[4] = {78.0f / 255.0f, 251.0f / 255.0f, 245.0f / 255.0f, 0.8f};
    const float bar[4] = {1.0f, 0.0f, 0.0f, 0.7f};
    for (int i = 0; i < 4; ++i) {
        bossBar->backColour[i] = back[i];
        bossBar->barColour[i] = bar[i];
    }

    bossLabel = MakeLabel(this, "BOSS", CENTRED_TEXT, X(0.40234375), Y(0.8221679926), X(0.1953125),
                          Y(0.0390625), 0, 1);
    SetCharBase(bossLabel, 34.0f, 44.2f);

    BuildPlayer(0);
    BuildPlayer(1);
}

void cPanel::BuildPlayer(int index) {
    PlayerWidgets& p = players[index];
    const bool first = index == 0;

    p.frame = MakeLabel(this, "", WF_DISABLED, X(first ? 0.0029296875 : 0.8603515625),
                        Y(0.8177083135), X(0.13671875), Y(0.1822916716), controlsImage, -1);
    p.frame->backgroundRect = FRAME_RECT;

    p.name = MakeLabel(this, first ? "Player 1" : "Player 2", CENTRED_TEXT,
                       X(first ? 0.02734375 : 0.875), Y(0.9283854365), X(0.09765625), Y(0.02734375),
                       0, 1);
    SetCharBase(p.name, 20.0f, 26.0f);

    p.score = MakeLabel(this, "", CENTRED_TEXT, X(first ? 0.02734375 : 0.875), Y(0.8893229365),
                        X(0.09765625), Y(0.02734375), 0, 1);
    SetCharBase(p.score, 20.0f, 26.0f);

    p.livesIcon = MakeLabel(this, "", 0, X(first ? 0.0556640625 : 0.9052734375), Y(0.849609375),
                            X(0.0166015625), Y(0.0260416660), controlsImage, -1);
    p.livesIcon->backgroundRect = LIVES_ICON_RECT;

    p.lives = MakeLabel(this, "", CENTRED_TEXT, X(first ? 0.0703125 : 0.919921875), Y(0.849609375),
                        X(0.03125), Y(0.02734375), controlsImage, -1);
    SetCharBase(p.lives, 20.0f, 26.0f);

    const int size = X(0.05859375);
    const int height = Y(0.078125);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        // Twelve slots in a column, the last three in a second column
        // starting three slots up from the foot of the first.
        int y = Y(0.7421875 - i * 0.0807291642);
        if (i >= 12)
            y += 3 * (size + 2) + 2;
        int x = 0;
        // The second column lies on the inner side for both players, 60 + 2 pixels away: x goes
        // from 10 to 72 on the left and from 954 to 892 on the right.
        if (first)
            x = i < 12 ? X(0.009765625) : X(0.009765625) + size + 2;
        else
            x = i < 12 ? X(0.931640625) : X(0.931640625) - size - 2;

        p.slotFrames[i] = MakeLabel(this, "", WF_DISABLED, x, y, size, height, controlsImage, -1);
        p.slotFrames[i]->backgroundRect = SLOT_FRAME_RECT;

        cLabel* icon = MakeLabel(this, "", WF_DISABLED | WF_OWN_CHAR_SIZE | WF_INSET_TEXT, x, y,
                                 size, height, iconAtlas, -1);
        SetCharBase(icon, 12.0f, 16.0f);
        icon->backgroundRect = PrizeIconRect(ResetKind(i));
        p.slotIcons[i] = icon;
    }

    // The frame starts 3 pixels before the icon for both players, 157 against 160 and 801 against
    // 804. It is 66 pixels wide to the icon's 60, which leaves an even border.
    const double counterX = first ? 0.1533203125 : 0.78515625 - 0.0029296875;
    p.counterFrame = MakeLabel(this, "", 0, X(counterX), Y(0.9010416865), X(0.064453125),
                               Y(0.0859375), controlsImage, -1);
    p.counterFrame->backgroundRect = SLOT_FRAME_RECT;

    p.counterIcon = MakeLabel(this, "", 0, X(first ? 0.15625 : 0.78515625), Y(0.9049479365), size,
                              height, helpImage, -1);
    p.counterIcon->backgroundRect = COUNTER_ICON_RECT;

    p.counter = MakeLabel(this, "", CENTRED_TEXT, X(first ? 0.166015625 : 0.794921875),
                          Y(0.91796875), X(0.0390625), Y(0.0520833321), 0, 1);
    SetCharBase(p.counter, 30.0f, 39.0f);
}

// Player ids count from 1 here. A null player and any id but 1 get the second set of widgets.
cPanel::PlayerWidgets& cPanel::Of(const cUser* player) {
    return players[player && player->id == 1 ? 0 : 1];
}

// PK_ZIGZAG takes its cell from the high table but its picture from prizeAtlas, so it is tested
// apart from the range.
unsigned cPanel::PrizeAtlas(int kind) const {
    return (kind >= PK_SLOW && kind <= PK_MORTAR) || kind == PK_ZIGZAG ? prizeAtlas : classicAtlas;
}

void cPanel::OnShow() {
    players[0].name->text = g_Game.players[0].GetName();
    // With one player the second name keeps its old text; ShowPlayerWidgets is what hides that
    // label.
    if (g_Game.playerCount == 2)
        players[1].name->text = g_Game.players[1].GetName();
}

// Applies the player count to the widgets, leaving player 1's name, score and lives alone. It
// writes the same visible flags that AddPrizeIcon reads, so a call with hideSlots false makes
// every slot of player 1 count as taken, and one with true frees them all.
void cPanel::ShowPlayerWidgets(bool hideSlots) {
    const bool two = g_Game.playerCount == 2;
    PlayerWidgets& second = players[1];
    cWindow* secondOnly[] = {second.name,        second.score,  second.frame,
                             second.livesIcon,   second.lives,  second.counterFrame,
                             second.counterIcon, second.counter};
    for (cWindow* w : secondOnly)
        w->visible = two;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        players[0].slotFrames[i]->visible = players[0].slotIcons[i]->visible = !hideSlots;
        second.slotFrames[i]->visible = second.slotIcons[i]->visible = !hideSlots && two;
    }
}

void cPanel::SetScore(cUser* player, int& score) {
    Of(player).score->text = Number(score);
}

void cPanel::SetLives(cUser* player, int& lives) {
    Of(player).lives->text = Number(lives);
}

void cPanel::SetLifeCountdown(cUser* player, int& count) {
    Of(player).counter->text = Number(count);
}

void cPanel::SetLevel(int& levelIndex) {
    char text[32];
    std::snprintf(text, sizeof text, "LEVEL %i", levelIndex + 1);
    levelLabel->text = text;
}

// The bar takes a share from 0 to 1: 150 of 200 gives 0.75. NaN fails both comparisons and so
// needs its own test, while a positive life over zero is infinite and is cut to 1.
void cPanel::SetBossLife(float life, float initialLife) {
    float value = life / initialLife;
    // A boss without a starting life (0 / 0) shows an empty bar.
    if (std::isnan(value) || value < 0.0f)
        value = 0.0f;
    else if (value > 1.0f)
        value = 1.0f;
    bossBar->value = value;
}

void cPanel::SetBossBarVisible(bool shown) {
    bossBar->visible = bossLabel->visible = shown;
}

// Takes the lowest hidden slot, so a gap left by RemovePrizeIcon is filled first and the other
// icons keep their indices. Returns -1 when every slot is taken, a value RemovePrizeIcon ignores.
int cPanel::AddPrizeIcon(int player, int kind) {
    PlayerWidgets& p = Of(player);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        cLabel* icon = p.slotIcons[i];
        if (icon->visible)
            continue;
        icon->texture = PrizeAtlas(kind);
        icon->backgroundRect = PrizeIconRect(kind);
        icon->visible = p.slotFrames[i]->visible = true;
        return i;
    }
    return -1;
}

void cPanel::RemovePrizeIcon(int player, int slot) {
    if (slot < 0 || slot >= SLOT_COUNT)
        return;
    PlayerWidgets& p = Of(player);
    p.slotIcons[slot]->visible = p.slotFrames[slot]->visible = false;
}

cLabel* cPanel::FindPrizeIcon(int kind, int player) {
    // Kinds of different atlases share cells, so the atlas must match too,
    // or one prize's icon would take another's ammunition count.
    const TexRect cell = PrizeIconRect(kind);
    const unsigned atlas = PrizeAtlas(kind);
    PlayerWidgets& p = Of(player);
    for (cLabel* icon : p.slotIcons) {
        // Exact comparison of floats works because both rectangles come from the constants in
        // PrizeIconRect. Kinds 0 and 55 both have the cell at 0.5, 0.625 and differ only in their
        // atlas.
        const TexRect& r = icon->backgroundRect;
        if (icon->visible && icon->texture == atlas && r.u == cell.u && r.v == cell.v &&
            r.w == cell.w && r.h == cell.h)
            return icon;
    }
    return nullptr;
}

// Handles both players at once. With empty true the icons are hidden and every slot is free; with
// false they show the starting layout and no slot is free. The slot frames are left as they are.
void cPanel::ResetPrizeIcons(bool empty) {
    for (PlayerWidgets& p : players) {
        for (int i = 0; i < SLOT_COUNT; ++i) {
            cLabel* icon = p.slotIcons[i];
            icon->texture = empty ? prizeAtlas : iconAtlas;
            icon->visible = !empty;
            icon->text.clear();
            if (!empty)
                icon->backgroundRect = PrizeIconRect(ResetKind(i));
        }
    }
}
