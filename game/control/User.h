#pragma once

#include <map>
#include <string>

// A player record.  Two live in the game object, with ids 1 and 2 for the
// life of the program.
class cUser {
public:
    explicit cUser(int playerId) : id(playerId) {}

    std::string GetName() const;
    // Adds points; every score_add_life points bring an extra life.
    void AddScore(int points);
    // Ends an active prize of this player.
    void PrizeOff(int kind, bool flag);

    int id;
    std::string name;
    int score = 0;
    int pointsSinceLife = 0;
    int lives = 3;
    int monsterKillsLeft = 0;
    std::map<int, bool> prizes; // prize kind -> still active
};
