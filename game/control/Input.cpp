// Keyboard and mouse: to the bats through the key bindings while a level is
// played, to the GUI otherwise.
#include "app/Timer.h"
#include "game/control/Game.h"
#include "game/control/GameConstants.h"
#include "game/control/GameTick.h"
#include "game/control/GuiCalls.h"
#include "game/objects/Brick.h"
#include "game/objects/Flamer.h"
#include "game/objects/Prize.h"
#include "game/objects/Racket.h"
#include "game/physics/PhisicObject.h"
#include "platform/Cursor.h"
#include "platform/Messages.h"
#include "platform/Window.h"
#include "render/Effect.h"
#include "render/Model.h"
#include "ui/console/Console.h"

namespace {

constexpr unsigned KEY_ESCAPE = 27;
constexpr unsigned KEY_CONSOLE = VK_OEM_3; // the backquote key

// Pixels turn into bat movement through both factors and the player's sensitivity: 10 pixels at
// sensitivity 50 give 10 * 0.2 = 2, then 50 * 2 * 0.0075 = 0.75 field units.
constexpr float kMouseFactor = 0.2f;
constexpr float kBatMoveFactor = 0.0075f;
constexpr float kFieldMargin = 0.8f;
constexpr float kMaxBatAngle = 45.0f;

// A bat of a player while a level is played.
cRacket* PlayingBat(cGame& game, int player) {
    // Outside play there is no bat to steer, so the move and rotation calls built on this do
    // nothing then. Whoever stops the bats for a menu has to do it before state leaves GS_PLAYING.
    if (game.state != GS_PLAYING)
        return nullptr;
    cRacket* bat = GetBatOfPlayer(player);
    return bat != nullptr && bat->body != nullptr ? bat : nullptr;
}

int SensitivityOf(const cGame& game, int player) {
    return game.sensitivity[player == 2 ? 1 : 0];
}

void EndLevelStartWait(cGame& game) {
    // Ends the wait early, with the same two steps RunTick takes when the time is up. Without the
    // reset to -1.0 the next level's wait would be measured from this level's start.
    game.phase = GP_PLAY;
    g_Tick.levelStartWait = -1.0f;
}

void StopBats(cGame& game) {
    // The direction 0.0 ends a movement whichever way it goes. This is needed before a menu opens,
    // because OnKeyUp ignores keys released outside play and the bat would otherwise keep moving.
    for (int player = 1; player <= 2; ++player) {
        game.BatEndMove(player, 0.0f);
        game.BatEndRotation(player, 0.0f);
        game.BatFireRelease(player);
    }
}

bool PrizeActive(const cRacket* bat, int kind) {
    if (bat->player == nullptr)
        return false;
    // Looked up with find, since operator[] would insert an entry for each kind asked about.
    auto entry = bat->player->prizes.find(kind);
    return entry != bat->player->prizes.end() && entry->second;
}

// To be called after the body has been moved: the model and the held balls take their place from
// it.
void PlaceBatAttachments(cRacket* bat) {
    if (bat->model != nullptr)
        SetModelPosition(bat->model, bat->body->position);
    bat->PlaceHeldBalls();
}

// Puts the system pointer back on the middle of the client area.
void CentrePointer(cGame& game, int centreX, int centreY) {
    int screenX = centreX;
    int screenY = centreY;
    WindowClientToScreen(game.engine.window, &screenX, &screenY);
    SetSystemCursorPos(screenX, screenY);
}

} // namespace

// On failure binding is left untouched, so its fields may be read only after a true result.
bool cGame::FindBinding(unsigned key, KeyBinding& binding) const {
    auto entry = keyBindings.find(key);
    if (entry == keyBindings.end())
        return false;
    binding = entry->second;
    return true;
}

bool cGame::IsEndSequenceRunning(int player) const {
    // -1.0 marks a sequence that has not begun. Player 2 has the second slot; any other number
    // uses the first.
    return endStart[player == 2 ? 1 : 0] != -1.0f;
}

