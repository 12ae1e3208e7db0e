/*
 * Draws a small picture off screen and reads it back as tightly packed RGB. The constructor looks
 * up the framebuffer calls and builds a framebuffer with a colour and a depth renderbuffer; when
 * that cannot be done, m_Framebuffer stays 0, and that value alone steers the other methods to the
 * back buffer. A picture takes Begin, the drawing, Read and End in that order, because Read uses
 * the read buffer Begin selected and End restores the buffers Begin saved. The GL context must be
 * current throughout, the destructor included.
 */
#include "render/ThumbnailTarget.h"

#include "platform/Window.h"
#include "render/Engine.h"

#include <GL/gl.h>

#include <cstdlib>
#include <string>

namespace {

// Framebuffer-object entry points and values, the same under the core, ARB
// and EXT names.
constexpr GLenum kFramebuffer = 0x8D40;
constexpr GLenum kRenderbuffer = 0x8D41;
constexpr GLenum kColourAttachment0 = 0x8CE0;
constexpr GLenum kDepthAttachment = 0x8D00;
constexpr GLenum kFramebufferComplete = 0x8CD5;
constexpr GLenum kRgba8 = 0x8058;
constexpr GLenum kDepthComponent16 = 0x81A5;

struct FramebufferCalls {
    void(APIENTRY* genFramebuffers)(GLsizei, GLuint*) = nullptr;
    void(APIENTRY* deleteFramebuffers)(GLsizei, const GLuint*) = nullptr;
    void(APIENTRY* bindFramebuffer)(GLenum, GLuint) = nullptr;
    GLenum(APIENTRY* checkFramebufferStatus)(GLenum) = nullptr;
    void(APIENTRY* framebufferRenderbuffer)(GLenum, GLenum, GLenum, GLuint) = nullptr;
    void(APIENTRY* genRenderbuffers)(GLsizei, GLuint*) = nullptr;
    void(APIENTRY* deleteRenderbuffers)(GLsizei, const GLuint*) = nullptr;
    void(APIENTRY* bindRenderbuffer)(GLenum, GLuint) = nullptr;
    void(APIENTRY* renderbufferStorage)(GLenum, GLenum, GLsizei, GLsizei) = nullptr;

    // One missing entry point rules out the whole set, so code past this check calls the pointers
    // without testing them.
    bool Complete() const {
        return genFramebuffers && deleteFramebuffers && bindFramebuffer && checkFramebufferStatus &&
               framebufferRenderbuffer && genRenderbuffers && deleteRenderbuffers &&
               bindRenderbuffer && renderbufferStorage;
    }
};

// Joins name and suffix before the lookup: "glGenFramebuffers" with "EXT" asks for
// "glGenFramebuffersEXT".
template <typename Fn> void Load(Fn& fn, const char* name, const char* suffix) {
    const std::string full = std::string(name) + suffix;
    fn = reinterpret_cast<Fn>(GLGetProcAddress(full.c_str()));
}

// The calls of the context, looked up once per target: an entry point alone
// proves nothing, so the driver must also name the ability.
FramebufferCalls FindFramebufferCalls() {
    FramebufferCalls calls;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // atoi stops at the first dot, so "2.1" gives 2 and "4.6.0" gives 4. The ARB extension uses
    // the core names, hence no suffix for either.
    const bool core =
        (version && std::atoi(version) >= 3) || HasExtension("GL_ARB_framebuffer_object");
    const char* suffix = "";
    if (!core) {
        if (!HasExtension("GL_EXT_framebuffer_object"))
            return calls;
        suffix = "EXT";
    }
    Load(calls.genFramebuffers, "glGenFramebuffers", suffix);
    Load(calls.deleteFramebuffers, "glDeleteFramebuffers", suffix);
    Load(calls.bindFramebuffer, "glBindFramebuffer", suffix);
    Load(calls.checkFramebufferStatus, "glCheckFramebufferStatus", suffix);
    Load(calls.framebufferRenderbuffer, "glFramebufferRenderbuffer", suffix);
    Load(calls.genRenderbuffers, "glGenRenderbuffers", suffix);
    Load(calls.deleteRenderbuffers, "glDeleteRenderbuffers", suffix);
    Load(calls.bindRenderbuffer, "glBindRenderbuffer", suffix);
    Load(calls.renderbufferStorage, "glRenderbufferStorage", suffix);
    return calls;
}

// One table shared by every target: each constructor that may use a framebuffer fills it anew, and
// Begin, End and the destructor call through it.
FramebufferCalls& Calls() {
    static FramebufferCalls calls;
    return calls;
}

} // namespace

