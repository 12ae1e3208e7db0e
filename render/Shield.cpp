/*
 * Runs a shield in the mode chosen at construction: an animated billboard texture or a turning
 * clone of the shield model. Start fetches what the mode needs and clears finished; Render then
 * animates and draws unless the shield is finished or hidden. Release frees it all and sets
 * finished again.
 */
#include "render/Shield.h"

#include "render/EffectTextures.h"
#include "render/Model.h"

#include <cstring>

float cShield::billboardRight[3] = {0.0f, 0.0f, 0.0f};
float cShield::billboardUp[3] = {0.0f, 0.0f, 0.0f};

cShield::cShield(bool isBillboard) : billboard(isBillboard) {
    finished = true;
}

cShield::~cShield() {
    Release();
}

void cShield::SetPosition(const float* v) {
    if (billboard) {
        position[0] = v[0];
        position[1] = v[1] + 2.0f;
        position[2] = v[2];
        return;
    }
    std::memcpy(position, v, sizeof position);
    // Before Start there is no instance to move, so only the position is stored.
    if (model) {
        std::memcpy(model->position, v, sizeof model->position);
        if (model->attachedEffect)
            model->attachedEffect->SetPosition(v);
    }
}

void cShield::SetScale(const float* v) {
    // A given 3 is stored as 1.5, and GetScale returns 3 again.
    for (int i = 0; i < 3; ++i)
        scale[i] = v[i] * 0.5f;
}

void cShield::GetScale(float* out) const {
    for (int i = 0; i < 3; ++i)
        out[i] = scale[i] * 2.0f;
}

void cShield::Start() {
    if (billboard) {
        CopyEffectTexture(texture, g_LightningTexture);
        texture.loop = true;
    } else if (!model && g_ShieldModel) {
        // Reached only without an instance, so a repeated Start keeps the one it has.
        model = new cModel;
        model->CloneFrom(g_ShieldModel);
        model->rotate = true;
    }
    finished = false;
}

void cShield::Render(unsigned ms) {
    if (finished || hidden)
        return;
    Animate(ms);
    Draw(ms);
}

void cShield::Animate(unsigned ms) {
    if (billboard) {
        texture.Bind(ms);
        return;
    }
    // 50 degrees per second; whole milliseconds divided in float, or the
    // shield would stand still at frame rates above 50 per second.
    angle += static_cast<float>(ms) / 20.0f;
    if (model) {
        model->angleY = angle;
        model->angleZ = 0.0f;
    }
}

void cShield::Release() {
    if (model) {
        model->Free();
        delete model;
        // Null lets the destructor repeat Release after an explicit one, and lets Start clone
        // anew.
        model = nullptr;
    }
    texture.Free();
    std::memset(billboardRight, 0, sizeof billboardRight);
    std::memset(billboardUp, 0, sizeof billboardUp);
    finished = true;
}
