// Seeds: data/sys.dat data/theme*/*.ini glimbar.set
#include "FuzzSupport.h"

#include "app/IniFile.h"

// The parse and both lookups only have to finish; the values read are not checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzFile("in.ini", data, size);
    cIniFile ini("in.ini", INI_MODE_READ);
    int value = 0;
    ini.GetInt("info", "need_shots", value);
    ini.GetInt("background", "r", value);
    return 0;
}
