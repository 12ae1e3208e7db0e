/*
 * Checks cIniFile against files in temporary directories: how text becomes sections and entries,
 * how values become ints, and what is saved. A read-write object saves when it is destroyed, so
 * the tests close it in an inner block before they read the file back. Asking for an entry also
 * creates it, and several expected results count on that.
 */
#include "app/IniFile.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

const char* const kHeader = "; Vantor ini-file\n; Glimbar by Tesmora\n\n";

} // namespace

TEST(IniFile, ReadsTheSyntaxLineByLine) {
    struct Case {
        const char* name;
        std::string text;
        IniSections expected;
    };
    // A line is a header only if it starts with "[" and has a closing "]" with a name between
    // them; other lines are entries, and one without "=" becomes a key with an empty value. Only a
    // leading ";" makes a comment, so "note;x=2" gives the key "note;x". Entries that come before
    // a header land in the section named "".
    const Case cases[] = {
        {"sections and entries",
         "; comment\n[VIDEO]\nGAMMA=10\n\nRESOLUTION=2\n[SOUND]\nENABLE=1\n",
         {{"VIDEO", {{"GAMMA", "10"}, {"RESOLUTION", "2"}}}, {"SOUND", {{"ENABLE", "1"}}}}},
        {"windows line ends are dropped",
         "[info]\r\naccelerate_warning=1\r\n\r\n;c\r\nx\r\n",
         {{"info", {{"accelerate_warning", "1"}, {"x", ""}}}}},
        {"nothing is trimmed",
         "[a b]\nkey = value\n Key=1\n",
         {{"a b", {{"key ", " value"}, {" Key", "1"}}}}},
        {"split at the first equals sign",
         "[a=b]\nk=v=w\n;x=1\nnote;x=2\n",
         {{"a=b", {{"k", "v=w"}, {"note;x", "2"}}}}},
        {"entries before the first header",
         "top=1\n[s]\nk=2\n",
         {{"", {{"top", "1"}}}, {"s", {{"k", "2"}}}}},
        {"not headers",
         "\xEF\xBB\xBF[bom]\n [x]\n[]\n[open\n",
         {{"", {{"\xEF\xBB\xBF[bom]", ""}, {" [x]", ""}, {"[]", ""}, {"[open", ""}}}}},
        {"repeated header and key merge, later value wins",
         "[x]\na=1\nb=2\n[y]\nc=3\n[x]\na=9\n",
         {{"x", {{"a", "9"}, {"b", "2"}}}, {"y", {{"c", "3"}}}}},
        {"last line without a line end", "[s]\nk=v", {{"s", {{"k", "v"}}}}},
        {"header without entries", "[empty]\n", {{"empty", {}}}},
    };
    for (const Case& c : cases) {
        TempDirectory dir;
        dir.Write("test.ini", c.text);
        cIniFile ini(dir.File("test.ini"), INI_MODE_READ);
        EXPECT_EQ(ini.GetMode(), INI_MODE_READ) << c.name;
        EXPECT_EQ(ini.GetSections(), c.expected) << c.name;
    }
}

