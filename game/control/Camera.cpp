// The camera values the game writes into the engine, and the screen shake.
#include "game/control/Game.h"
#include "game/control/GameConstants.h"

namespace {

// Direction of the next shake step. UpdateShake flips it after each step, and it carries over from
// one shake to the next.
float shakeSign = 1.0f;

} // namespace

void cGame::ResetCamera() {
    engine.cameraPos[0] = 0.0f;
    engine.cameraPos[1] = 6.0f;
    engine.cameraPos[2] = -95.0f;
}

void cGame::MoveCamera(float yaw, float pitch, float roll) {
    float* angles = engine.cameraAngles; // yaw (Y), pitch (X), roll (Z)
    angles[0] += yaw;
    angles[1] += pitch;
    angles[2] += roll;
    if (angles[0] < -20.0f)
        angles[0] = -20.0f;
    else if (angles[0] > 20.0f)
        angles[0] = 20.0f;
    if (angles[1] < -45.0f)
        angles[1] = -45.0f;
    else if (angles[1] > 0.0f)
        angles[1] = 0.0f;
}

void cGame::StartShake(float now) {
    // A running shake is not restarted: saving the camera again here would record a displaced
    // position as the one to return to.
    if (shakeStart != -1.0f)
        return;
    shakeStart = now;
    shakeLastStep = now;
    for (int i = 0; i < 3; ++i)
        shakeCamera[i] = engine.cameraPos[i];
}

void cGame::UpdateShake(float& now) {
    if (shakeStart == -1.0f)
        return;
    if (shakeStart + vibra_time < now) {
        shakeStart = -1.0f;
        for (int i = 0; i < 3; ++i)
            engine.cameraPos[i] = shakeCamera[i];
        return;
    }
    if (shakeLastStep + camera_delta_time < now) {
        // Steps shrink linearly to zero. With the defaults, a step 0.25 s into the shake moves all
        // three axes by 0.75, with the current sign.
        const float d = (1.0f - (now - shakeStart) / vibra_time) * max_displacement * shakeSign;
        for (int i = 0; i < 3; ++i)
            engine.cameraPos[i] += d;
        shakeLastStep = now;
        shakeSign = -shakeSign;
    }
}
