#pragma once

#include <vector>

// Where a small picture of the 3D scene is drawn and read back without ever
// reaching the screen: a framebuffer object when the driver has one, else a
// corner of the back buffer, read before any swap.  Reads are RGB, 8 bits a
// channel, bottom row first.
class cThumbnailTarget {
public:
    // Needs the current GL context.  Without `allowFramebuffer` the back
    // buffer is used whatever the driver offers.
    cThumbnailTarget(int width, int height, bool allowFramebuffer = true);
    ~cThumbnailTarget();

    cThumbnailTarget(const cThumbnailTarget&) = delete;
    cThumbnailTarget& operator=(const cThumbnailTarget&) = delete;

    // Directs drawing into the picture: binds the target and sets the
    // viewport.  Draw one frame after it.
    void Begin();
    // Reads the picture just drawn.
    std::vector<unsigned char> Read() const;
    // Back to the window's back buffer with its full viewport.
    void End(int windowWidth, int windowHeight);

    bool UsesFramebuffer() const { return m_Framebuffer != 0; }

    // The back-buffer fallback draws this far above the window's bottom edge.
    static constexpr int kBackBufferY = 100;

private:
    int m_Width;
    int m_Height;
    unsigned m_Framebuffer = 0;
    unsigned m_Colour = 0;
    unsigned m_Depth = 0;
    unsigned m_WindowDrawBuffer = 0;
    unsigned m_WindowReadBuffer = 0;
};
