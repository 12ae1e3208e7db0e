/*
 * Owns the GL context of the window and draws the scene in a fixed order of passes: background,
 * opaque models, additive models, effects, bullets and aiming lines, then morphs. Models, morphs
 * and effects sit in lists that own them; an object is marked as finished elsewhere and deleted
 * later by a timed purge. Init must succeed before anything is drawn, and DrawScene expects an
 * identity modelview matrix, which it leaves behind again. The rest keeps viewport, window style,
 * resolution and GUI size in step, saves and redraws a copy of the screen, and converts between
 * gamma exponents and ramps.
 */
#include "render/Engine.h"

#include "app/Log.h"
#include "game/control/Game.h"
#include "game/objects/Racket.h"
#include "platform/DisplayModes.h"
#include "platform/Window.h"
#include "render/AccessibleSettings.h"
#include "render/Effect.h"
#include "render/Model.h"
#include "render/Morph.h"
#include "render/ResourceManager.h"
#include "render/Texture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

// These values are only defaults until Init has a context and can ask the driver.
bool g_Accelerated = true;
bool g_HasMultitexture = false;
bool g_HasMultitextureAdd = false;
bool g_HasSwapControl = false;
bool g_HasTextureCompression = false;
bool g_HasEdgeClamp = false;

namespace {

// Milliseconds of frame time since the draw lists were last purged.
unsigned s_PurgeClock = 0;
constexpr unsigned kPurgeIntervalMs = 10000;

// The attribute groups saved around the GUI's 2D mode: current, point,
// polygon stipple, pixel mode, lighting, fog, depth buffer, accumulation
// buffer, stencil buffer, viewport, enable and colour buffer.
constexpr GLbitfield kGuiAttribMask = 0x6FF3;

// Cuts the handle to the width that the log's %#x expects; the result is for printing only.
unsigned HandleBits(const void* handle) {
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(handle));
}

