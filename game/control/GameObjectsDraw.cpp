// The bullets' trails: bullets have no model and are drawn as lines, yellow
// at the front through red to black at the back.
#include "game/control/Game.h"

#include <GL/gl.h>

void cGame::DrawBullets() {
    const std::vector<float> lines = GetBulletLines();
    glLineWidth(2.0f);
    glBegin(GL_LINES);
    for (std::size_t i = 0; i + 12 <= lines.size(); i += 12) {
        const float* p = lines.data() + i;
        glColor3f(1.0f, 1.0f, 0.0f);
        glVertex3fv(p);
        glColor3f(1.0f, 0.0f, 0.0f);
        glVertex3fv(p + 3);
        glColor3f(1.0f, 0.0f, 0.0f);
        glVertex3fv(p + 6);
        glColor3f(0.0f, 0.0f, 0.0f);
        glVertex3fv(p + 9);
    }
    glEnd();
    glLineWidth(1.0f);
    glColor3f(1.0f, 1.0f, 1.0f);
}
