#pragma once

// One object of a level block or save file, text form "%i,%i,%.2f,%.2f,%.2f,%i,%i,%i".
struct LevelObjectRecord {
    int shape = 0;   // body shape of a brick; 2 for gravitators and teleports
    int kind = 0;    // 50 teleport, 51 gravitator, otherwise a brick kind
    float x = 0.0f;  // percent of the field width, 0 = left edge
    float y = 0.0f;  // percent of the field height
    float angle = 0; // negated Z angle of the model
    int prize = 0;   // prize kind carried by a brick
    int lock = -1;   // 1 locked, 2 second brick state, anything else none
    int texture = -1;
};
