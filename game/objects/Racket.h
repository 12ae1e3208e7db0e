#pragma once

#include <map>
#include <vector>

#include "app/TimedCall.h"
#include "game/objects/GameObject.h"

class cBall;
class cFlamer;
class cParticle;
class cS300;
class cUser;

// A player's bat: slides along its row, turns up to about 45 degrees, springs
// back after a hit, dips when hit, keeps caught balls on its top face and
// carries the player's weapons and timed prize effects.
// Where a ball's launch line meets the field border: the side wall it flies
// toward or, when that would be above the field, the top.
void GetAimLineEnd(const float* position, const float* velocity, float* end);
// A dashed line strip from one point to another: the start, a point every
// 3 units, and the end (x, y, z each).
std::vector<float> BuildDashedStrip(const float* from, const float* to);

class cRacket : public cGameObject {
public:
    explicit cRacket(cUser* owner);
    ~cRacket() override;

    void Collide(cGameObject* other) override;
    // The event-frame update: motion, then the seeker launcher.
    void Update(float now) override;

    // Per-frame motion, called by the frame tick in this order.
    void Move(float now);
    void Rotate(float now);
    void RotateBack(float now);
    void UpdateHitVibration(float now);
    void UpdateDrunk(float now);
    void UpdateFollow();

    void BeginKeyMove(float direction);
    void BeginKeyRotation(float direction);
    void EndKeyRotation(float direction);
    void StartRotateBack(float now);
    void StopRotateBack();
    void StartHitVibration(float now);

    // Keeps a ball on the bat's top face until it is released.
    void HoldBall(cBall* ball);
    void ReleaseBall(cBall* ball);
    void ReleaseAllBalls();
    bool HasBallInPlay() const;
    // Every ball of the bat still waits on it (a new ball not yet served): no
    // ball of this bat is in play.
    bool IsWaitingToServe() const;
    // Whether a rocket, bomb or boss that reaches the bat now costs a life:
    // not while its ball waits to be served, nor in the grace after a life
    // was lost.
    bool CanBeHit(float now) const;
    void PlaceHeldBalls();
    void RotateHeldBalls(float degrees);
    void UpdateAttachments();
    // A falling ball that will pass the bat's ends.
    bool WillMissBall(const cBall* ball) const;

    // Overlays drawn by the engine while a level is played: the launch
    // direction of each held ball (magnet on) and the pull of the attraction
    // on each ball that would miss the bat.
    void DrawHeldBallAimLines();
    void DrawTargetLines();
    // The strips those overlays draw; each is a list of points.
    std::vector<std::vector<float>> GetHeldBallAimLines() const;
    std::vector<std::vector<float>> GetTargetLines() const;

    // Half width of the body's shape (-1 for shapes without one).
    float HalfWidth() const;
    // The turn of the model about the axis out of the play field, degrees.
    float GetAngle() const;
    void SetAngle(float degrees);
    bool IsDrunk() const { return drunkStart != -1.0f; }

    // Prize effects.  ApplyPrize runs the effect of a caught kind and returns
    // the kind that took effect (a random prize resolves to one of 0..28;
    // 19..28 and unknown kinds do nothing); ApplyPrizeWithSound also sounds
    // it and gives a timed kind its HUD icon.  EndPrize runs the end action
    // of a kind and, when asked, takes its icon off the HUD.
    int ApplyPrizeWithSound(int kind);
    int ApplyPrize(int kind);
    void CancelPrize(int kind);
    void EndPrize(int kind, bool removeIcon);
    // The HUD's ammunition counter of kinds 4, 6, 16 and 18.
    void ShowAmmo(int kind);
    void ClearAmmo(int kind);

    void SlowBalls();
    void StartMagnet();
    void StopMagnet();
    void TripleBalls();
    void Enlarge();
    void Shrink();
    void ArmGun();
    void DisarmGun();
    void ShieldBalls();
    void UnshieldBalls();
    void BiggerBalls();
    void SmallerBalls();
    void SpeedUpBalls();
    void AddPrizePoints();
    void StartRobotGifts();
    void StopRobotGifts();
    void StartRobotAttack();
    void StopRobotAttack();
    void MakeBonusBricks();
    void RepairBricks();
    void StartExplosiveBalls();
    void StopExplosiveBalls();
    void StartAttraction();
    void StartBombardment();
    void StopBombardment();
    void DropRandomBomb();
    void StartCrazyBalls();
    void StopCrazyBalls();
    void SetInvisibleBricks(bool on);
    // One blink step of every live brick, then the next step does the other.
    void ToggleBricksVisible();
    void SetBricksInvisible(bool invisible);
    void StartBlinkingBalls();
    void StopBlinkingBalls();
    void StartDrunk();
    void StopDrunk();
    void StartDrunkBalls();
    void StopDrunkBalls();

    // The weapons.
    void FirePrimary();
    void FireGunPair(float unused);
    void HideGunFlash();
    void StopFire();
    void StartSeekers(float now);
    void LaunchSeeker(float now);
    void ArmMissiles();
    void DisarmMissiles();
    void MountMissile(int side);
    void MissileMountPoint(int side, float* point) const;
    void UpdateMountedMissiles();
    void FireMountedMissile();
    void Drumfire();
    void FireCannon();
    void StartFlamer();
    void StopFlamer();
    // Forgets the mounted missiles and the flame thrower once they are dead,
    // before the game deletes them.
    void ForgetDeadObjects();

    TimedCallHandle gunCall;
    cParticle* leftMuzzle = nullptr;
    cParticle* rightMuzzle = nullptr;
    cModel* gunModel = nullptr;
    float lastStep = 0.0f;
    float lastStepTime = 0.0f;
    cUser* player;
    float keyMoveStart = -1.0f;
    float keyMoveDirection = 0.0f;
    float keyTurnStart = -1.0f;
    float keyTurnDirection = 0.0f;
    std::vector<cBall*> heldBalls;
    int missilesLeft = 0;
    cS300* leftMissile = nullptr;
    cS300* rightMissile = nullptr;
    int nextSide = 0;
    float homingLaunchTime = -1.0f;
    float homingInterval = -1.0f;
    int homingIndex = -1;
    bool magnet = false;
    bool enlarged = false;
    int bulletsLeft = -1;
    bool topContact = false; // a ball touches the top face (set by the overlap test)
    float springBackStart = -1.0f;
    float springBackAngle = -1.0f;
    TimedCallHandle bombardmentCall;
    std::map<int, int> prizeHudSlots;
    bool blinkingBalls = false;
    bool crazyBalls = false;
    cFlamer* flameThrower = nullptr;
    float drunkStart = -1.0f;
    float drunkStepTime = -1.0f;
    float drunkDirection = 1.0f;
    float attractionStart = -1.0f;
    int cannonShotsLeft = 0;
    float dipStart = -1.0f;
    float dipRestHeight = 0.0f;
    // Until this game time a hit costs nothing; -1 none.
    float hitGraceEnd = -1.0f;
};

// The rows the bats move on: the first player's, the field's lowest line,
// and the second player's in front of it.
constexpr float BAT_FRONT_ROW = -39.5f;
constexpr float BAT_BACK_ROW = -35.5f;

// The seconds after a lost life in which the bat cannot be hit: the rockets
// of that moment, a boss still on its dive or swoop and the glide back to the
// middle pass without taking another life.
constexpr float BAT_HIT_GRACE = 2.0f;

// The blink step of the invisible bricks: 1 when the next step hides them.
extern int BrickBlinkToggle;
