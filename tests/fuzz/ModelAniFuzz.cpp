// Seeds: data/models/*.ani data/theme*/*.ani
#include "FuzzSupport.h"

#include "render/Model.h"

namespace {

// Two bytes, low one first: 0x4110 becomes 10 41 in hex.
std::string Word(unsigned v) {
    return std::string{char(v & 0xff), char((v >> 8) & 0xff)};
}
// The length counts the six header bytes too: the ten-byte face list below gives 16, written as
// the words 16 and 0.
std::string Chunk(unsigned id, const std::string& body) {
    unsigned n = unsigned(6 + body.size());
    return Word(id) + Word(n & 0xffff) + Word(n >> 16) + body;
}

// A model of three one-face meshes for the animation sets to name.
std::string ThreeMeshes() {
    std::string objects;
    for (const char* name : {"a", "b", "c"}) {
        // Three points of three 4-byte floats, all zero: 36 bytes.
        std::string points = Word(3) + std::string(36, '\0');
        // One face: its corners 0, 1 and 2, then a flags word.
        std::string faces = Word(1) + Word(0) + Word(1) + Word(2) + Word(0);
        objects += Chunk(0x4000, std::string(name) + '\0' +
                                     Chunk(0x4100, Chunk(0x4110, points) + Chunk(0x4120, faces)));
    }
    return Chunk(0x4D4D, Chunk(0x3D3D, objects));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The model is the same for every input, so it is written only once.
    static const bool once = [] {
        WriteFuzzFile("in.3ds", ThreeMeshes());
        return true;
    }();
    (void)once;
    WriteFuzzFile("in.ani", data, size);
    cModel model;
    if (model.Load("in.3ds") == 0) {
        for (int s = 0; s < model.animSetCount; ++s) {
            for (int type = 1; type <= 5; ++type) {
                model.animSets[s].Start(type);
                model.animSets[s].Advance(100);
            }
        }
    }
    model.Free();
    return 0;
}
