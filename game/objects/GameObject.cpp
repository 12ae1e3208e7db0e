/*
 * Gives the play-field objects their common life cycle and a set of model and sound helpers. Kill
 * cuts the links between object, body and model and marks all three dead, so code that runs before
 * they are deleted has to test body and model for null. Collide and Update do nothing unless a
 * derived class overrides them.
 */
#include "game/objects/GameObject.h"

#include <cmath>

#include "game/control/Game.h"
#include "game/physics/PhisicObject.h"
#include "render/Effect.h"
#include "render/Model.h"

int GameObjectCount = 0;

cGameObject::cGameObject() {
    ++GameObjectCount;
}

cGameObject::~cGameObject() {
    --GameObjectCount;
}

float PlaneDistance(const float* a, const float* b) {
    const float dx = a[0] - b[0];
    const float dy = a[1] - b[1];
    return std::sqrt(dx * dx + dy * dy);
}

void ReleaseModel(cModel* model) {
    if (model == nullptr) {
        return;
    }
    model->dead = true;
    if (model->attachedEffect != nullptr) {
        model->attachedEffect->Stop();
        model->attachedEffect = nullptr;
    }
}

// A second call is harmless to body and model, as both are null by then. The owner is cleared
// because the dead body may outlast this object's interest in it.
void cGameObject::Kill() {
    g_Game.timedCalls.RemoveOwner(this);
    if (body != nullptr) {
        body->dead = true;
        body->owner = nullptr;
        body->model = nullptr;
        if (body->attachedModel != nullptr) {
            ReleaseModel(body->attachedModel);
            body->attachedModel = nullptr;
        }
    }
    body = nullptr;
    ReleaseModel(model);
    model = nullptr;
    dead = true;
}

void cGameObject::Collide(cGameObject*) {}

void cGameObject::Update(float) {}

void cGameObject::FaceVelocity() {
    // One direction shared by all calls: a body at rest keeps the facing the
    // previous call left.
    static float u[3] = {0.0f, 1.0f, 0.0f};
    if (body == nullptr || model == nullptr) {
        return;
    }
    const float* v = body->velocity;
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length > 0.0f) {
        u[0] = v[0] / length;
        u[1] = v[1] / length;
        u[2] = v[2] / length;
    }
    if (std::fabs(u[1]) < 0.0001f) {
        u[1] = 0.0001f;
    }
    // Rounding can carry a unit component just past 1.
    const float c = std::fmax(-1.0f, std::fmin(1.0f, u[1]));
    float a = std::acos(c);
    // acos yields only 0 to 180 degrees, so the sign of x decides the side. Flight straight up
    // gives angleZ 0, flight to the right about -90 and to the left about +90.
    if (u[0] < 0.0f) {
        a = -a;
    }
    model->angleY = 0.0f;
    model->angleZ = -57.29578f * a;
}

cModel* CloneModelAt(const cModel* resource, const float* position) {
    if (resource == nullptr) {
        return nullptr;
    }
    cModel* instance = new cModel;
    instance->CloneFrom(resource);
    SetModelPosition(instance, position);
    instance->rotate = true;
    g_Game.engine.AddModel(instance);
    return instance;
}

void SetFirstMeshMaterial(cModel* model, const std::string& material) {
    if (model == nullptr || model->meshCount < 1 || model->meshes == nullptr) {
        return;
    }
    // The index starts at -1, which is what the groups receive if FindMaterial does not set it.
    int index = -1;
    g_Game.resources.FindMaterial(material, &index);
    cMesh& mesh = model->meshes[0];
    for (int g = 0; g < mesh.groupCount; ++g) {
        mesh.groups[g].material = index;
    }
}

void PlayGameSound(const char* id) {
    g_Game.sound.PlaySound(id, false);
}
