#pragma once

#include "game/control/LevelObjectRecord.h"

#include <string>

class cBrick;
class cGameObject;

// The field position in percent of a world point, the inverse of the level
// loader's mapping.
void WorldToRecord(float fieldWidth, float fieldHeight, float x, float y, float& px, float& py);

// The record of a live brick standing at the world point (its own body
// position, or where a robot is taking it).  A multi-hit brick that has
// taken hits is written as the kind with the hits it has left.
LevelObjectRecord BrickSaveRecord(const cBrick& brick, const float* position, float fieldWidth,
                                  float fieldHeight);
// The record of a gravitator or teleport.
LevelObjectRecord PortalSaveRecord(const cGameObject& object, float fieldWidth, float fieldHeight);
// One object line "%i,%i,%.2f,%.2f,%.2f,%i,%i,%i"; the angle field is the
// negated model angle the record holds.
std::string FormatSaveRecord(const LevelObjectRecord& record);
