#pragma once

#include <string>

class cTexture;

// What the graphics driver says about itself and about the textures it
// holds, for the developer console's reports.  Needs a current GL context;
// without one every text is empty and every count 0.

enum DriverString { DS_RENDERER, DS_VENDOR, DS_VERSION, DS_EXTENSIONS };
std::string GetDriverString(DriverString which);

struct TextureState {
    bool compressed = false;
    int internalFormat = 0; // of a compressed texture
    int memorySize = 0;     // bytes, as cTexture::MemorySize counts them
    int resident = 0;       // frames the driver keeps resident
};

// Binds the texture's current frame the way drawing does (an animated texture
// advances by ms) and reads its state.
TextureState QueryTextureState(cTexture& texture, unsigned ms);
