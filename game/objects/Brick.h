#pragma once

#include "game/objects/GameObject.h"

// A brick of the play field.
class cBrick : public cGameObject {};
