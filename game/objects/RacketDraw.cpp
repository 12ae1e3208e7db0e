// The bat's line overlays: drawn by the engine's frame, after the effects.
#include "game/objects/Racket.h"

#include <GL/gl.h>

namespace {

// Yellow at the start, then yellow and red in turn.
void DrawStrips(const std::vector<std::vector<float>>& strips) {
    if (strips.empty()) {
        return;
    }
    glLineWidth(2.0f);
    for (const std::vector<float>& strip : strips) {
        glBegin(GL_LINE_STRIP);
        glColor3f(1.0f, 1.0f, 0.0f);
        glVertex3fv(strip.data());
        for (std::size_t i = 1; i * 3 < strip.size(); ++i) {
            if ((i - 1) % 2 == 0) {
                glColor3f(1.0f, 1.0f, 0.0f);
            } else {
                glColor3f(1.0f, 0.0f, 0.0f);
            }
            glVertex3fv(strip.data() + i * 3);
        }
        glEnd();
    }
    glLineWidth(1.0f);
    glColor3f(1.0f, 1.0f, 1.0f);
}

} // namespace

void cRacket::DrawHeldBallAimLines() {
    DrawStrips(GetHeldBallAimLines());
}

void cRacket::DrawTargetLines() {
    DrawStrips(GetTargetLines());
}
