// Seeds: data/vantor.lvs data/vantor1.lvs
#include "FuzzSupport.h"

#include "game/control/Game.h"
#include "game/control/LevelList.h"
#include "render/DataFile.h"

// A level list with the two progress files: list, then "\n--\n", then the
// bytes of "mul.dat", then "\n--\n" and "mul1.dat".
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> parts = SplitFuzzInput(data, size, 3);
    WriteFuzzFile("list.lvs", parts[0]);
    WriteFuzzFile("mul.dat", parts[1]);
    WriteFuzzFile("mul1.dat", parts[2]);
    g_Game.ReadLevelList("list.lvs");
    std::vector<std::string> lines = SplitTextLines(parts[0]);
    LevelBlock block;
    for (int level = -1; level < 3; ++level)
        ParseLevelBlock(lines, level, block);
    return 0;
}