void cGame::OnKeyDown(unsigned key) {
    // The console key works in every state; while the console is open it
    // takes every key, so typing a command neither steers nor opens menus.
    if (key == KEY_CONSOLE) {
        ToggleConsole();
        return;
    }
    if (ConsoleOpen()) {
        g_Console->OnKeyDown(static_cast<int>(key));
        return;
    }
    // The level-end and boss guards only concern play: in the menus (after a
    // game over, say) the keys must reach the dialogs.
    if (state == GS_PLAYING) {
        if (phase == GP_GAME_OVER || phase == GP_LEVEL_WON)
            return;
        // bossInitLife is 0 on a level without a boss, where a life total of 0 must not block the
        // keys.
        if (bossInitLife != 0 && GetBossLifeTotal() <= 0)
            return;
        if (key == KEY_ESCAPE) {
            // Stopped first, while state is still GS_PLAYING; see PlayingBat.
            StopBats(*this);
            ShowInGameMenu();
            return;
        }
    }
    // The key that closes a message box is used up by it.
    const bool closingBox = infoBoxShown;
    // closingBox is taken before this call, because handling the key may close the box and resume
    // play. State is read again afterwards for the same reason; otherwise the closing key could
    // also steer or fire.
    GuiKeyDown(key);
    if (state != GS_PLAYING || closingBox)
        return;
    // Any key that gets this far ends the wait, bound or not, and a bound one also acts at once.
    if (phase == GP_LEVEL_START_WAIT)
        EndLevelStartWait(*this);
    KeyBinding binding;
    if (!FindBinding(key, binding) || IsEndSequenceRunning(binding.player))
        return;
    switch (binding.command) {
    case IC_MOVE_LEFT:
        BatBeginMove(binding.player, -1.0f);
        break;
    case IC_MOVE_RIGHT:
        BatBeginMove(binding.player, 1.0f);
        break;
    case IC_FIRE:
        BatFirePress(binding.player);
        break;
    case IC_ROTATE_LEFT:
        // Only the start of a turn depends on batTurning. OnKeyUp ends a turn regardless, so one
        // under way can still be stopped after the setting changes.
        if (batTurning)
            BatBeginRotation(binding.player, -1.0f);
        break;
    case IC_ROTATE_RIGHT:
        if (batTurning)
            BatBeginRotation(binding.player, 1.0f);
        break;
    default:
        break;
    }
}

void cGame::OnKeyUp(unsigned key) {
    if (state != GS_PLAYING || phase != GP_PLAY)
        return;
    KeyBinding binding;
    if (!FindBinding(key, binding) || IsEndSequenceRunning(binding.player))
        return;
    switch (binding.command) {
    case IC_MOVE_LEFT:
        BatEndMove(binding.player, -1.0f);
        break;
    case IC_MOVE_RIGHT:
        BatEndMove(binding.player, 1.0f);
        break;
    case IC_FIRE:
        BatFireRelease(binding.player);
        break;
    case IC_ROTATE_LEFT:
        BatEndRotation(binding.player, -1.0f);
        break;
    case IC_ROTATE_RIGHT:
        BatEndRotation(binding.player, 1.0f);
        break;
    default:
        break;
    }
}

void cGame::OnChar(unsigned character) {
    // The backquote belongs to the console key: it is typed nowhere, also
    // not into the dialog that gets the keys back when the console closes.
    if (!GuiInputOn() || character == '`')
        return;
    if (ConsoleOpen())
        g_Console->OnChar(static_cast<int>(character));
    else
        GuiChar(character);
}

