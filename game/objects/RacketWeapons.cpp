// The bat's weapons: machine gun, seekers, mounted missiles, drumfire, cannon
// and flame thrower.
#include "game/objects/Racket.h"

#include "game/objects/Flamer.h"
#include "game/objects/S300.h"

void cRacket::ForgetDeadObjects() {
    if (leftMissile != nullptr && leftMissile->dead) {
        leftMissile = nullptr;
    }
    if (rightMissile != nullptr && rightMissile->dead) {
        rightMissile = nullptr;
    }
    if (flameThrower != nullptr && flameThrower->dead) {
        flameThrower = nullptr;
    }
}
