#pragma once

#include "ui/widgets/Dialog.h"

class cLabel;
class cProgress;
class cUser;

// Where a prize kind's icon lies in a 2 x 8 prize atlas; kinds without an
// icon get the cell at u = v = 0.
TexRect PrizeIconRect(int kind);

// The in-game head-up display: score, lives, extra-life countdown, level,
// boss bar and prize icons of the players.  It takes no input of its own; the
// game, the bats and the boss write into it through the setters.
class cPanel : public cDialog {
public:
    static constexpr int SLOT_COUNT = 15;
    // Seconds of play the level title stays after the level-start wait.
    static constexpr float TITLE_SECONDS = 3.0f;

    cPanel(int id, const std::string& text, unsigned flags, int x, int y, int w, int h,
           unsigned texture, int fontIndex, cWindow* parent, cGUIManager* manager);

    // Shows the players' names.
    void OnShow() override;
    // The level title shows while the level starts and for a moment of play
    // (again after each return to play), then leaves the robots' hatch under
    // it free.
    void Render() override;

    void ShowPlayerWidgets(bool hideSlots);
    void SetScore(cUser* player, int& score);
    void SetLives(cUser* player, int& lives);
    void SetLifeCountdown(cUser* player, int& count);
    void SetLevel(int& levelIndex);
    void SetBossLife(float life, float initialLife);
    void SetBossBarVisible(bool visible);

    // The slot now showing the prize, or -1 when all slots are taken.
    int AddPrizeIcon(int player, int kind);
    void RemovePrizeIcon(int player, int slot);
    // The shown icon of the prize kind, or null.
    cLabel* FindPrizeIcon(int kind, int player);
    void ResetPrizeIcons(bool empty);

    // The widgets of one player.
    struct PlayerWidgets {
        cLabel* frame = nullptr;
        cLabel* name = nullptr;
        cLabel* score = nullptr;
        cLabel* livesIcon = nullptr;
        cLabel* lives = nullptr;
        cLabel* slotFrames[SLOT_COUNT] = {};
        cLabel* slotIcons[SLOT_COUNT] = {};
        cLabel* counterFrame = nullptr;
        cLabel* counterIcon = nullptr;
        cLabel* counter = nullptr;
    };

    cLabel* levelLabel = nullptr;
    cProgress* bossBar = nullptr;
    cLabel* bossLabel = nullptr;
    PlayerWidgets players[2];

private:
    // Player number 1 is the first player; any other number the second.
    PlayerWidgets& Of(int player) { return players[player == 1 ? 0 : 1]; }
    PlayerWidgets& Of(const cUser* player);
    // The atlas a prize kind's icon is drawn from.
    unsigned PrizeAtlas(int kind) const;
    void BuildPlayer(int index);

    // Game time when play of the level began under its title; -1 = not yet.
    float titlePlayStart = -1.0f;
    unsigned controlsImage = 0;
    unsigned helpImage = 0;
    unsigned iconAtlas = 0;    // bonus_0.png: the layout shown before play
    unsigned prizeAtlas = 0;   // bonus_2.png
    unsigned classicAtlas = 0; // bonus_classic.png
};