void cGame::OnMouseMove(unsigned flags, int x, int y) {
    WindowRect client;
    WindowGetClientRect(engine.window, &client);
    const int centreX = (client.right - client.left) / 2;
    const int centreY = (client.bottom - client.top) / 2;
    if (infoBoxShown) {
        // The box draws no pointer and any click closes it: the pointer is
        // held in the window, so that the click reaches the game wherever
        // the hand has moved the mouse.
        if (x != centreX || y != centreY)
            CentrePointer(*this, centreX, centreY);
        return;
    }
    if (state == GS_PLAYING) {
        if (phase != GP_PLAY && phase != GP_LEVEL_START_WAIT)
            return;
        if (x == centreX && y == centreY)
            return; // the echo of the last re-centring
        if (flags & MK_SHIFT)
            MoveCamera(0.0f, (y - centreY) / 2.0f, 0.0f);
        KeyBinding binding;
        if (FindBinding(KEY_MOUSE_MOVE, binding) && !IsEndSequenceRunning(binding.player)) {
            if (binding.command == IC_MOVE_LEFT)
                MoveBatByMouse(binding.player, (x - centreX) * kMouseFactor);
            else if (binding.command == IC_FIRE)
                BatFirePress(binding.player);
        }
        CentrePointer(*this, centreX, centreY);
        return;
    }
    const int guiY = gui.screenHeight - y;
    GuiMouseMove(x, guiY);
    if (flags == MK_LBUTTON)
        GuiMouseDrag(x, guiY);
    GuiSetCursor(x, guiY);
    if (!gui.cursorShown) {
        TrackMouseLeave(engine.window);
        gui.cursorShown = true;
    }
}

void cGame::MoveBatByMouse(int player, float dx) {
    cRacket* bat = PlayingBat(*this, player);
    if (bat == nullptr)
        return;
    const float delta = SensitivityOf(*this, player) * dx * kBatMoveFactor;
    // A reference into the body, so that the step and the limits below act on the bat directly.
    float& x = bat->body->position[0];
    x += delta;
    bat->lastStep = delta;
    bat->lastStepTime = g_Timer.GetTime();
    const float r = bat->body->shape.size[0];
    // The limits keep the whole bat inside the margins: with a field width of 20 and r = 1.5, x
    // stays between 0.8 - 10 + 1.5 = -7.7 and 7.7.
    const float left = kFieldMargin - fieldWidth / 2.0f + r;
    const float right = fieldWidth / 2.0f - r - kFieldMargin;
    if (x < left)
        x = left;
    else if (x > right)
        x = right;
    PlaceBatAttachments(bat);
}

void cGame::BatBeginMove(int player, float direction) {
    if (cRacket* bat = PlayingBat(*this, player))
        bat->BeginKeyMove(direction);
}

void cGame::BatEndMove(int player, float direction) {
    cRacket* bat = PlayingBat(*this, player);
    if (bat == nullptr)
        return;
    // Releasing a key ends only the movement in its own direction: if the bat is going right
    // (1.0), letting go of the left key (-1.0) changes nothing.
    if (direction == 0.0f || direction == bat->keyMoveDirection) {
        bat->keyMoveStart = -1.0f;
        bat->keyMoveDirection = 0.0f;
    }
}

void cGame::BatBeginRotation(int player, float direction) {
    if (cRacket* bat = PlayingBat(*this, player))
        bat->BeginKeyRotation(direction);
}

void cGame::BatEndRotation(int player, float direction) {
    if (cRacket* bat = PlayingBat(*this, player))
        bat->EndKeyRotation(direction);
}

void cGame::BatFirePress(int player) {
    cRacket* bat = GetBatOfPlayer(player);
    if (bat == nullptr)
        return;
    bat->ReleaseAllBalls();
    if (PrizeActive(bat, PK_GUN))
        bat->FirePrimary();
    if (PrizeActive(bat, PK_ROCKET))
        bat->FireMountedMissile();
    if (PrizeActive(bat, PK_FLAME))
        if (bat->flameThrower != nullptr)
            bat->flameThrower->Start();
    if (PrizeActive(bat, PK_MORTAR))
        bat->FireCannon();
}

void cGame::BatFireRelease(int player) {
    cRacket* bat = GetBatOfPlayer(player);
    if (bat == nullptr)
        return;
    if (PrizeActive(bat, PK_GUN))
        bat->StopFire();
    if (PrizeActive(bat, PK_FLAME) && bat->flameThrower != nullptr)
        bat->flameThrower->Stop();
}

