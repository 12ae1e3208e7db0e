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
#include "game/control/PendingCalls.h"
#include "game/objects/Ball.h"
#include "game/objects/Bomb.h"
#include "game/objects/Boss.h"
#include "game/objects/Flamer.h"
#include "game/objects/Racket.h"
#include "render/Effect.h"
#include "render/Model.h"
#include "render/Morph.h"

// Tips and the message box.
void cGame::ShowTip(const std::string&) {}

// The automatic save.
bool cGame::AutoSave() {
    return false;
}
void cGame::Continue() {}
bool cGame::HasAutoSave() {
    return false;
}

// Game objects.
cGameObject* CreateRocketSS(cUser*, const float*, const float*, unsigned, cEffect*) {
    return nullptr;
}
int cRacket::ApplyPrizeWithSound(int) {
    return -1;
}
void cRacket::ShowAmmo(int) {}
void cRacket::ClearAmmo(int) {}
void cRacket::EndPrize(int, bool) {}
void cRacket::ToggleBricksVisible() {}
void cRacket::SetBricksInvisible(bool) {}
void cRacket::FirePrimary() {}
void cRacket::FireMountedMissile() {}
void cRacket::FireCannon() {}
void cRacket::StopFire() {}
void cRacket::LaunchSeeker(float) {}
void cRacket::UpdateMountedMissiles() {}
void cFlamer::SetPosition(const float*) {}
void cFlamer::Aim(float) {}
void cFlamer::Start() {}
void cFlamer::Stop() {}
void CreateBomb(cGameObject*, float, float, float) {}
void cBoss::FaceRacket() {}
void cBoss::UpdateParabola() {}
bool cBoss::LoadSettings(int) {
    return false;
}
void cBoss::StartGoing() {}
void cBoss::StepStateMachine(float) {}
void ConsoleAddLine(const std::string&) {}

// Tips.
void cTipManager::Load() {}
void cTipManager::Update() {}
void cTipManager::RequestTip(const char*) {}
void cTipManager::SwitchOn(bool) {}

// Hiscores.
void cGame::LoadHiscores(const std::string&) {}
void cGame::AddHiscore(const cHiscoreEntry&) {}
void cGame::SaveHiscores(const std::string&) {}