cThumbnailTarget::cThumbnailTarget(int width, int height, bool allowFramebuffer)
    : m_Width(width), m_Height(height) {
    if (!allowFramebuffer)
        return;
    FramebufferCalls& fb = Calls();
    fb = FindFramebufferCalls();
    if (!fb.Complete())
        return;
    // Both renderbuffers get the picture's size, so the attachments match.
    fb.genRenderbuffers(1, &m_Colour);
    fb.bindRenderbuffer(kRenderbuffer, m_Colour);
    fb.renderbufferStorage(kRenderbuffer, kRgba8, width, height);
    fb.genRenderbuffers(1, &m_Depth);
    fb.bindRenderbuffer(kRenderbuffer, m_Depth);
    fb.renderbufferStorage(kRenderbuffer, kDepthComponent16, width, height);
    fb.bindRenderbuffer(kRenderbuffer, 0);
    fb.genFramebuffers(1, &m_Framebuffer);
    fb.bindFramebuffer(kFramebuffer, m_Framebuffer);
    fb.framebufferRenderbuffer(kFramebuffer, kColourAttachment0, kRenderbuffer, m_Colour);
    fb.framebufferRenderbuffer(kFramebuffer, kDepthAttachment, kRenderbuffer, m_Depth);
    // The check applies to the bound framebuffer, so it has to come before the unbinding.
    const bool complete = fb.checkFramebufferStatus(kFramebuffer) == kFramebufferComplete;
    fb.bindFramebuffer(kFramebuffer, 0);
    if (complete)
        return;
    // A driver may refuse this combination: the back buffer still serves.
    fb.deleteFramebuffers(1, &m_Framebuffer);
    fb.deleteRenderbuffers(1, &m_Colour);
    fb.deleteRenderbuffers(1, &m_Depth);
    // Zeros keep the destructor from deleting these names again and make Begin choose the back
    // buffer.
    m_Framebuffer = m_Colour = m_Depth = 0;
}

cThumbnailTarget::~cThumbnailTarget() {
    if (!m_Framebuffer)
        return;
    FramebufferCalls& fb = Calls();
    fb.deleteFramebuffers(1, &m_Framebuffer);
    fb.deleteRenderbuffers(1, &m_Colour);
    fb.deleteRenderbuffers(1, &m_Depth);
}

void cThumbnailTarget::Begin() {
    GLint draw = GL_BACK, read = GL_BACK;
    // Asked before the framebuffer is bound: afterwards these queries would give its own buffers
    // instead of the window's.
    glGetIntegerv(GL_DRAW_BUFFER, &draw);
    glGetIntegerv(GL_READ_BUFFER, &read);
    m_WindowDrawBuffer = static_cast<unsigned>(draw);
    m_WindowReadBuffer = static_cast<unsigned>(read);
    if (m_Framebuffer) {
        Calls().bindFramebuffer(kFramebuffer, m_Framebuffer);
        glDrawBuffer(kColourAttachment0);
        glReadBuffer(kColourAttachment0);
        glViewport(0, 0, m_Width, m_Height);
    } else {
        // The frame is drawn where the next frame clears it again, and read
        // from the buffer it was drawn into.
        glReadBuffer(static_cast<GLenum>(draw));
        glViewport(0, kBackBufferY, m_Width, m_Height);
    }
}

std::vector<unsigned char> cThumbnailTarget::Read() const {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(m_Width) * m_Height * 3);
    glFlush();
    // Rows are packed without padding to fit the vector: a width of 50 gives 150 bytes a row,
    // which the default alignment of 4 would stretch to 152, past the vector's end. The push and
    // pop keep the caller's pixel settings.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, m_Framebuffer ? 0 : kBackBufferY, m_Width, m_Height, GL_RGB, GL_UNSIGNED_BYTE,
                 rgb.data());
    glPopClientAttrib();
    return rgb;
}

void cThumbnailTarget::End(int windowWidth, int windowHeight) {
    // Unbinding comes first, since the draw and read buffer choices belong to the bound
    // framebuffer. The viewport is not saved by Begin, so the caller passes the window's size.
    if (m_Framebuffer)
        Calls().bindFramebuffer(kFramebuffer, 0);
    glDrawBuffer(static_cast<GLenum>(m_WindowDrawBuffer));
    glReadBuffer(static_cast<GLenum>(m_WindowReadBuffer));
    glViewport(0, 0, windowWidth, windowHeight);
}
