// Usage: glimbar_embed OUTPUT.cpp
// Draws the pictures the program carries inside itself and writes them as a
// C++ source file of byte arrays (see platform/EmbeddedArt.h).

#include <cstdio>
#include <string>
#include <vector>

#include "embed/Canvas.h"

namespace {

// `size` is C++ source text and becomes the array bound as it is. A picture with more bytes than
// the bound will not compile, while a smaller one is padded with zeros, so the constants have to
// match the canvas sizes.
void WriteArray(std::FILE* out, const char* name, const char* size,
                const std::vector<unsigned char>& bytes) {
    std::fprintf(out, "const unsigned char %s[%s] = {\n", name, size);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        std::fprintf(out, "%u,%s", bytes[i], (i % 24 == 23) ? "\n" : "");
    std::fprintf(out, "\n};\n\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    const embed::Canvas splash = embed::DrawSplash();
    const embed::Canvas icon = embed::DrawIcon();
    const std::string temporary = std::string(argv[1]) + ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "w");
    if (out == nullptr) {
        std::perror(temporary.c_str());
        return 1;
    }
    // The include has to supply the size constants named in the array bounds below.
    std::fprintf(out, "// Written by glimbar_embed: the pictures built into the program.\n"
                      "#include \"platform/EmbeddedArt.h\"\n\n");
    WriteArray(out, "g_SplashPicture", "kSplashPictureWidth * kSplashPictureHeight * 3",
               splash.Rgb());
    WriteArray(out, "g_IconPicture", "kIconPictureSize * kIconPictureSize * 4", icon.Rgba());
    // fclose still flushes buffered bytes, so its result is checked before the rename; if it
    // fails, || skips the rename and the previous output file stays as it was.
    if (std::fclose(out) != 0 || std::rename(temporary.c_str(), argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
