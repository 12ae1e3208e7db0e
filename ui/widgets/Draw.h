#pragma once

#include <string>

class cTextRender;

// A rectangle in pixels (or virtual units), origin bottom-left, y up.
struct rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The smallest rectangle that holds both; an empty one (no width or no
// height) holds nothing.
rect Union(const rect& a, const rect& b);

// A rectangle of a texture in texture coordinates 0..1, v = 0 at the bottom.
struct TexRect {
    float u = 0.0f;
    float v = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

// Where the widgets draw to.  The game draws with OpenGL; tests install a
// recorder so that layout and drawing can be checked without a GL context.
class cGuiRenderer {
public:
    virtual ~cGuiRenderer() = default;

    // Texture 0 unbinds (plain colour).
    virtual void BindTexture(unsigned name) = 0;
    // count quads in one batch; quad i maps tex[i] onto area[i].
    virtual void Quads(const TexRect* tex, const rect* area, int count) = 0;
    // The same for a bound picture without alpha: nothing shows through it,
    // so it may be drawn without blending.
    virtual void OpaqueQuads(const TexRect* tex, const rect* area, int count) {
        Quads(tex, area, count);
    }
    // A plain quad in the colour r, g, b, a; the current colour is kept.
    virtual void ColouredQuad(const rect& area, const float* rgba) = 0;
    // Saves the current colour and tints what follows with rgba, until
    // PopColour puts the saved colour back.
    virtual void PushColour(const float* rgba) = 0;
    virtual void PopColour() = 0;
    // Makes the 256 glyph lists of a font; returns the first list name, 0
    // when none could be made.
    virtual unsigned BuildGlyphLists(float glyphWidth, float glyphHeight, int spacing) = 0;
    // Draws the bytes of text (each already a valid glyph of the style) with
    // the lists from listBase on, at (x, y), scaled by (sx, sy).
    virtual void Glyphs(const cTextRender& font, unsigned listBase, const std::string& text, int x,
                        int y, float sx, float sy) = 0;
    // Around the GUI's drawing: textures on and lighting off, then back.
    virtual void BeginGui() = 0;
    virtual void EndGui() = 0;
};

// The OpenGL renderer of the game.
cGuiRenderer& OpenGLGuiRenderer();
// The renderer in use; the OpenGL one unless a test installed another.
cGuiRenderer& GuiRenderer();
// nullptr puts the OpenGL renderer back.
void SetGuiRenderer(cGuiRenderer* renderer);
// What SetGuiRenderer installed last: nullptr for the OpenGL renderer.
cGuiRenderer* InstalledGuiRenderer();

// The drawing primitives of every widget; the caller binds the texture first.
void DrawTexturedQuad(const TexRect& tex, const rect& area);
// The same for a bound picture without alpha.
void DrawOpaqueQuad(const TexRect& tex, const rect& area);
// Three bands stretched only vertically: the top and bottom e pixels map
// texture height t each, the middle band the rest.
void DrawFramedQuad(const TexRect& tex, const rect& area, int e, float t);
void DrawColouredQuad(const rect& area, float r, float g, float b, float a);
// All four edges inclusive.
bool PointInRect(int x, int y, const rect& area);