TEST(IniFile, GetIntReadsLikeAtoiButClamps) {
    struct Case {
        const char* value;
        int expected;
    };
    const Case cases[] = {
        {"12", 12},
        {"  -7x", -7},
        {"\t+5", 5},
        {"abc", 0},
        {"", 0},
        {"0x1F", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", INT_MAX},
        {"99999999999999999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    cIniFile ini;
    for (const Case& c : cases) {
        ini["s"]["k"] = c.value;
        // No case expects 12345, so a call that left `out` alone would show up. Text without a
        // number still returns true and gives 0.
        int out = 12345;
        EXPECT_TRUE(ini.GetInt("s", "k", out));
        EXPECT_EQ(out, c.expected) << '"' << c.value << '"';
    }
}

TEST(IniFile, ReadOnlyFileIsNeverWritten) {
    TempDirectory dir;
    const std::string text = "; keep me\n[b]\nk=1\n[a]\n";
    dir.Write("glimbar.ini", text);
    {
        cIniFile ini(dir.File("glimbar.ini"), INI_MODE_READ);
        // Starting from -1 shows that a missing key sets `out` to 0. The lookup adds the section
        // in memory even in read mode, but neither it nor the SetInt below may reach the file.
        int out = -1;
        ini.GetInt("missing", "key", out);
        EXPECT_EQ(out, 0);
        EXPECT_TRUE(ini.HasSection("missing"));
        ini.SetInt("b", "k", 7);
    }
    EXPECT_EQ(dir.Read("glimbar.ini"), text);
}

TEST(IniFile, ReadWriteFileIsWrittenBackSortedWithWhatWasAskedFor) {
    TempDirectory dir;
    dir.Write(
        "glimbar.ini",
        "; old comment\r\n[b]\r\nz=1\r\nZ=2\r\n\r\n[a]\r\nk=v=w\r\ntop\r\n[\xC3\xA9]\r\nx=1\r\n"
        "[B]\r\n");
    {
        cIniFile ini(dir.File("glimbar.ini"), INI_MODE_READWRITE);
        int out = -1;
        // The lookup alone puts "asked=" into the saved file, while HasSection adds nothing: no
        // "[never]" is expected below.
        ini.GetInt("a", "asked", out);
        EXPECT_FALSE(ini.HasSection("never"));
        ini.SetInt("OTHER", "MODE", -3);
        ini["OTHER"]["USERNAME1"] = "Player1";
    }
    // Byte order: upper case before lower case, bytes above 127 last.
    EXPECT_EQ(dir.Read("glimbar.ini"), std::string(kHeader) +
                                           "[B]\n\n"
                                           "[OTHER]\nMODE=-3\nUSERNAME1=Player1\n\n"
                                           "[a]\nasked=\nk=v=w\ntop=\n\n"
                                           "[b]\nZ=2\nz=1\n\n"
                                           "[\xC3\xA9]\nx=1\n\n");
}

// Values that end in CR, as a name typed or edited on Windows may: each save
// and read must give back exactly what was stored, however often.
TEST(IniFile, ValuesEndingInCarriageReturnsComeBackAsWritten) {
    // Reading drops one CR before the newline, so "Ann\r" survives only if the saved line ends in
    // "\r\r\n".
    TempDirectory dir;
    const std::string values[] = {"Ann\r", "Ann\r\r", "\r", "a\rb", "x=\r\r\r", "plain"};
    {
        cIniFile ini(dir.File("cr.ini"), INI_MODE_READWRITE);
        int key = 0;
        for (const std::string& value : values)
            ini["OTHER"]["K" + std::to_string(key++)] = value;
    }
    // Each pass reads the last save and, as it is read-write, saves again at its end; a CR lost or
    // gained per round would show in a later pass.
    for (int save = 0; save < 3; ++save) {
        cIniFile ini(dir.File("cr.ini"), INI_MODE_READWRITE);
        int key = 0;
        for (const std::string& value : values)
            EXPECT_EQ(ini["OTHER"]["K" + std::to_string(key++)], value) << "save " << save;
    }
    // A file written on Windows still reads without its line-end CRs.
    dir.Write("win.ini", "[OTHER]\r\nUSERNAME1=Bob\r\nSHORT=\r\r\n");
    // Of the two CRs after "SHORT=" one belongs to the line end and the other is the value.
    cIniFile win(dir.File("win.ini"), INI_MODE_READ);
    EXPECT_EQ(win["OTHER"]["USERNAME1"], "Bob");
    EXPECT_EQ(win["OTHER"]["SHORT"], "\r");
}

TEST(IniFile, MissingFile) {
    TempDirectory dir;
    {
        cIniFile ini(dir.File("absent.ini"), INI_MODE_READ);
        // Mode NONE is how a caller learns that a file opened for reading was not there.
        EXPECT_EQ(ini.GetMode(), INI_MODE_NONE);
        EXPECT_TRUE(ini.GetSections().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("absent.ini")));
    {
        cIniFile ini;
        ini.Load(dir.File("sys.dat"), INI_MODE_READWRITE);
        // In read-write mode a missing file is no failure: the mode stays and the file is created
        // on destruction.
        EXPECT_EQ(ini.GetMode(), INI_MODE_READWRITE);
        ini.SetInt("info", "accelerate_warning", 1);
    }
    EXPECT_EQ(dir.Read("sys.dat"), std::string(kHeader) + "[info]\naccelerate_warning=1\n\n");
}

TEST(IniFile, EntriesWithoutHeaderComeBackUnderAnEmptyHeader) {
    TempDirectory dir;
    dir.Write("t.ini", "a=1\n[s]\nb=2\n");
    { cIniFile ini(dir.File("t.ini"), INI_MODE_READWRITE); }
    // The unnamed section sorts first, so its entries stay ahead of every named header.
    EXPECT_EQ(dir.Read("t.ini"), std::string(kHeader) + "[]\na=1\n\n[s]\nb=2\n\n");
    // "[]" is no header when read again: it is an entry of the unnamed section.
    cIniFile again(dir.File("t.ini"), INI_MODE_READ);
    EXPECT_EQ(again.GetSections(),
              (IniSections{{"", {{"[]", ""}, {"a", "1"}}}, {"s", {{"b", "2"}}}}));
}

TEST(IniFile, FindsDataFilesWhateverTheirCase) {
    TempDirectory dir;
    // The relative path below is looked up from the working directory, so the test has to move
    // into its own first.
    dir.Enter();
    dir.Write("Data/SYS.DAT", "[info]\naccelerate_warning=1\n");
    {
        cIniFile ini("data//sys.dat", INI_MODE_READWRITE);
        int out = 0;
        ini.GetInt("info", "accelerate_warning", out);
        EXPECT_EQ(out, 1);
        ini.SetInt("info", "need_shots", 0);
    }
    // Written back to the file it was read from.
    EXPECT_EQ(dir.Read("Data/SYS.DAT"),
              std::string(kHeader) + "[info]\naccelerate_warning=1\nneed_shots=0\n\n");
    // A save under the name as asked for would have made a second directory beside "Data".
    EXPECT_FALSE(std::filesystem::exists(dir.File("data")));
}
