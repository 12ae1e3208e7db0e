#include "app/TextInput.h"

#include <climits>
#include <cstdlib>

bool ReadLine(std::FILE* file, std::string& line) {
    line.clear();
    int c;
    bool any = false;
    while ((c = std::fgetc(file)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return any;
}

std::string ReadRest(std::FILE* file) {
    std::string text;
    char block[1 << 16];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0)
        text.append(block, n);
    return text;
}

bool NextLine(const std::string& text, std::size_t& pos, std::string& line) {
    if (pos >= text.size())
        return false;
    const std::size_t newline = text.find('\n', pos);
    const std::size_t end = newline == std::string::npos ? text.size() : newline;
    line.assign(text, pos, end - pos);
    pos = newline == std::string::npos ? text.size() : newline + 1;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

int ParseInt(const std::string& text) {
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}
