/*
 * Stores named text values in small per-user files, one file per key path. OpenConfigKey turns a
 * key path into a file name and creates the directories on the way, and its result is what
 * SetConfigValue takes as keyFile. An empty string from the first step is refused by the second,
 * so a caller may pass the result straight on. SetConfigValue builds the whole new content in
 * memory and hands it to WriteFileSafely in one piece.
 */
#include "platform/ConfigStore.h"

#include "platform/Directory.h"
#include "platform/SafeFile.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config.
std::string ConfigHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.config";
    return "";
}

// Splits at '/' after backslashes are converted, so "a\b/c" gives a, b, c. A leading, trailing or
// doubled separator produces an empty part and refuses the whole path. Refusing ".." keeps the key
// below the configuration directory.
bool SplitKeyPath(const std::string& keyPath, std::vector<std::string>& parts) {
    std::string path = NormalizePath(keyPath);
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        parts.push_back(part);
        start = end + 1;
    }
    return !parts.empty();
}

bool HasLineEnd(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

} // namespace

std::string OpenConfigKey(const std::string& keyPath) {
    std::vector<std::string> parts;
    std::string dir = ConfigHome();
    if (dir.empty() || !SplitKeyPath(keyPath, parts))
        return "";
    // ~/.config itself may not exist yet on a fresh account.
    if (!CreateDirectoryPath(dir))
        return "";
    // The last part names the file, so the loop stops one short of it. Directories are made from
    // the top down because CreateDirectoryPath makes one level per call.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        dir += "/" + parts[i];
        if (!CreateDirectoryPath(dir))
            return "";
    }
    return dir + "/" + parts.back();
}

bool SetConfigValue(const std::string& keyFile, const std::string& name, const std::string& text) {
    if (keyFile.empty() || name.empty() || name.find('=') != std::string::npos ||
        HasLineEnd(name) || HasLineEnd(text))
        return false;
    std::string content;
    if (std::FILE* file = std::fopen(keyFile.c_str(), "r")) {
        // Keep every other value's line as it was.
        char buffer[1024];
        std::string line;
        while (std::fgets(buffer, sizeof buffer, file)) {
            line += buffer;
            // A line longer than the buffer arrives in several pieces, which are joined here
            // before the name is compared.
            if (line.back() != '\n' && !std::feof(file))
                continue;
            // A last line without a line end gets one, or the value appended below would run into
            // it.
            if (line.back() != '\n')
                line += '\n';
            // Including the '=' in the comparison keeps "Volume=3" when "Vol" is being set.
            // Earlier lines of the same name are all dropped, and the new one goes to the end of
            // the file.
            if (line.compare(0, name.size() + 1, name + "=") != 0)
                content += line;
            line.clear();
        }
        std::fclose(file);
    }
    content += name + "=" + text + "\n";
    return WriteFileSafely(keyFile, content);
}
