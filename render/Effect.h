#pragma once

// A visual effect drawn by the engine's effect pass; the engine deletes it
// once it is finished.
class cEffect {
public:
    virtual ~cEffect() = default;
    virtual void SetPosition(float* x, float* y, float* z);
    virtual void SetPosition(const float* v);
    virtual void SetScale(const float* v);
    virtual void Stop();
    bool IsFinished() const { return finished; }
    virtual void Start();
    virtual void Render(unsigned ms) = 0;

    float rotation[3] = {0.0f, 0.0f, 0.0f}; // degrees about X, Y, Z
    float position[3] = {0.0f, 0.0f, 0.0f};
    float scale[3] = {0.0f, 0.0f, 0.0f};
    bool finished = false;
    bool hidden = false;
};

class cModel;

// A turning shield: a billboard or a half-transparent model instance.
class cShield : public cEffect {
public:
    explicit cShield(bool billboard);
    void Start() override;
    void Render(unsigned ms) override;

    bool billboard;
    cModel* model = nullptr; // own instance in model mode
};

// A particle system of billboards.
class cParticle : public cEffect {
public:
    void Create(int count);
    void Start() override;
    void Render(unsigned ms) override;

    int count = 0;
    int life = 0; // ms
    float spread = 0.0f;
    float startColor[3] = {0.0f, 0.0f, 0.0f};
    float colorChange[3] = {0.0f, 0.0f, 0.0f};
    float sizeGrowth = 0.0f;
};

// An explosion of the given kind and size at the position, on the effect list.
void CreateExplosion(int kind, const float* position, float size);
// A random debris morph of the kind at the position (kinds 0 and 7 make none).
void SpawnRandomDebris(int kind, const float* angles, const float* position, int material);

// Copies the camera's billboard axes into the effect classes that face the
// viewer; the engine calls it once per frame.
void SetBillboardAxes(const float right[3], const float up[3]);

class cResourceManager;

// Looks up the morph objects of the debris ("com_00.bmb" ...).
void LoadDebris();
// Loads the effect textures and the shield model into the effect globals.
void LoadEffectResources(cResourceManager& resources);
