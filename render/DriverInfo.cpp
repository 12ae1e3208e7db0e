/*
 * Asks the GL driver for its description strings and for the state of one texture.
 * QueryTextureState binds the texture first, because the level queries describe whatever is bound,
 * and leaves it bound.
 */
#include "render/DriverInfo.h"

#include "render/Engine.h"
#include "render/Texture.h"

#include <GL/gl.h>

#include <vector>

namespace {

constexpr GLenum kTextureCompressed = 0x86A1; // GL_TEXTURE_COMPRESSED_ARB

} // namespace

std::string GetDriverString(DriverString which) {
    // Indexed by DriverString, so both must keep the same order.
    static const GLenum names[] = {GL_RENDERER, GL_VENDOR, GL_VERSION, GL_EXTENSIONS};
    const GLubyte* text = glGetString(names[which]);
    // A std::string must not be built from the null that glGetString returns on failure.
    return text ? reinterpret_cast<const char*>(text) : "";
}

TextureState QueryTextureState(cTexture& texture, unsigned ms) {
    TextureState state;
    // Without frames nothing is bound, and the queries would describe
    // whatever texture was bound before.
    if (texture.names.empty())
        return state;
    texture.Bind(ms);
    // Without the extension this query would only raise a GL error.
    if (g_HasTextureCompression) {
        GLint compressed = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, kTextureCompressed, &compressed);
        state.compressed = compressed != 0;
        if (state.compressed) {
            GLint format = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
            state.internalFormat = format;
        }
    }
    state.memorySize = texture.MemorySize();
    std::vector<GLboolean> resident(texture.names.size(), GL_FALSE);
    const GLsizei count = static_cast<GLsizei>(texture.names.size());
    if (glAreTexturesResident(count, texture.names.data(), resident.data())) {
        // All resident: the driver leaves the array untouched.
        state.resident = count;
    } else {
        // With three frames of which two are resident the call returns false and the loop counts
        // 2.
        for (GLboolean r : resident)
            state.resident += r ? 1 : 0;
    }
    return state;
}
