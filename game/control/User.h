#pragma once

#include <cstddef>
#include <map>
#include <string>

// A player record.  Two live in the game object, with ids 1 and 2 for the
// life of the program.
class cUser {
public:
    explicit cUser(int playerId) : id(playerId) {}

    std::string GetName() const;
    void SetScore(int value);
    // Adds points; every score_add_life points bring an extra life (at most
    // one per call).
    void AddScore(int points);
    void AddLife();
    void LoseLife();
    // A robot died: every monstekill kills bring an extra life.
    void CountMonsterKill();
    // n < 0 restarts the countdown at monstekill.
    void SetMonsterKills(int n);
    // Ends an active prize of this player; an inactive one is left alone.
    void PrizeOff(int kind, bool flag);
    void AllPrizesOff();

    int id;
    std::string name;
    int score = 0;
    int pointsSinceLife = 0;
    int lives = 3;
    int monsterKillsLeft = 0;
    std::map<int, bool> prizes; // prize kind -> still active
};

// The longest name the new-game dialog's name field takes.
constexpr std::size_t NAME_LENGTH = 8;
// A name read from a file (source names it in the log): cut to NAME_LENGTH
// characters when it is longer, as the name field would have taken it.
std::string ReadName(const std::string& name, const char* source);

// The prizes that run for a time or until used up and have a HUD icon.
bool IsTimedPrize(int kind);
