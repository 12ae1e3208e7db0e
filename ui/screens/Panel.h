#pragma once

#include "ui/widgets/Dialog.h"

class cUser;

// The in-game head-up display: score, lives, extra-life countdown, level,
// boss bar and prize icons of the players.
class cPanel : public cDialog {
public:
    using cDialog::cDialog;

    void ShowPlayerWidgets(bool hideSlots);
    void SetScore(cUser* player, int& score);
    void SetLives(cUser* player, int& lives);
    void SetLifeCountdown(cUser* player, int& count);
    void SetLevel(int& levelIndex);
    void SetBossLife(float life, float initialLife);
    void SetBossBarVisible(bool visible);
    void ResetPrizeIcons(bool empty);
};
