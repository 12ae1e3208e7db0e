/*
 * Runs the registered generators against a game folder. The shared list is sorted by name first,
 * so the run order does not depend on the order of registration. A failing generator is counted
 * and the rest still run; the exit code is 0 for success, 1 for failures and 2 for a missing
 * folder argument.
 */
#include "datagen/Generator.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace datagen {
std::vector<Generator>& Generators() {
    // Built on the first call, so code that runs during static initialisation in another source
    // file can already use it.
    static std::vector<Generator> all;
    return all;
}
} // namespace datagen

// Usage: glimbar_datagen GAME_DIR [NAME...]
// Runs every registered generator (or only the named ones) into GAME_DIR.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s GAME_DIR [GENERATOR...]\n", argv[0]);
        return 2;
    }
    std::string gameDir = argv[1];
    auto& all = datagen::Generators();
    std::sort(all.begin(), all.end(),
              [](const auto& a, const auto& b) { return std::strcmp(a.name, b.name) < 0; });
    int failures = 0;
    for (const auto& g : all) {
        bool wanted = argc == 2;
        // A name that matches no generator has no effect on the result.
        for (int i = 2; i < argc; ++i)
            wanted = wanted || std::strcmp(argv[i], g.name) == 0;
        if (!wanted)
            continue;
        if (!g.run(gameDir)) {
            std::fprintf(stderr, "datagen: %s failed\n", g.name);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
