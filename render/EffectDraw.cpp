// The GL drawing of the effects.  Each Draw expects the effect pass's state
// (blending on, depth writes off, lighting off) and the texture frame bound
// by the effect's Animate or Advance.
#include "render/Explosion.h"
#include "render/Fire.h"
#include "render/Model.h"
#include "render/Particle.h"
#include "render/Shield.h"

#include <GL/gl.h>

namespace {

// One billboard quad inside an open GL_QUADS batch.
void EmitBillboard(const float right[3], const float up[3], const float half[3],
                   const float centre[3]) {
    // The order matches BillboardCorners: (-R - U) takes (0, 0), (R - U) takes (1, 0), (R + U)
    // takes (1, 1) and (U - R) takes (0, 1). Changing one without the other twists the picture.
    static const float kTexCoords[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    float corners[4][3];
    BillboardCorners(right, up, half, centre, corners);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2fv(kTexCoords[i]);
        glVertex3fv(corners[i]);
    }
}

} // namespace

void cExplosion::Draw() const {
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    EmitBillboard(billboardRight, billboardUp, scale, position);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

// The texture is bound once, before glBegin, because GL allows no bind inside an open batch; every
// quad of one call therefore shows the same frame.
void cParticle::Draw(unsigned ms) {
    texture.Bind(ms);
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    for (const cParticleQuad& quad : quads) {
        const float half[3] = {quad.halfSize, quad.halfSize, quad.halfSize};
        glColor4fv(quad.color);
        EmitBillboard(billboardRight, billboardUp, half, quad.position);
    }
    glEnd();
    glDisable(GL_TEXTURE_2D);
    // The last quad's colour would stay current after glEnd and tint whatever is drawn next.
    glColor3f(1.0f, 1.0f, 1.0f);
}

void cShield::Draw(unsigned ms) {
    if (billboard) {
        // The translation already moves the quad to position, so its own centre is the origin;
        // passing position here would count it twice.
        static const float kOrigin[3] = {0.0f, 0.0f, 0.0f};
        glEnable(GL_TEXTURE_2D);
        glPushMatrix();
        glTranslatef(position[0], position[1], position[2]);
        glRotatef(rotation[0], 1.0f, 0.0f, 0.0f);
        glRotatef(rotation[1], 0.0f, 1.0f, 0.0f);
        glRotatef(rotation[2], 0.0f, 0.0f, 1.0f);
        glBegin(GL_QUADS);
        EmitBillboard(billboardRight, billboardUp, scale, kOrigin);
        glEnd();
        glPopMatrix();
        glDisable(GL_TEXTURE_2D);
        return;
    }
    if (!model)
        return;
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    model->Draw(ms);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void cFire::Draw() const {
    static const float kTexCoords[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const float sx = scale[0], sy = scale[1], sz = scale[2];
    // Two quads crossing along the Y axis, so the fire has width from the front and from the side.
    // A scale of (2, 3, 1) gives x -2..2 in the first, z -1..1 in the second and y -3..3 in both.
    const float quads[2][4][3] = {
        {{-sx, -sy, 0}, {sx, -sy, 0}, {sx, sy, 0}, {-sx, sy, 0}},
        {{0, -sy, -sz}, {0, -sy, sz}, {0, sy, sz}, {0, sy, -sz}},
    };
    // Both sides of the quads must show as the viewer moves around them.
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glPushMatrix();
    glTranslatef(position[0], position[1], position[2]);
    glRotatef(angles[0], 0.0f, 1.0f, 0.0f);
    glRotatef(angles[1], 1.0f, 0.0f, 0.0f);
    glRotatef(angles[2], 0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    for (const auto& quad : quads) {
        for (int i = 0; i < 4; ++i) {
            glTexCoord2fv(kTexCoords[i]);
            glVertex3fv(quad[i]);
        }
    }
    glEnd();
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
}
