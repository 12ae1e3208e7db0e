#pragma once

// The bat's prize effects and weapons that are not built yet.  Each stands
// for the member of cRacket (or cFlamer) of the same name.
class cRacket;

int BatApplyPrizeWithSound(cRacket* bat, int kind); // the kind applied, or negative
void BatShowAmmo(cRacket* bat, int kind);
void BatClearAmmo(cRacket* bat, int kind);
void BatEndPrize(cRacket* bat, int kind, bool flag);
void BatFirePrimary(cRacket* bat);
void BatFireMountedMissile(cRacket* bat);
void BatFireCannon(cRacket* bat);
void BatStopFire(cRacket* bat);
// From now on the invisible bricks blink (cRacket::ToggleBricksVisible every
// time_invisible_delta_blinking s for time_invisible_blinking - 0.2 s, the
// blink toggle starting at 1) and then stay visible
// (cRacket::SetBricksInvisible(false) at now + time_invisible_blinking).
void BatBlinkBricksVisible(cRacket* bat, float now);
void BatStartFlamer(cRacket* bat);
void BatStopFlamer(cRacket* bat);

// Debris morph `kind` at the position and angles with the material (effects).
void SpawnDebris(int kind, const float* position, const float* angles, int material);

#include <string>
// Appends a line to the developer console's output list.
void ConsoleAddLine(const std::string& text);

class cEffect;
class cGameObject;
class cUser;
// A rocket of the bat's player (kind 11) with the body flags, flying from the
// position with the velocity, the trail as its attached effect; null when it
// cannot be made.
cGameObject* CreateRocketSS(cUser* player, const float* position, const float* velocity,
                            unsigned flags, cEffect* trail);

// The GUI's input side (cGUIManager, cDialog) as the game's handlers use it;
// coordinates are the GUI's (origin bottom left).
void GuiKeyDown(unsigned key);
void GuiChar(unsigned character);
// The main dialog and the active dialog see the pointer move.
void GuiMouseMove(int x, int y);
void GuiMouseDrag(int x, int y);
void GuiMouseDown(int x, int y);
void GuiMouseUp(int x, int y);
void GuiRightMouseDown(int x, int y);
void GuiSetCursor(int x, int y);
// Characters reach the dialogs once the GUI is set up.
bool GuiInputOn();
// Width in screen pixels of the text in font 0.
int GuiTextWidth(const std::string& text);
