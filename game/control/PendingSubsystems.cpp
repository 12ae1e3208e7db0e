// ---------------------------------------------------------------------------
// Entry points of subsystems that are not built yet.
//
// Every function here stands in for the real one of a later subsystem, under
// its final name, so that start-up, shut-down, the frame tick and the window
// procedure already run in their full order.  Each does nothing (or returns
// the neutral answer) until its subsystem replaces it: the subsystem then
// deletes its functions from this file and defines them in its own files.
// ---------------------------------------------------------------------------
#include "game/control/Game.h"
#include "game/control/GameConstants.h"
#include "game/objects/Ball.h"
#include "game/objects/Boss.h"
#include "game/objects/Racket.h"
#include "render/Effect.h"
#include "render/Model.h"
#include "render/Morph.h"
#include "ui/screens/UserDlg.h"

#include <cstdio>

// Game constants read by built subsystems, with their built-in values until
// the constants file is read.
int start_ani_frame = 15;

// Background and effects.
void cEffect::SetPosition(float* x, float* y, float* z) {
    position[0] = *x;
    position[1] = *y;
    position[2] = *z;
}
void cEffect::SetPosition(const float* v) {
    position[0] = v[0];
    position[1] = v[1];
    position[2] = v[2];
}
void SetBillboardAxes(const float*, const float*) {}

// GUI.
void cUserDlg::LoadLevelLists() {}

// The main menu's pages and the automatic save.
void cGame::ShowUserDialog() {}
void cGame::ShowSettings() {}
void cGame::ShowHiscores() {}
void cGame::AddHiscore(const cHiscoreEntry&) {}
bool cGame::AutoSave() {
    return false;
}
void cGame::Continue() {}
bool cGame::HasAutoSave() {
    return false;
}

// Game constants of the floating prize text, with their built-in values
// until the constants file is read.
float time_prize_text = 2.5f;
float delta_time_prize_text = 0.03f;
int vel_prize_text = 1;

// Simulator and game objects.
void cSimulator::Free() {}
void cSimulator::Step(float, float) {}
void cSimulator::Move(float) {}
void cSimulator::TestRacketOverlap(cPhisicObject*, float) {}
void cRacket::Move(float) {}
void cRacket::Rotate(float) {}
void cRacket::RotateBack(float) {}
void cRacket::UpdateHitVibration(float) {}
void cRacket::UpdateDrunk(float) {}
void cRacket::UpdateFollow() {}
void cRacket::DrawHeldBallAimLines() {}
void cRacket::DrawTargetLines() {}
void cBall::UpdateDrunk(float) {}
void cBoss::FaceRacket() {}
void cBoss::UpdateParabola() {}

// Tips.
void cTipManager::Load() {}
void cTipManager::Update() {}

// Input.
void cGame::OnKeyDown(unsigned) {}
void cGame::OnKeyUp(unsigned) {}
void cGame::OnChar(unsigned) {}
void cGame::OnMouseMove(unsigned, int, int) {}
void cGame::OnLButtonDown(int, int) {}
void cGame::OnLButtonUp(int, int) {}
void cGame::OnRButtonDown(int, int) {}
void cGame::OnMouseWheel(int) {}

// Game states, level events and the level end.
void cGame::Pause(bool) {}
void cGame::HideMenuAndResume(bool) {}
bool cGame::ResetLevel() {
    return true;
}
void cGame::CheckLevelEnd() {}
void cGame::UpdateEndSequence(int, float&) {}
void cGame::UpdateBatExchange(float&) {}
void cGame::LevelEvents(float&, float) {}
void cGame::UpdateShake(float&) {}
void cGame::DrawBullets() {}

// Themes.
std::string cGame::GetThemeDir(int themeNumber) {
    char name[32];
    std::snprintf(name, sizeof name, "theme%i", themeNumber);
    return name;
}

// Hiscores.
void cGame::LoadHiscores(const std::string&) {}
void cGame::SaveHiscores(const std::string&) {}

// Settings file and game constants.  Until the settings file is read the
// built-in choices of a missing file apply: full screen at 800x600x32, sound
// at 50 and music at 70.
bool cGame::LoadFromIni() {
    gamma = 72;
    fullscreen = true;
    vsync = true;
    colorDepth = 32;
    resolution = 2;
    sound.SetSoundVolume(50);
    sound.SetMusicVolume(70);
    if (sound.state == SOUND_READY) {
        sound.enabled = true;
        AudioStart();
    }
    return true;
}
void cGame::ApplySettings() {
    engine.SetFullscreen(fullscreen);
    if (fullscreen) {
        if (resolution == 1)
            engine.ChangeResolution(640, 480, colorDepth);
        else if (resolution == 3)
            engine.ChangeResolution(1024, 768, colorDepth);
        else
            engine.ChangeResolution(800, 600, colorDepth);
    }
    engine.SetGamma(4.0f - gamma * 4.0f / 100.0f);
}
void cGame::SaveToIni() {}
void LoadGameConstants() {}
