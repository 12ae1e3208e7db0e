#include "platform/ShellOpen.h"

#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <vector>

extern char** environ;

namespace {

bool IsUrl(const std::string& target) {
    const std::size_t colon = target.find("://");
    if (colon == std::string::npos || colon == 0)
        return false;
    return std::all_of(
        target.begin(), target.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
        });
}

} // namespace

bool ShellOpen(const std::string& target) {
    if (target.empty())
        return false;
    std::string argument = target;
    if (!IsUrl(argument)) {
        std::replace(argument.begin(), argument.end(), '\\', '/');
        // An absolute path can never be taken for an option of the opener.
        if (argument[0] != '/') {
            char directory[PATH_MAX];
            if (getcwd(directory, sizeof(directory)) == nullptr)
                return false;
            argument = std::string(directory) + "/" + argument;
        }
    }
    std::vector<char*> argv = {const_cast<char*>("xdg-open"), argument.data(), nullptr};
    // The opener is not waited for: the game either goes on or ends right
    // after, and either way it must not hang on a browser.
    pid_t child = 0;
    return posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv.data(), environ) == 0;
}
