/*
 * Draws the current frame of a morph from OpenGL client arrays once Advance has moved the
 * animation on. The frames lie one behind the other in the shared arrays, so the draw first finds
 * where its own begins. The material is looked up by table index at each draw.
 */
#include "render/Material.h"
#include "render/Morph.h"
#include "render/ResourceManager.h"

#include <GL/gl.h>

void cMorph::Draw(unsigned ms) {
    Advance(ms);
    if (finished)
        return;

    // With vertexCounts 10 and 12 before frame 2 the offset is 22: positions start at float 66,
    // texture coordinates at float 44.
    int vertexOffset = 0, faceOffset = 0;
    for (int f = 0; f < frame; ++f) {
        vertexOffset += vertexCounts[f];
        faceOffset += faceCounts[f];
    }
    glPushMatrix();
    glTranslatef(position[0], position[1], position[2]);
    glRotatef(angleY, 0, 1, 0);
    glRotatef(angleZ, 0, 0, 1);
    glMultMatrixf(matrices + 16 * frame);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords + 2 * vertexOffset);
    glVertexPointer(3, GL_FLOAT, 0, vertices + 3 * vertexOffset);
    glNormalPointer(GL_FLOAT, 0, normals + 3 * vertexOffset);

    const std::vector<cMaterial*>& materials = cResourceManager::Materials;
    cMaterial* m = material >= 0 && size_t(material) < materials.size()
                       ? materials[size_t(material)]
                       : nullptr;
    if (m && m->count <= 0)
        m = nullptr;
    if (m) {
        m->Apply(ms);
        // Set after Apply, so that the frame's alpha is the one in force for the draw.
        float colour[4] = {1, 1, 1, MorphAlpha(frame, frameCount, start_ani_frame)};
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, colour);
    }
    // Triangle indices are relative to the frame's first vertex.
    glDrawElements(GL_TRIANGLES, 3 * faceCounts[frame], GL_UNSIGNED_INT,
                   reinterpret_cast<const unsigned*>(faces) + 3 * faceOffset);
    if (m)
        m->Unapply();
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glPopMatrix();
}
