#include "GameWindowFixture.h"
#include "render/Engine.h"
#include "render/ImageFile.h"
#include "render/Texture.h"
#include "ui/widgets/Draw.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

class TextureMipmaps : public GameWindowTest {
protected:
    void SetUp() override { OpenWindow("Glimbar mipmaps", engine); }
    void TearDown() override {
        engine.Free();
        CloseWindow();
    }

    // Every level of the bound texture, as RGBA bytes one after the other.
    static std::string Levels(int width, int height) {
        std::string all;
        for (int level = 0; width >= 1 && height >= 1; ++level) {
            std::string pixels(static_cast<size_t>(width) * height * 4, '\0');
            glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            all += pixels;
            if (width == 1 && height == 1)
                break;
            width = width > 1 ? width / 2 : 1;
            height = height > 1 ? height / 2 : 1;
        }
        return all;
    }

    cEngine engine;
};

} // namespace

// The mipmap levels of the game's pictures are the ones GLU built.  On the
// software renderer the game averages them itself, to the same bytes; a
// hardware driver builds its own, up to rounding (Mesa rounds a little lower
// than GLU, and the steps add up over the levels).
TEST_F(TextureMipmaps, DriverBuiltLevelsMatchTheOnesGluBuilds) {
    for (const char* file : {"part.png", "dlg_main.jpg", "font0.png"}) {
        const std::string path = (data / file).string();
        ImageData image;
        ASSERT_TRUE(LoadImageFile(path, image)) << file;

        cTexture texture;
        ASSERT_EQ(texture.Create(path, true, false), 0);
        ASSERT_EQ(texture.frames, 1);
        glBindTexture(GL_TEXTURE_2D, texture.names[0]);
        const std::string driver = Levels(image.width, image.height);

        GLuint reference = 0;
        glGenTextures(1, &reference);
        glBindTexture(GL_TEXTURE_2D, reference);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gluBuild2DMipmaps(GL_TEXTURE_2D, image.components, image.width, image.height,
                          image.components == 4 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE,
                          image.pixels.data());
        const std::string glu = Levels(image.width, image.height);
        glDeleteTextures(1, &reference);
        texture.Free();

        ASSERT_EQ(driver.size(), glu.size()) << file;
        size_t offset = 0;
        int w = image.width, h = image.height;
        for (int level = 0;; ++level) {
            const size_t n = static_cast<size_t>(w) * h * 4;
            int worst = 0;
            for (size_t i = offset; i < offset + n; ++i)
                worst = std::max(worst, std::abs(static_cast<unsigned char>(driver[i]) -
                                                 static_cast<unsigned char>(glu[i])));
            EXPECT_LE(worst, level == 0 || !g_Accelerated ? 0 : 3) << file << " level " << level;
            offset += n;
            if (w == 1 && h == 1)
                break;
            w = w > 1 ? w / 2 : 1;
            h = h > 1 ? h / 2 : 1;
        }
    }
}

// A texture whose upload waited for its first bind (the game's level and
// dialog pictures) holds, once bound by a material or by the GUI, the very
// levels and filters of one uploaded at once: it draws the same pixels.
TEST_F(TextureMipmaps, ADeferredTextureHoldsWhatAnImmediateOneHolds) {
    const struct {
        const char* file;
        bool mipmaps;
        int filter;
        bool boundByTheGui;
    } cases[] = {
        {"part.png", true, 10, false},
        {"dlg_main.jpg", false, 3, true},
        {"font0.png", true, 8, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = (data / c.file).string();
        cTexture now, later;
        ASSERT_EQ(now.Create(path, c.mipmaps, false), 0);
        now.SetFilter(c.filter, -1);
        ASSERT_EQ(later.CreateDeferred(path, c.mipmaps, false), 0);
        later.SetFilter(c.filter, -1);
        EXPECT_EQ(later.width, now.width);
        EXPECT_EQ(later.components, now.components);

        GLint width = -1;
        glBindTexture(GL_TEXTURE_2D, later.names[0]);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(width, 0) << "no storage before the first bind";

        if (c.boundByTheGui)
            OpenGLGuiRenderer().BindTexture(later.names[0]);
        else
            later.Bind(0);
        const std::string deferred = Levels(now.width, now.height);
        GLint minFilter = 0, magFilter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);

        now.Bind(0);
        EXPECT_TRUE(deferred == Levels(now.width, now.height));
        GLint nowMin = 0, nowMag = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &nowMin);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &nowMag);
        EXPECT_EQ(minFilter, nowMin);
        EXPECT_EQ(magFilter, nowMag);
        now.Free();
        later.Free();
    }
}
