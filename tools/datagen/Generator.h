#pragma once

#include <string>
#include <vector>

namespace datagen {

// One step of the data generator: writes its files below the game directory
// and returns false (after printing why) when it could not.
struct Generator {
    const char* name;
    bool (*run)(const std::string& gameDir);
};

std::vector<Generator>& Generators();

struct Registration {
    Registration(const char* name, bool (*run)(const std::string&)) {
        Generators().push_back({name, run});
    }
};

} // namespace datagen

// Registers a generator function at static start-up of the generator program.
#define DATAGEN_REGISTER(name, fn) static ::datagen::Registration datagen_reg_##fn(name, fn)