void cGame::OnLButtonDown(int x, int y) {
    if (infoBoxShown) {
        infoBoxShown = false;
        CloseInfoBox();
        return;
    }
    if (state == GS_PLAYING) {
        if (phase != GP_PLAY && phase != GP_LEVEL_START_WAIT)
            return;
        // While the last boss explodes the balls are frozen out of play: a
        // ball released then would fly through the walls.
        if (bossInitLife != 0 && GetBossLifeTotal() <= 0)
            return;
        if (phase == GP_LEVEL_START_WAIT)
            EndLevelStartWait(*this);
        KeyBinding binding;
        if (FindBinding(KEY_MOUSE_LEFT, binding) && !IsEndSequenceRunning(binding.player) &&
            binding.command == IC_FIRE)
            BatFirePress(binding.player);
        return;
    }
    const int guiY = gui.screenHeight - y;
    GuiMouseMove(x, guiY);
    GuiMouseDown(x, guiY);
}

void cGame::OnLButtonUp(int x, int y) {
    if (state != GS_PLAYING) {
        GuiMouseUp(x, gui.screenHeight - y);
        return;
    }
    if (phase != GP_PLAY)
        return;
    KeyBinding binding;
    if (FindBinding(KEY_MOUSE_LEFT, binding) && !IsEndSequenceRunning(binding.player) &&
        binding.command == IC_FIRE)
        BatFireRelease(binding.player);
}

void cGame::OnRButtonDown(int x, int y) {
    if (state == GS_PLAYING) {
        if (phase != GP_PLAY && phase != GP_LEVEL_START_WAIT)
            return;
        // As for Esc: while the last boss explodes the level is already won,
        // and a save-and-leave from the menu would keep neither boss nor win.
        if (bossInitLife != 0 && GetBossLifeTotal() <= 0)
            return;
        StopBats(*this);
        ShowInGameMenu();
        return;
    }
    const int guiY = gui.screenHeight - y;
    GuiMouseMove(x, guiY);
    GuiRightMouseDown(x, guiY);
}

void cGame::OnMouseWheel(int delta) {
    if (state != GS_PLAYING || !batTurning)
        return;
    // A standard wheel notch is 120, so one notch gives d = 0.67; the float divisor keeps the
    // fraction.
    const float d = delta / 180.0f;
    if (d == 0.0f)
        return;
    KeyBinding binding;
    const bool forward = d > 0.0f;
    // A wheel direction works only with its own turn: forward with IC_ROTATE_LEFT, backward with
    // IC_ROTATE_RIGHT. Other bindings are ignored.
    if (!FindBinding(forward ? KEY_WHEEL_FORWARD : KEY_WHEEL_BACKWARD, binding) ||
        binding.command != (forward ? IC_ROTATE_LEFT : IC_ROTATE_RIGHT))
        return;
    cRacket* bat = PlayingBat(*this, binding.player);
    if (bat == nullptr || bat->springBackStart != -1.0f)
        return;
    const float step = SensitivityOf(*this, binding.player) * k_rot * d;
    const float angle = bat->GetAngle();
    // At the limit only a turn further out is refused; the opposite one still works.
    if (forward ? angle >= kMaxBatAngle : angle <= -kMaxBatAngle)
        return;
    float turned = angle + step;
    bat->RotateHeldBalls(step);
    // A step may overshoot: from 40, a step of 10 gives 50, which is cut to 45.
    if (turned > kMaxBatAngle)
        turned = kMaxBatAngle;
    else if (turned < -kMaxBatAngle)
        turned = -kMaxBatAngle;
    bat->SetAngle(turned);
    bat->PlaceHeldBalls();
    // The bat was turned outside the tick, so the overlap test that PlayBlock makes for the bats
    // is made here at the new angle too.
    simulator.TestRacketOverlap(bat->body, g_Timer.GetTime());
}
