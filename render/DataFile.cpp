/*
 * Reads whole files into memory and cuts text into lines; ReadTextLines chains the other two
 * functions.
 */
#include "render/DataFile.h"

#include "platform/Directory.h"

#include <cstdio>

bool ReadFileBytes(const std::string& path, std::vector<unsigned char>& bytes) {
    // Cleared before the open, so a failed read leaves the buffer empty. ReadTextLines, in
    // contrast, leaves its list untouched on failure.
    bytes.clear();
    std::FILE* file = OpenDataFile(path, "rb");
    if (!file)
        return false;
    unsigned char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(file);
    return true;
}

std::vector<std::string> SplitTextLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // A final line feed adds no empty line, but blank lines inside the text are kept: "a\n\nb\n"
    // gives "a", "" and "b".
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(path, bytes))
        return false;
    lines = SplitTextLines(std::string(bytes.begin(), bytes.end()));
    return true;
}
