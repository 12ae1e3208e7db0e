#pragma once

#include "platform/Gamma.h"
#include "render/Background.h"

#include <list>

class cEffect;
class cModel;
class cMorph;

// The OpenGL render engine: the window's GL context, the screen and window
// sizes, the four draw lists, the embedded background and the camera.  It draws
// one 3D frame per tick in a fixed order of passes.
class cEngine {
public:
    // With a window the engine starts at once; the game passes none and
    // calls Init later.
    explicit cEngine(WindowHandle window = nullptr);
    ~cEngine();

    cEngine(const cEngine&) = delete;
    cEngine& operator=(const cEngine&) = delete;

    bool Init(WindowHandle window);
    void Free();
    // Empties the four draw lists, deleting every entry.
    void Unload();

    // Queues a model instance on the opaque or, when transparent, the additive
    // list; the engine owns it from now on.
    void AddModel(cModel* model);
    void AddEffect(cEffect* effect);

    // One 3D frame of the window.  While the GUI covers the whole window the
    // colour clear is left out, as nothing of it would show.
    void DrawFrame(unsigned ms);
    // One 3D frame into an off-screen picture (a level thumbnail): no GUI
    // covers it, so it is always cleared first, whatever the window shows.
    void DrawPicture(unsigned ms);
    void EndFrame(unsigned ms);
    // The window lost its picture (uncovered, restored): the next frame must
    // be drawn even if nothing in it changed.
    void Invalidate();
    // Whether the screen may differ from the last frame shown for reasons the
    // frame's own drawing calls do not tell: the window lost its picture, or
    // a texture got new pixels.
    bool ScreenChanged() const;
    // Copies what the frame shows so far into a texture of the engine's, with
    // the current colour (the GUI's 2D mode).
    void SaveScreen();
    // A kept picture exists and has the viewport's size.
    bool HasSavedScreen() const;
    // Draws the kept picture over the viewport, or over the given rectangle
    // of it (pixels from the bottom left), and puts the kept colour back (the
    // GUI's 2D mode, textures on).
    void DrawSavedScreen();
    void DrawSavedScreen(int x, int y, int width, int height);
    // Whether EndFrameIn can show a part of the window alone.
    bool CanShowArea() const;
    // Ends a frame that drew only within the rectangle and moved no scene:
    // only that part of the window is shown anew, where the driver can.
    void EndFrameIn(int x, int y, int width, int height);
    // 0 enters the 2D mode of the GUI, 1 goes back to 3D; other calls do nothing.
    void Set2DMode(int mode);
    void SetProjection(int height, int width);
    // A caller that fits the window again before anything is drawn (the
    // start's settings, which apply the display mode next) passes false for
    // present: the window is not shown black at the size it passes through.
    void SetFullscreen(bool on, bool present = true);
    // Depth 0 keeps the desktop's depth.
    bool ChangeResolution(int width, int height, int depth);
    void ApplyResolution();
    void SetGamma(float exponent);
    float GetGamma();
    void ApplyCamera();

    WindowHandle window = nullptr;
    bool hasContext = false; // the window's GL context exists
    int mode3D = 1;          // 1 = 3D mode, 0 = the GUI's 2D mode
    int windowedX = 0;
    int windowedY = 0;
    int viewportWidth = 0;
    int viewportHeight = 0;
    // The size the driver's buffers took at the last buffer swap, or when the
    // context was made.
    int presentedWidth = 0;
    int presentedHeight = 0;
    int windowedWidth = 0;
    int windowedHeight = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    int screenDepth = 0;
    float startGamma = 0.0f;
    bool fullscreen = false;
    std::list<cModel*> opaqueModels;
    std::list<cModel*> additiveModels;
    std::list<cMorph*> morphs;
    std::list<cEffect*> effects;
    cBackground background;
    float cameraPos[3] = {0.0f, 0.0f, 0.0f};
    float cameraAngles[3] = {0.0f, 0.0f, 0.0f}; // degrees about Y, X and Z
    bool frozen = false;                        // while set DrawFrame only clears the depth buffer
    // The background's planes are drawn after the opaque models, behind them,
    // where no opaque model blends: the same picture, without shading the
    // planes where the models cover them.  Cleared, they are drawn first.
    bool planesBehindModels = true;

private:
    bool SetupPixelFormat();
    // The 3D frame; `covered`: the GUI hides it all, so the colour clear is
    // left out.
    void DrawScene(unsigned ms, bool covered);
    void PurgeLists();
    // What every shown frame notes: the uploads it showed, and that animated
    // textures may advance again.
    void NoteFrameShown();
    void EnterWindowedStyle();
    void FitWindow(bool present = true);

    bool repaint = true;       // the window needs a whole frame
    unsigned uploadsShown = 0; // texture uploads when the last frame was shown
    unsigned savedScreen = 0;  // GL texture kept by SaveScreen; 0 none yet
    int savedWidth = 0;
    int savedHeight = 0;
    float savedColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

// Sets up GL light n: black ambient, white diffuse and specular, no
// attenuation; enables it.
void SetupLight(int n);

// Sets the diffuse colour (RGBA) of GL light n.
void SetLightDiffuse(int n, const float rgba[4]);

// True when the name is a whole token of the driver's extension string.
bool HasExtension(const char* name);
// The same test on a given extension string (null: false).
bool HasExtensionIn(const char* extensions, const char* name);

// The ramp of a gamma exponent: v(i) = pow(i / 256, g) * 65536, clamped.
void MakeGammaRamp(float exponent, GammaRamp& ramp);
// Estimates the exponent of a ramp: the mean over the channels of the average
// ln(v / 65536) / ln(i / 256) over the non-zero entries.  A channel without a
// non-zero entry has no exponent and is left out; a ramp without any (a
// display that reports none) counts as the identity, 1.
float EstimateGamma(const GammaRamp& ramp);

// Engine-wide flags.
extern bool g_Accelerated;
extern bool g_HasMultitexture;
// A second texture unit can add its picture times the colour to the first's,
// and textures can repeat mirrored (the background draws two planes at once).
extern bool g_HasMultitextureAdd;
extern bool g_HasSwapControl;
extern bool g_HasTextureCompression;
extern bool g_HasEdgeClamp;
