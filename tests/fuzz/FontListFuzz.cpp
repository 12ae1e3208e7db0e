// Seeds: data/game.dat
#include "FuzzSupport.h"

#include "render/ResourceManager.h"
#include "ui/widgets/Font.h"
#include "ui/widgets/GUIManager.h"

// The "[fonts]" section of a resource list, and text measured with each font.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzFile("game.dat", data, size);
    {
        cGUIManager gui;
        int width = 1024, height = 768;
        gui.Init("game.dat", width, height);
        for (cTextRender* font : gui.fonts) {
            rect extent;
            font->GetTextExtent("Glimbar ^1level^0 1", extent);
            float x = 100;
            font->GetCharIndexAt(x);
            font->ScaledSpacing();
        }
    }
    cResourceManager().FreeAll();
    return 0;
}
