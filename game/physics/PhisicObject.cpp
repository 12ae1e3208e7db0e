/*
 * Keeps the contact state of physics bodies, sizes their collision shapes from model meshes, and
 * moves bodies along with what hangs on them. A contact lives in partner, hitTime and hitNormal
 * until ClearHit resets them. Fitting measures the vertices through Bounds and stores half
 * extents. A position set on a body passes to its attached model and on to that model's effect.
 */
#include "game/physics/PhisicObject.h"

#include "game/objects/GameObject.h"
#include "render/Effect.h"
#include "render/Model.h"

int BodyCount = 0;

cPhisicObject::cPhisicObject(cModel* model_, int id_) : model(model_), id(id_) {
    ++BodyCount;
}

cPhisicObject::~cPhisicObject() {
    --BodyCount;
}

void cPhisicObject::ClearHit() {
    // The old partner is saved before it is cleared, so one contact back stays known.
    prevPartner = partner;
    partner = nullptr;
    hitTime = -1.0f;
    hitNormal[0] = 0.0f;
    hitNormal[1] = 0.0f;
    hitNormal[2] = 0.0f;
}

// Needs partner, so it must run before ClearHit. The owner may be handed null when the partner has
// no owner.
void cPhisicObject::NotifyOwners() {
    if (owner != nullptr && partner != nullptr) {
        owner->Collide(partner->owner);
    }
}

namespace {

// Axis-aligned bounds of vertices, started by the first vertex seen.
struct Bounds {
    // Without this flag the zeros in lo and hi would count as a vertex: a mesh from 5 to 9 would
    // measure 0 to 9.
    bool empty = true;
    float lo[3] = {0.0f, 0.0f, 0.0f};
    float hi[3] = {0.0f, 0.0f, 0.0f};

    void Add(const cMesh& mesh) {
        for (int v = 0; v < mesh.vertexCount; ++v) {
            const float* p = &mesh.vertices[3 * v];
            for (int k = 0; k < 3; ++k) {
                if (empty || p[k] < lo[k]) {
                    lo[k] = p[k];
                }
                if (empty || p[k] > hi[k]) {
                    hi[k] = p[k];
                }
            }
            // Cleared after all three axes are done; clearing it inside the inner loop would leave
            // y and z starting from 0.
            empty = false;
        }
    }
    // A span from 5 to 9 gives 2. The mesh's offset from its origin is not kept.
    float Half(int k) const { return (hi[k] - lo[k]) / 2.0f; }
    float LargestHalf() const {
        float m = Half(0);
        if (Half(1) > m) {
            m = Half(1);
        }
        if (Half(2) > m) {
            m = Half(2);
        }
        return m;
    }
};

void SetShape(cShape& shape, int type, float s0, float s1, float s2) {
    shape.type = type;
    shape.size[0] = s0;
    shape.size[1] = s1;
    shape.size[2] = s2;
}

} // namespace

// False means only that the model or body is null. True can also mean that the shape was left as
// it was, for a model of several meshes or an unlisted type.
bool FitShapeToModel(const cModel* model, cPhisicObject* body, int wanted) {
    if (model == nullptr || body == nullptr) {
        return false;
    }
    cShape& shape = body->shape;
    // Without a mesh to measure, the body becomes a small circle whatever shape was wanted.
    if (model->meshCount == 0) {
        shape.type = SHAPE_CIRCLE;
        shape.size[0] = 0.1f;
        return true;
    }
    if (model->meshCount != 1) {
        return true;
    }
    Bounds box;
    box.Add(model->meshes[0]);
    const float hx = box.Half(0);
    const float hy = box.Half(1);
    const float hz = box.Half(2);
    switch (wanted) {
    case SHAPE_CIRCLE:
        shape.type = SHAPE_CIRCLE;
        shape.size[0] = box.LargestHalf();
        break;
    case SHAPE_BOX:
    case SHAPE_BOX2:
    case SHAPE_WEDGE:
        SetShape(shape, wanted, hx, hy, hz);
        break;
    case SHAPE_TRIANGLE:
        // Only the first size is written; the other two keep their old values.
        shape.type = SHAPE_TRIANGLE;
        shape.size[0] = hx;
        break;
    case SHAPE_ROUNDED:
        shape.type = SHAPE_ROUNDED;
        shape.size[0] = hx;
        shape.size[1] = hx;
        break;
    default:
        break;
    }
    return true;
}

// Measures all meshes together, but fits just circles and boxes; other types leave the shape
// untouched. A model without meshes gets sizes of 0 here, not the small circle of FitShapeToModel.
bool FitShapeToModelBox(const cModel* model, cPhisicObject* body, int wanted) {
    if (model == nullptr || body == nullptr) {
        return false;
    }
    Bounds box;
    for (int m = 0; m < model->meshCount; ++m) {
        box.Add(model->meshes[m]);
    }
    cShape& shape = body->shape;
    if (wanted == SHAPE_CIRCLE) {
        shape.type = SHAPE_CIRCLE;
        shape.size[0] = box.LargestHalf();
    } else if (wanted == SHAPE_BOX) {
        SetShape(shape, SHAPE_BOX, box.Half(0), box.Half(1), box.Half(2));
    }
    return true;
}

void SetBodyPosition(cPhisicObject* body, const float* position) {
    for (int k = 0; k < 3; ++k) {
        body->position[k] = position[k];
    }
    // Only attachedModel follows. A caller that shows the object through another model must move
    // that one itself.
    if (body->attachedModel != nullptr) {
        SetModelPosition(body->attachedModel, position);
    }
}

void SetBodyPositionXYZ(cPhisicObject* body, float x, float y, float z) {
    body->position[0] = x;
    body->position[1] = y;
    body->position[2] = z;
    cModel* attached = body->attachedModel;
    if (attached != nullptr) {
        attached->position[0] = x;
        attached->position[1] = y;
        attached->position[2] = z;
        if (attached->attachedEffect != nullptr) {
            attached->attachedEffect->SetPosition(&x, &y, &z);
        }
    }
}

void SetModelPosition(cModel* model, const float* position) {
    for (int k = 0; k < 3; ++k) {
        model->position[k] = position[k];
    }
    if (model->attachedEffect != nullptr) {
        model->attachedEffect->SetPosition(position);
    }
}

bool RayParameter(const float* p, const float* u, const float* q, const float* w, float& t) {
    const float pu = p[0] * u[0] + p[1] * u[1] + p[2] * u[2];
    const float qw = q[0] * w[0] + q[1] * w[1] + q[2] * w[2];
    // For unit directions u and w, this t minimizes the sum of the squared distances of p + t*u
    // and q + t*w from the origin. With p = (4, 0, 0), u = (-1, 0, 0), q = (-4, 0, 0) and w = (1,
    // 0, 0), both dot products are -4 and t is 4, where both points reach the origin. t is written
    // even when the result is false.
    t = -0.5f * (pu + qw);
    return t > 0.0f;
}
