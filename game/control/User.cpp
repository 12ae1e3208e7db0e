/*
 * Keeps a player's score, lives, kill countdown and active prizes, and pushes changed counts to
 * the HUD panel when one exists. Points and robot kills are separate paths that both end in
 * AddLife. Losing a life also ends the player's prizes through PrizeOff, which leaves the rest of
 * the work to the player's bat. The name and prize-kind helpers hold no state.
 */
#include "game/control/User.h"

#include "app/Log.h"
#include "game/control/Game.h"
#include "game/control/GameConstants.h"
#include "game/control/GuiCalls.h"
#include "game/objects/Brick.h"
#include "game/objects/Prize.h"
#include "game/objects/Racket.h"
#include "ui/screens/Panel.h"

namespace {

cPanel* Panel() {
    return g_Game.gui.panel;
}

} // namespace

std::string ReadName(const std::string& name, const char* source) {
    if (name.size() <= NAME_LENGTH)
        return name;
    g_Log.Print("GAME: a name of %zu characters in %s: cut to %zu\n", name.size(), source,
                NAME_LENGTH);
    return name.substr(0, NAME_LENGTH);
}

// Sets the total only: pointsSinceLife stays as it was, so no extra life comes from here.
void cUser::SetScore(int value) {
    score = value;
    if (Panel())
        Panel()->SetScore(this, score);
}

void cUser::AddScore(int points) {
    score += points;
    pointsSinceLife += points;
    if (pointsSinceLife >= score_add_life) {
        // Subtracting instead of zeroing keeps the surplus: 30 points past the threshold already
        // count towards the next life.
        pointsSinceLife -= score_add_life;
        AddLife();
    }
    if (Panel())
        Panel()->SetScore(this, score);
}

void cUser::AddLife() {
    lives += 1;
    g_Game.sound.PlaySound("sound040", false);
    if (Panel())
        Panel()->SetLives(this, lives);
}

void cUser::LoseLife() {
    lives -= 1;
    g_Game.sound.PlaySound("sound042", false);
    AllPrizesOff();
    if (Panel())
        Panel()->SetLives(this, lives);
}

void cUser::CountMonsterKill() {
    // Zero means the countdown is not running, so kills count only after SetMonsterKills has set a
    // positive number.
    if (monsterKillsLeft > 0) {
        monsterKillsLeft -= 1;
        if (monsterKillsLeft == 0) {
            AddLife();
            g_Game.ShowPrizeText(id, "YOU GOT LIFE!", false);
            monsterKillsLeft = monstekill;
        }
    }
    if (Panel())
        Panel()->SetLifeCountdown(this, monsterKillsLeft);
}

void cUser::SetMonsterKills(int n) {
    monsterKillsLeft = n < 0 ? monstekill : n;
    if (Panel())
        Panel()->SetLifeCountdown(this, monsterKillsLeft);
}

void cUser::PrizeOff(int kind, bool flag) {
    auto entry = prizes.find(kind);
    if (entry == prizes.end() || !entry->second)
        return;
    // The flag drops before the bat is looked up, so the prize is marked ended even for a player
    // without a bat.
    entry->second = false;
    cRacket* bat = GetBatOfPlayer(id);
    if (bat == nullptr)
        return;
    bat->ClearAmmo(kind);
    bat->EndPrize(kind, flag);
}

void cUser::AllPrizesOff() {
    // PrizeOff only flips values, so walking the map while ending is safe.
    for (auto& entry : prizes) {
        if (entry.second)
            PrizeOff(entry.first, true);
    }
}

bool IsTimedPrize(int kind) {
    switch (kind) {
    case PK_MAGNET:
    case PK_ZOOM:
    case PK_GUN:
    case PK_ROCKET:
    case PK_SHIELD:
    case PK_MONMANY:
    case PK_EXBALL:
    case PK_WALL:
    case PK_FLAME:
    case PK_FOLLOW:
    case PK_MORTAR:
    case PK_ATTACK:
    case PK_BOMB:
    case PK_CRAZY:
    case PK_INVISIB:
    case PK_WINK:
    case PK_UNSTAB:
    case PK_ZIGZAG:
        return true;
    default:
        return false;
    }
}
