#pragma once

#include <vector>

#include <string>

#include "render/Texture.h"

// A visual effect drawn by the engine's effect pass (blended, depth writes
// off, lighting off); the engine deletes it once it is finished.  Game
// objects create effects, hand them to cEngine::AddEffect and keep at most a
// non-owning pointer, which they drop when they stop the effect.
//
// Every effect keeps its state stepping (Animate, Advance) apart from its GL
// drawing (Draw, in EffectDraw.cpp), so that ages, emission and the end of an
// effect run without a GL context.
class cEffect {
public:
    cEffect() = default;
    // Deleting an effect also cancels the timed calls aimed at it, so a
    // pending call never reaches an effect the engine has purged.
    virtual ~cEffect();
    cEffect(const cEffect&) = delete;
    cEffect& operator=(const cEffect&) = delete;

    virtual void SetPosition(float* x, float* y, float* z);
    virtual void SetPosition(const float* v);
    virtual void GetPosition(float* out) const;
    virtual void SetRotation(float* x, float* y, float* z);
    virtual void SetRotation(const float* v);
    virtual void GetRotation(float* out) const;
    virtual void SetScale(const float* v);
    virtual void GetScale(float* out) const;
    virtual void Stop();
    virtual bool IsFinished() const;
    // Prepares the graphics; the effect is running afterwards.  An effect
    // without graphics of its own only clears its finished flag.
    virtual void Start();
    virtual void Render(unsigned ms) = 0;
    // Frees the graphics; the effect is finished afterwards.
    virtual void Release();

    float rotation[3] = {0.0f, 0.0f, 0.0f}; // degrees about X, Y, Z
    float position[3] = {0.0f, 0.0f, 0.0f};
    float scale[3] = {0.0f, 0.0f, 0.0f};
    bool finished = false;
    bool hidden = false; // while set Render draws nothing
};

// A timed call aimed at an effect is dropped once the effect has finished.
inline bool IsTimedCallTargetDead(const cEffect* effect) {
    return effect->IsFinished();
}

// Makes `copy` a copy of texture-table entry `index` that shares its GL names
// but animates on its own: it advances at every Bind and runs when it has more
// than one frame.  An index outside the table leaves an empty copy, which
// binds nothing.
void CopyEffectTexture(cTexture& copy, int index);

// The four corners of a quad facing the viewer: with R and U the camera's
// right and up axes, s the half size per axis and p the centre, (-R - U)s + p,
// (R - U)s + p, (R + U)s + p, (U - R)s + p, products taken per component.
void BillboardCorners(const float right[3], const float up[3], const float half[3],
                      const float centre[3], float corners[4][3]);

// Copies the camera's billboard axes into the effect classes that face the
// viewer; the engine calls it once per frame.
void SetBillboardAxes(const float right[3], const float up[3]);

class cResourceManager;

// Looks up the morph objects of the debris ("com_00.bmb" ...).
void LoadDebris();
// Loads the effect textures and the shield model into the effect globals.
void LoadEffectResources(cResourceManager& resources);
// The picture files LoadEffectResources loads, ".ifl" lists among them.
std::vector<std::string> EffectPictureNames();
