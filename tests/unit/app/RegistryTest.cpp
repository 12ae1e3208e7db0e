/*
 * Checks that a string written under a registry-style key ends up as a name=text line in a plain
 * file below XDG_CONFIG_HOME, where the backslashes of the key separate directories and its last
 * part names the file. The fixture redirects that variable before a test body runs and puts it
 * back afterwards, so the tests work only inside a temporary directory. Refused or failed writes
 * must return false and leave nothing behind.
 */
#include "app/Registry.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Points the per-user configuration directory at a temporary one.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        // Kept apart from the text, because a variable that was set to an empty value must come
        // back empty, not unset.
        m_HadOld = old != nullptr;
        // Copied before setenv below, which may invalidate the pointer that getenv returned.
        if (old)
            m_Old = old;
        setenv("XDG_CONFIG_HOME", m_Dir.File("config").c_str(), 1);
    }
    void TearDown() override {
        if (m_HadOld)
            setenv("XDG_CONFIG_HOME", m_Old.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    TempDirectory m_Dir;
    bool m_HadOld = false;
    std::string m_Old;
};

} // namespace

TEST_F(RegistryTest, CreatesTheKeyAndKeepsOtherValues) {
    EXPECT_TRUE(WriteRegistryString("Software\\Tesmora\\Glimbar", "version", "2.1", 3));
    const std::string key = "config/Software/Tesmora/Glimbar";
    EXPECT_EQ(m_Dir.Read(key), "version=2.1\n");

    EXPECT_TRUE(WriteRegistryString("Software\\Tesmora\\Glimbar", "path", "/opt/glimbar", 12));
    // The given length counts the bytes stored; it never reads past the text.
    EXPECT_TRUE(WriteRegistryString("Software\\Tesmora\\Glimbar", "version", "2.1-beta", 3));
    EXPECT_TRUE(WriteRegistryString("Software\\Tesmora\\Glimbar", "short", "ab", 50));
    // "version" now follows "path" although it was written first: a rewrite drops the old line and
    // appends the new one.
    EXPECT_EQ(m_Dir.Read(key), "path=/opt/glimbar\nversion=2.1\nshort=ab\n");
}

TEST_F(RegistryTest, RefusesWhatCouldEscapeTheKeyOrBreakTheFile) {
    struct Case {
        const char* subkey;
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"Software\\..\\..\\evil", "version", "1"}, {"", "version", "1"},
        {"Software\\\\Tesmora", "version", "1"},    {"Software\\Tesmora", "a=b", "1"},
        {"Software\\Tesmora", "version", "1\nx=2"}, {"Software\\Tesmora", "", "1"},
    };
    for (const Case& c : cases) {
        // A length of 5 covers all of "1\nx=2", so the line break is really part of the value
        // being refused.
        EXPECT_FALSE(WriteRegistryString(c.subkey, c.name, c.text, 5)) << c.subkey << " " << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists(m_Dir.File("evil")));
    EXPECT_FALSE(std::filesystem::exists(m_Dir.File("config/Software/Tesmora")));
}

TEST_F(RegistryTest, NoConfigurationDirectoryIsAQuietFailure) {
    // A file where the configuration directory should be.
    m_Dir.Write("config", "not a directory");
    EXPECT_FALSE(WriteRegistryString("Software\\Tesmora\\Glimbar", "version", "2.1", 3));
    EXPECT_FALSE(OpenRegistryKey("Software\\Tesmora\\Glimbar"));
    EXPECT_EQ(m_Dir.Read("config"), "not a directory");
}
