// The OpenGL side of the widgets' drawing.
#include "render/Texture.h"
#include "ui/widgets/Draw.h"
#include "ui/widgets/Font.h"

#include <GL/gl.h>

namespace {

// Keeps no data of its own: every call acts at once on the current GL context, so one must be
// current whenever a method runs.
class cOpenGLGuiRenderer : public cGuiRenderer {
public:
    // The upload comes before the bind, so name is the bound texture afterwards, whatever the
    // upload binds on its way.
    void BindTexture(unsigned name) override {
        UploadDeferredTexture(name);
        glBindTexture(GL_TEXTURE_2D, name);
    }

    // tex and area run in parallel, count entries each. The corners go round from (x, y), and a
    // negative w or h draws the quad mirrored.
    void Quads(const TexRect* tex, const rect* area, int count) override {
        glBegin(GL_QUADS);
        for (int i = 0; i < count; ++i) {
            const TexRect& t = tex[i];
            const rect& r = area[i];
            glTexCoord2f(t.u, t.v);
            glVertex2i(r.x, r.y);
            glTexCoord2f(t.u + t.w, t.v);
            glVertex2i(r.x + r.w, r.y);
            glTexCoord2f(t.u + t.w, t.v + t.h);
            glVertex2i(r.x + r.w, r.y + r.h);
            glTexCoord2f(t.u, t.v + t.h);
            glVertex2i(r.x, r.y + r.h);
        }
        glEnd();
    }

    // Blending an opaque texel at full alpha gives the texel itself; without
    // blending the driver skips reading the frame.  A colour with alpha below
    // one still blends.
    void OpaqueQuads(const TexRect* tex, const rect* area, int count) override {
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        const bool blending = glIsEnabled(GL_BLEND);
        // Past this test blending is known to be on, so the glEnable at the end restores exactly
        // the state found here.
        if (colour[3] < 1.0f || !blending) {
            Quads(tex, area, count);
            return;
        }
        glDisable(GL_BLEND);
        Quads(tex, area, count);
        glEnable(GL_BLEND);
    }

    void ColouredQuad(const rect& r, const float* rgba) override {
        glPushAttrib(GL_CURRENT_BIT);
        glColor4f(rgba[0], rgba[1], rgba[2], rgba[3]);
        glBegin(GL_QUADS);
        glVertex2i(r.x, r.y);
        glVertex2i(r.x + r.w, r.y);
        glVertex2i(r.x + r.w, r.y + r.h);
        glVertex2i(r.x, r.y + r.h);
        glEnd();
        glPopAttrib();
    }

    // Needs a matching PopColour; nested pairs give the colours back in reverse order.
    void PushColour(const float* rgba) override {
        glPushAttrib(GL_CURRENT_BIT);
        glColor4fv(rgba);
    }

    void PopColour() override { glPopAttrib(); }

    // Returns the first of 256 consecutive list names, or 0 when GL has none to give, which Glyphs
    // takes as nothing to draw.
    unsigned BuildGlyphLists(float glyphWidth, float glyphHeight, int spacing) override {
        const GLuint base = glGenLists(256);
        if (base == 0)
            return 0;
        for (int i = 0; i < 256; ++i) {
            // Cell 33 is column 1, row 2: u = 0.0625, v = 0.125. Rows count from the sheet's top
            // while GL's v grows upwards, so the cell spans 0.8125 to 0.875.
            const float u = static_cast<float>(i % 16) / 16.0f;
            const float v = static_cast<float>(i / 16) / 16.0f;
            glNewList(base + i, GL_COMPILE);
            glBegin(GL_QUADS);
            glTexCoord2f(u, 1.0f - (v + 0.0625f));
            glVertex2f(0.0f, 0.0f);
            glTexCoord2f(u + 0.0625f, 1.0f - (v + 0.0625f));
            glVertex2f(glyphWidth, 0.0f);
            glTexCoord2f(u + 0.0625f, 1.0f - v);
            glVertex2f(glyphWidth, glyphHeight);
            glTexCoord2f(u, 1.0f - v);
            glVertex2f(0.0f, glyphHeight);
            glEnd();
            // The advance is part of the list: calling it moves the matrix, so the next glyph
            // lands beside this one. Width 16 with spacing -6 advances 10 units.
            glTranslatef(static_cast<float>(spacing) + glyphWidth, 0.0f, 0.0f);
            glEndList();
        }
        return base;
    }

    void Glyphs(const cTextRender&, unsigned listBase, const std::string& text, int x, int y,
                float sx, float sy) override {
        if (listBase == 0 || text.empty())
            return;
        // Moving before scaling keeps x and y in unscaled units, while glyphs and their advances
        // are stretched. The push and pop undo the advances the lists leave in the matrix.
        glPushMatrix();
        glTranslatef(static_cast<float>(x), static_cast<float>(y), 0.0f);
        if (sx != 1.0f || sy != 1.0f)
            glScalef(sx, sy, 1.0f);
        // The list of byte b is listBase - 32 + b; unsigned arithmetic wraps
        // the same way GL adds the base.
        glListBase(listBase - 32u);
        // With listBase 1, 'A' (65) calls list 34, which is cell 33.
        glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
        glPopMatrix();
    }

    void BeginGui() override {
        glEnable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
    }

    // Sets fixed states rather than those BeginGui found: lighting is on afterwards, even if it
    // was off before.
    void EndGui() override {
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_LIGHTING);
    }
};

} // namespace

cGuiRenderer& OpenGLGuiRenderer() {
    static cOpenGLGuiRenderer renderer;
    return renderer;
}
