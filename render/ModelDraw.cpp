/*
 * Draws a model instance: it places the model, steps its animation sets, then draws each mesh
 * under its current frame's matrix, one material group at a time. Only the texture coordinate
 * array is switched here; the vertex and normal arrays must already be enabled. Blends applies the
 * same visibility tests as Draw, so the two agree on what would be drawn.
 */
#include "render/Material.h"
#include "render/Model.h"
#include "render/ResourceManager.h"

#include <GL/gl.h>

namespace {

cMaterial* GroupMaterial(const cMaterialGroup& group) {
    const std::vector<cMaterial*>& materials = cResourceManager::Materials;
    if (group.material < 0 || size_t(group.material) >= materials.size())
        return nullptr;
    // A placeholder left by a theme change has no record to apply.
    cMaterial* material = materials[size_t(group.material)];
    return material && material->count > 0 ? material : nullptr;
}

} // namespace

void cModel::Draw(unsigned ms) {
    // A model whose keyframes failed to load has neither normals nor
    // matrices: there is nothing sound to draw.
    if (dead || hidden || !CanDraw())
        return;
    // A spin of 90 over 20 ms adds 1.8 degrees. Hidden models returned above, so they neither turn
    // nor animate.
    if (spin != 0)
        angleZ += spin * float(ms) * 0.001f;
    glPushMatrix();
    glTranslatef(position[0], position[1], position[2]);
    if (rotate) {
        // GL applies the last call first: vertices turn about Z, then Y, and are then moved into
        // position.
        glRotatef(angleY, 0, 1, 0);
        glRotatef(angleZ, 0, 0, 1);
    }
    // Stepping comes before drawing so that the meshes show the frame just reached.
    for (int s = 0; s < animSetCount; ++s)
        animSets[s].Advance(ms);
    for (int i = 0; i < meshCount; ++i)
        DrawMesh(meshes[i], ms);
    glPopMatrix();
}

bool cModel::Blends() const {
    if (dead || hidden || !CanDraw())
        return false;
    for (int i = 0; i < meshCount; ++i) {
        for (int g = 0; g < meshes[i].groupCount; ++g) {
            const cMaterial* material = GroupMaterial(meshes[i].groups[g]);
            if (material && material->Blends())
                return true;
        }
    }
    return false;
}

void cModel::DrawMesh(const cMesh& mesh, unsigned ms) {
    // Clamps a local copy and leaves currentFrame alone.
    int frame = mesh.currentFrame;
    if (frame < 0)
        frame = 0;
    if (frame >= mesh.frameCount)
        frame = mesh.frameCount - 1;
    glPushMatrix();
    // Each frame takes 16 floats, so frame 2 starts at float 32.
    glMultMatrixf(mesh.matrices + 16 * frame);
    glVertexPointer(3, GL_FLOAT, 0, mesh.vertices);
    glNormalPointer(GL_FLOAT, 0, mesh.normals);
    // A textured mesh whose file gave no texture coordinates is drawn
    // without them.
    bool texCoords = mesh.textured && mesh.texCoords;
    if (texCoords) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, mesh.texCoords);
    }
    for (int g = 0; g < mesh.groupCount; ++g) {
        const cMaterialGroup& group = mesh.groups[g];
        cMaterial* material = GroupMaterial(group);
        if (material)
            material->Apply(ms);
        glDrawElements(GL_TRIANGLES, 3 * group.faceCount, GL_UNSIGNED_INT, group.indices);
        // Undone per group, so that blending or texturing does not carry over to the next one.
        if (material)
            material->Unapply();
    }
    // Left enabled, the array would still point at this mesh's coordinates when the next mesh is
    // drawn.
    if (texCoords)
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glPopMatrix();
}
