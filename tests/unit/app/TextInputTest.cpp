/*
 * Checks ReadLine on both kinds of line end and ParseInt on signs, trailing text and values out of
 * range.
 */
#include "app/TextInput.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

std::vector<std::string> LinesOf(const std::string& text) {
    // tmpfile opens in binary mode, so the CRs under test reach ReadLine unchanged. The rewind is
    // needed between writing and reading the same stream.
    std::FILE* file = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    std::vector<std::string> lines;
    std::string line;
    while (ReadLine(file, line))
        lines.push_back(line);
    std::fclose(file);
    return lines;
}

} // namespace

TEST(TextInput, ReadLineDropsOneLineEndOfEitherSystem) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        // An empty line counts; a last line without its end too.
        {"a\n\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        // Only the "\r" just before the end goes.
        {"a\r\r\n", {"a\r"}},
        {"a\rb\n", {"a\rb"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinesOf(c.text), c.lines) << c.text;
}

TEST(TextInput, ParseIntReadsAsAtoiWithinTheIntRange) {
    struct Case {
        const char* text;
        int value;
    };
    // Parsing stops at the first character that is no digit, so "  -7x" gives -7, and "abc" gives
    // 0 just as empty text does. Values too large for an int end at the nearest limit.
    const Case cases[] = {
        {"42", 42},
        {"  -7x", -7},
        {"", 0},
        {"abc", 0},
        {"+3", 3},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseInt(c.text), c.value) << c.text;
}