// Releases the object before its list node goes; erase never follows the stored pointer and
// returns the next node, so the loop goes on without touching the removed one.
template <class T, class Dead, class Release>
void PurgeList(std::list<T*>& list, Dead isDead, Release release) {
    for (auto it = list.begin(); it != list.end();) {
        if (isDead(*it)) {
            release(*it);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

void FreeModel(cModel* model) {
    model->Free();
    delete model;
}
void FreeMorph(cMorph* morph) {
    morph->Free();
    delete morph;
}
void FreeEffect(cEffect* effect) {
    delete effect;
}

} // namespace

// A null window leaves the engine without a context until Init is called. The result of Init is
// dropped here, so hasContext is what tells whether it worked.
cEngine::cEngine(WindowHandle initWindow) {
    if (initWindow)
        Init(initWindow);
}

cEngine::~cEngine() {
    background.Free();
    Unload();
}

bool cEngine::Init(WindowHandle initWindow) {
    g_Log.Print("OGL: Begin Initialization...\n");
    window = initWindow;
    g_Log.Print("OGL: Getting DC from window HWND = %#x\n", HandleBits(window));
    // On failure hasContext is still false, so Free skips its GL and gamma calls and only empties
    // the lists and resets the fields.
    if (!SetupPixelFormat()) {
        Free();
        return false;
    }
    g_Log.Print("OGL: Create Context - ok\n");
    GLContextMakeCurrent(window);
    hasContext = true;
    WindowGetDrawableSize(window, &presentedWidth, &presentedHeight);
    g_Log.Print("OGL: Make Current - ok\n");

    // glGetString returns null when it has no answer, and null must not reach the %s.
    if (const GLubyte* version = glGetString(GL_VERSION))
        g_Log.Print("OGL: Version - %s", reinterpret_cast<const char*>(version));

    DisplayMode desktop;
    if (g_AccessibleSettings.GetCurrentMode(&desktop)) {
        screenWidth = desktop.width;
        screenHeight = desktop.height;
    }
    g_Log.Print("OGL: Enum Display Settings - ok\n");

    // Kept so that Free can put the display's gamma back as it was found.
    startGamma = GetGamma();
    g_Log.Print("OGL: Get Gamma - ok\n");

    g_HasMultitexture = HasExtension("GL_ARB_multitexture");
    // Swap control is not a GL extension here: the driver either accepts a
    // swap interval or it does not.
    g_HasSwapControl = HasExtension("WGL_EXT_swap_control") || GLSetSwapInterval(0);
    g_HasTextureCompression = HasExtension("GL_ARB_texture_compression");
    g_HasEdgeClamp = HasExtension("GL_EXT_texture_edge_clamp");
    // True only when all three extensions are listed.
    g_HasMultitextureAdd = g_HasMultitexture && HasExtension("GL_ATI_texture_env_combine3") &&
                           HasExtension("GL_ARB_texture_mirrored_repeat");
    g_Log.Print("OGL: Extensions Support- ok\n");

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // Both arrays stay enabled from here on, so code that draws from arrays has to supply vertices
    // and normals or switch one off itself.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    // Only the threshold is set; the test itself stays off. Code that enables it drops fragments
    // with an alpha of 0.7 or less.
    glAlphaFunc(GL_GREATER, 0.7f);
    glDisable(GL_ALPHA_TEST);
    g_Log.Print("OGL: Set Defaults - ok\n");
    g_Log.Print("OGL: Hints - ok\n");
    g_Log.Print("OGL: Initialization - ok\n");
    return true;
}

// The context is made together with its pixel format; whether the format is
// accelerated is read from the renderer's name.
bool cEngine::SetupPixelFormat() {
    g_Log.Print("OGL: Begin setup pixel format...\n");
    g_Log.Print("  Calling ChoosePixelFormat with HDC = %#x\n", HandleBits(window));
    if (!window || !GLContextCreate(window))
        return false;
    g_Log.Print("  ChoosePixelFormat - ok\n");
    g_Log.Print("  SetPixelFormat - ok\n");
    const GLubyte* renderer = glGetString(GL_RENDERER);
    if (GLIsSoftwareRenderer(reinterpret_cast<const char*>(renderer))) {
        g_Log.Print("  WARNING: PixelFormat is full GDI emulation\n");
        g_Accelerated = false;
    } else {
        g_Log.Print("  PixelFormat is full accelerated\n");
    }
    return true;
}

// The order matters: gamma, lists and the saved texture are dealt with while the context still
// exists, and hasContext falls only after the context is deleted. A second call finds empty lists
// and no context and does no GL work of its own.
void cEngine::Free() {
    g_Log.Print("OGL: Begin Free Engine...\n");
    frozen = false;
    g_Log.Print("OGL: UnFreeze - ok\n");
    Unload();
    g_Log.Print("OGL: Unload - ok\n");
    if (hasContext)
        SetGamma(startGamma);
    g_Log.Print("OGL: Restore Defaults - ok\n");
    if (hasContext && savedScreen != 0)
        glDeleteTextures(1, &savedScreen);
    savedScreen = 0;
    // The size has to be reset with the name: SaveScreen allocates storage only when the size
    // differs, so a new texture with the old size remembered would get none.
    savedWidth = savedHeight = 0;
    if (hasContext) {
        GLContextReleaseCurrent();
        GLContextDelete(window);
    }
    g_Log.Print("OGL: Release devices and contexts - ok\n");
    window = nullptr;
    hasContext = false;
    g_Log.Print("OGL: Free Engine - ok\n");
}

void cEngine::Unload() {
    for (cModel* model : opaqueModels)
        FreeModel(model);
    for (cModel* model : additiveModels)
        FreeModel(model);
    for (cMorph* morph : morphs)
        FreeMorph(morph);
    for (cEffect* effect : effects)
        FreeEffect(effect);
    // Clearing the lists makes a repeated call harmless, as when the destructor runs after Free.
    opaqueModels.clear();
    additiveModels.clear();
    morphs.clear();
    effects.clear();
}

// The engine owns the model from here on. The flag is read once, so changing transparent later
// does not move the model to the other list.
void cEngine::AddModel(cModel* model) {
    if (model->transparent)
        additiveModels.push_back(model);
    else
        opaqueModels.push_back(model);
}

// Takes ownership: the effect is deleted by PurgeLists once finished, or by Unload.
void cEngine::AddEffect(cEffect* effect) {
    effects.push_back(effect);
}

// Multiplies onto the current matrix instead of loading one, so the modelview must be identity
// beforehand. Points are turned about Z, then X, then Y and moved last, which makes cameraPos an
// offset in eye space.
void cEngine::ApplyCamera() {
    glTranslatef(cameraPos[0], cameraPos[1], cameraPos[2]);
    glRotatef(cameraAngles[0], 0.0f, 1.0f, 0.0f);
    glRotatef(cameraAngles[1], 1.0f, 0.0f, 0.0f);
    glRotatef(cameraAngles[2], 0.0f, 0.0f, 1.0f);
}

void cEngine::DrawFrame(unsigned ms) {
    DrawScene(ms, g_Game.gui.HidesScreen());
}

// Draws the background even when the GUI hides the screen, unlike DrawFrame.
void cEngine::DrawPicture(unsigned ms) {
    DrawScene(ms, false);
}

void cEngine::DrawScene(unsigned ms, bool covered) {
    // Depth is cleared even while frozen; then nothing else is drawn and no animation advances.
    glClear(GL_DEPTH_BUFFER_BIT);
    if (frozen)
        return;
    background.hidden = covered;
    // Drawing the planes after the opaque models saves shading hidden pixels, but a model that
    // blends needs them in the colour buffer already. One such model sends the whole frame down
    // the other path.
    const bool behind =
        planesBehindModels && std::none_of(opaqueModels.begin(), opaqueModels.end(),
                                           [](const cModel* model) { return model->Blends(); });
    if (behind) {
        background.Clear();
        // The colour the planes leave for the models.
        glColor3f(1.0f, 1.0f, 1.0f);
    } else {
        background.Render(ms);
    }

    glMatrixMode(GL_MODELVIEW);
    ApplyCamera();
    // Positions in world coordinates: set while the camera transform is loaded.
    const GLfloat light0[4] = {0.0f, 0.0f, 170.0f, 1.0f};
    const GLfloat light1[4] = {-170.0f, 40.0f, -70.0f, 1.0f};
    const GLfloat light2[4] = {179.0f, 40.0f, -70.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, light0);
    glLightfv(GL_LIGHT1, GL_POSITION, light1);
    glLightfv(GL_LIGHT2, GL_POSITION, light2);

    glEnable(GL_LIGHTING);
    for (cModel* model : opaqueModels)
        model->Draw(ms);
    glDisable(GL_LIGHTING);
    // The planes must be in place before the additive models and effects, which blend with what
    // lies beneath them.
    if (behind)
        background.DrawPlanes(ms, true);

    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // GL stores matrices by column, so elements 0, 4, 8 and 1, 5, 9 are the first two rows: the
    // viewer's right and up axes in world coordinates. This works only while the camera transform
    // alone is loaded. With cameraAngles of (90, 0, 0), right is (0, 0, 1) and up stays (0, 1, 0).
    const float right[3] = {m[0], m[4], m[8]};
    const float up[3] = {m[1], m[5], m[9]};
    SetBillboardAxes(right, up);

    glEnable(GL_BLEND);
    // The result is s x (1 - d) + d, which never passes 1: 0.5 over 0.5 gives 0.75. The formula is
    // symmetric in its layers, so these models need no sorting.
    glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ONE);
    // Depth is still tested, so opaque models hide what is behind them, but transparent things do
    // not hide one another.
    glDepthMask(GL_FALSE);
    for (cModel* model : additiveModels)
        model->Draw(ms);

    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (cEffect* effect : effects)
        effect->Render(ms);
    // The mask also governs glClear, so leaving it off would stop the next frame's depth clear
    // from working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    g_Game.DrawBullets();
    if (g_Game.state == GS_PLAYING && g_Game.bats[0])
        g_Game.bats[0]->DrawHeldBallAimLines();
    if (g_Game.state == GS_PLAYING && g_Game.bats[0])
        g_Game.bats[0]->DrawTargetLines();

    glEnable(GL_LIGHTING);
    // Culling is off for the morphs, so their back faces show; two-sided lighting reverses the
    // normals for those faces so that they are lit from their own side.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    for (cMorph* morph : morphs)
        morph->Draw(ms);

    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
    glDisable(GL_LIGHTING);
    // The next frame's ApplyCamera builds on this identity.
    glLoadIdentity();
}

void cEngine::EndFrame(unsigned ms) {
    glFlush();
    GLSwapBuffers(window);
    // Read again after the swap, since FitWindow compares the window with the size last presented.
    WindowGetDrawableSize(window, &presentedWidth, &presentedHeight);
    repaint = false;
    NoteFrameShown();
    s_PurgeClock += ms;
    // At 16 ms a frame the purge comes with the 626th frame, at 10016 ms. It runs between frames,
    // when no draw loop is walking the lists.
    if (s_PurgeClock > kPurgeIntervalMs) {
        PurgeLists();
        s_PurgeClock = 0;
    }
}

void cEngine::Invalidate() {
    repaint = true;
}

// Copies the lower left viewport area of the current read buffer into a texture and remembers the
// current colour. The caller's texture binding is put back at the end.
void cEngine::SaveScreen() {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    if (savedScreen == 0)
        glGenTextures(1, &savedScreen);
    glBindTexture(GL_TEXTURE_2D, savedScreen);
    // Storage is allocated only for a new viewport size; otherwise the copy overwrites the
    // existing texels.
    if (savedWidth != viewportWidth || savedHeight != viewportHeight) {
        savedWidth = viewportWidth;
        savedHeight = viewportHeight;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, savedWidth, savedHeight, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, savedWidth, savedHeight);
    glGetFloatv(GL_CURRENT_COLOR, savedColour);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

// A copy taken at another viewport size counts as none, because its texels would no longer match
// the pixels.
bool cEngine::HasSavedScreen() const {
    return savedScreen != 0 && savedWidth == viewportWidth && savedHeight == viewportHeight &&
           savedWidth > 0 && savedHeight > 0;
}

void cEngine::DrawSavedScreen() {
    DrawSavedScreen(0, 0, savedWidth, savedHeight);
}

// Expects the 2D mode, where one unit is one pixel, and texturing enabled. The rectangle is
// clipped to the saved picture: x = -10 with width 50 draws columns 0 to 40, and nothing is drawn
// if no area is left. savedScreen stays bound afterwards.
void cEngine::DrawSavedScreen(int x, int y, int width, int height) {
    const int left = std::max(x, 0), bottom = std::max(y, 0);
    const int right = std::min(x + width, savedWidth), top = std::min(y + height, savedHeight);
    if (right <= left || top <= bottom)
        return;
    // One texel per pixel, sampled at its centre, copied without blending:
    // the very pixels that were kept.
    const bool blending = glIsEnabled(GL_BLEND);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, savedScreen);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    const float s0 = static_cast<float>(left) / savedWidth;
    const float s1 = static_cast<float>(right) / savedWidth;
    const float t0 = static_cast<float>(bottom) / savedHeight;
    const float t1 = static_cast<float>(top) / savedHeight;
    glBegin(GL_QUADS);
    glTexCoord2f(s0, t0);
    glVertex2i(left, bottom);
    glTexCoord2f(s1, t0);
    glVertex2i(right, bottom);
    glTexCoord2f(s1, t1);
    glVertex2i(right, top);
    glTexCoord2f(s0, t1);
    glVertex2i(left, top);
    glEnd();
    // Modulating is the mode put back for later drawing, and the colour becomes the one that was
    // current when the screen was saved.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4fv(savedColour);
    if (blending)
        glEnable(GL_BLEND);
}

bool cEngine::CanShowArea() const {
    return hasContext && GLCanSwapArea(window);
}

// Shows only part of the back buffer, clipped to the viewport. Unlike EndFrame it leaves repaint
// set and does not advance the purge clock, so a pending full repaint is not lost.
void cEngine::EndFrameIn(int x, int y, int width, int height) {
    const int left = std::max(x, 0), bottom = std::max(y, 0);
    const int right = std::min(x + width, viewportWidth);
    const int top = std::min(y + height, viewportHeight);
    glFlush();
    if (right > left && top > bottom)
        GLSwapArea(window, left, bottom, right - left, top - bottom);
    NoteFrameShown();
}

// Remembers the upload count at this moment; ScreenChanged reports a change as soon as a later
// upload moves the count.
void cEngine::NoteFrameShown() {
    uploadsShown = TextureUploadCount();
    SetTextureUpdateFlags();
}

bool cEngine::ScreenChanged() const {
    return repaint || uploadsShown != TextureUploadCount();
}

// Deletes objects marked as finished, which may be long after the mark was set. A pointer held
// elsewhere must be dropped by then.
void cEngine::PurgeLists() {
    auto modelDead = [](cModel* model) { return model->dead; };
    PurgeList(opaqueModels, modelDead, FreeModel);
    PurgeList(additiveModels, modelDead, FreeModel);
    PurgeList(
        morphs, [](cMorph* morph) { return morph->finished; }, FreeMorph);
    PurgeList(
        effects, [](cEffect* effect) { return effect->IsFinished(); }, FreeEffect);
}

// Mode 0 enters 2D and mode 1 returns to 3D. The check against mode3D makes a repeated call do
// nothing, so pushes and pops stay paired. The matrix mode is not among the saved groups, so both
// branches end on GL_MODELVIEW.
void cEngine::Set2DMode(int mode) {
    if (mode == 0 && mode3D == 1) {
        glPushAttrib(kGuiAttribMask);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        // One unit is one pixel, with the origin at the lower left corner.
        glOrtho(0.0, viewportWidth, 0.0, viewportHeight, -100.0, 100.0);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        mode3D = 0;
    } else if (mode == 1 && mode3D == 0) {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glPopAttrib();
        mode3D = 1;
    }
}

// Takes the height first. Call it in 3D mode: in 2D mode the matrices set here would be popped on
// the way back. A height of 0 becomes 1 to keep the aspect ratio finite; 800 x 600 gives 1.333.
void cEngine::SetProjection(int height, int width) {
    if (height == 0)
        height = 1;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<float>(width) / static_cast<float>(height), 1.0, 5000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    viewportWidth = width;
    viewportHeight = height;
    // Full-screen sizes are not recorded, so leaving full screen returns to the last windowed
    // size.
    if (!fullscreen) {
        windowedWidth = width;
        windowedHeight = height;
    }
}

// The viewport and the GUI always take the drawable's size: a full-screen
// window covers the mode in force, a framed one is its client area.
void cEngine::SetFullscreen(bool on, bool present) {
    fullscreen = on;
    if (on) {
        g_Log.Print("OGL: Set game to Fullscreen\n");
    } else {
        g_Log.Print("OGL: Set game to windowed mode\n");
    }
    FitWindow(present);
}

bool cEngine::ChangeResolution(int width, int height, int depth) {
    g_Log.Print("OGL: Changing resolution at %ix%ix%i...\n", width, height, depth);
    if (width == screenWidth && height == screenHeight)
        return true;
    // Depth 0 means keeping the depth of the current mode, or 16 bits if that cannot be read.
    if (depth == 0) {
        DisplayMode current;
        depth = g_AccessibleSettings.GetCurrentMode(&current) ? current.bitsPerPixel : 16;
    }
    int oldWidth = screenWidth, oldHeight = screenHeight, oldDepth = screenDepth;
    // The fields are set ahead of the switch and put back if it fails. The viewport is not touched
    // here; ApplyResolution does that.
    screenWidth = width;
    screenHeight = height;
    screenDepth = depth;
    if (g_AccessibleSettings.SetResolution(width, height, depth))
        return true;
    screenWidth = oldWidth;
    screenHeight = oldHeight;
    screenDepth = oldDepth;
    return false;
}

void cEngine::ApplyResolution() {
    g_Log.Print("OGL: Begin ApplyResolution...\n");
    FitWindow();
    g_Log.Print("  Operation complete.\n");
}

// The window style comes first because it decides the drawable size, from which the projection and
// the GUI are then set. Without a window nothing happens.
void cEngine::FitWindow(bool present) {
    if (!window)
        return;
    Invalidate();
    if (fullscreen)
        WindowSetFullscreen(window);
    else
        EnterWindowedStyle();
    int width = 0, height = 0;
    WindowGetDrawableSize(window, &width, &height);
    if (present && hasContext && (width != presentedWidth || height != presentedHeight)) {
        // Software drivers take a new window size up only at the next buffer
        // swap; without an empty black one first, the first frame after the
        // change would be drawn at the old size in a corner of the window.
        // A window still at the size its buffers have needs none.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        GLSwapBuffers(window);
        presentedWidth = width;
        presentedHeight = height;
    }
    SetProjection(height, width);
    g_Game.gui.SetScreenSize(width, height);
}

void cEngine::EnterWindowedStyle() {
    // Before the first projection the window keeps the size it was made with.
    if (windowedWidth <= 0 || windowedHeight <= 0) {
        WindowRect client;
        if (WindowGetClientRect(window, &client)) {
            windowedWidth = client.right - client.left;
            windowedHeight = client.bottom - client.top;
        }
    }
    WindowSetWindowed(window, windowedX, windowedY, windowedWidth, windowedHeight);
}

void cEngine::SetGamma(float exponent) {
    GammaRamp ramp;
    MakeGammaRamp(exponent, ramp);
    SetGammaRamp(window, ramp);
}

float cEngine::GetGamma() {
    GammaRamp ramp;
    if (!GetGammaRamp(window, &ramp))
        ramp = GammaRamp();
    return EstimateGamma(ramp);
}

void MakeGammaRamp(float exponent, GammaRamp& ramp) {
    for (int i = 0; i < 256; ++i) {
        // An exponent of 2 maps entry 128 to 0.25 x 65536 = 16384. The upper clamp matters for an
        // exponent of 0, where every entry would be 65536 and overflow 16 bits.
        float v = static_cast<float>(std::pow(i / 256.0, static_cast<double>(exponent))) * 65536.0f;
        if (v < 0.0f)
            v = 0.0f;
        if (v > 65535.0f)
            v = 65535.0f;
        auto value = static_cast<std::uint16_t>(v);
        ramp.red[i] = value;
        ramp.green[i] = value;
        ramp.blue[i] = value;
    }
}

// Reverses MakeGammaRamp: each entry yields log(output) / log(input), averaged per channel and
// then over the channels. An entry of 16384 at index 128 gives log 0.25 / log 0.5 = 2. Zero
// entries are skipped because their logarithm is infinite, and a ramp with nothing else gives 1.
float EstimateGamma(const GammaRamp& ramp) {
    const std::uint16_t* channels[3] = {ramp.red, ramp.green, ramp.blue};
    double sum = 0.0;
    int usable = 0;
    for (const std::uint16_t* channel : channels) {
        double channelSum = 0.0;
        int count = 0;
        for (int i = 0; i < 256; ++i) {
            if (channel[i] == 0)
                continue;
            channelSum += std::log(channel[i] / 65536.0) / std::log(i / 256.0);
            ++count;
        }
        if (count > 0) {
            sum += channelSum / count;
            ++usable;
        }
    }
    return usable > 0 ? static_cast<float>(sum / usable) : 1.0f;
}

// Sets colours and switches the light on, but gives it no position; DrawScene places lights 0 to 2
// in every frame.
void SetupLight(int n) {
    const GLenum light = GL_LIGHT0 + static_cast<GLenum>(n);
    const GLfloat ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glLightfv(light, GL_AMBIENT, ambient);
    glLightfv(light, GL_DIFFUSE, white);
    glLightfv(light, GL_SPECULAR, white);
    glLightf(light, GL_LINEAR_ATTENUATION, 0.0f);
    glEnable(light);
}

void SetLightDiffuse(int n, const float rgba[4]) {
    glLightfv(GL_LIGHT0 + static_cast<GLenum>(n), GL_DIFFUSE, rgba);
}

bool HasExtension(const char* name) {
    return HasExtensionIn(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}

// Matches whole names in the space-separated list. Looking for GL_EXT_texture, a hit inside
// GL_EXT_texture_edge_clamp fails because an underscore follows, and the search goes on one
// character later. A null list or an empty name gives false.
bool HasExtensionIn(const char* extensions, const char* name) {
    if (!extensions || !name || !*name)
        return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + 1, name)) {
        bool starts = at == extensions || at[-1] == ' ';
        bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends)
            return true;
    }
    return false;
}
