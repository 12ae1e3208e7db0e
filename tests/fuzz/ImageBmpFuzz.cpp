// Seeds: data/fx/expa_0*.png>bmp data/part.png>bmp data/flame.png>bmp
#include "FuzzSupport.h"

#include "render/ImageFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzFile("in.bmp", data, size);
    ImageData image;
    bool loaded = LoadBMP("in.bmp", image);
    // An image always holds exactly its pixels; an upload reads that many.
    if (loaded && image.pixels.size() !=
                      size_t(image.width) * size_t(image.height) * size_t(image.components))
        std::abort();
    if (!loaded && !image.pixels.empty())
        std::abort();
    return 0;
}
