#pragma once

// A visual effect drawn by the engine's effect pass; the engine deletes it
// once it is finished.
class cEffect {
public:
    virtual ~cEffect() = default;
    virtual void Render(unsigned ms) = 0;
    bool IsFinished() const { return finished; }
    virtual void SetPosition(float* x, float* y, float* z);
    virtual void SetPosition(const float* v);

    float position[3] = {0.0f, 0.0f, 0.0f};
    bool finished = false;
};

// Copies the camera's billboard axes into the effect classes that face the
// viewer; the engine calls it once per frame.
void SetBillboardAxes(const float right[3], const float up[3]);

class cResourceManager;

// Looks up the morph objects of the debris ("com_00.bmb" ...).
void LoadDebris();
// Loads the effect textures and the shield model into the effect globals.
void LoadEffectResources(cResourceManager& resources);
