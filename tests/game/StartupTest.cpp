#include "game/harness/GameRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>

namespace {

// Serves both as the line the tests wait for and as the marker that splits startup from shutdown
// in the expected lists.
const char kMainLoop[] = "MAIN: Starting Main Loop";

// What a normal start writes, in this order, up to the main loop.
const std::vector<std::string> kStartupLines = {
    "LOG: Log started at ",
    "cAccessibleSettings: constructor started - ok",
    "cAccessibleSettings: added resolution: 800 600 32 ",
    "MAIN: WinMain started - ok",
    "Adapter: ",
    "Monitor: ",
    "Enum current display settings... Ok",
    "MAIN: Prepare class registering...",
    "MAIN: Register class - ok",
    "MAIN: Create Window - ok",
    "GAME: Init started - ok",
    "OGL: Begin Initialization...",
    "OGL: Getting DC from window HWND = 0x",
    "OGL: Begin setup pixel format...",
    "  Calling ChoosePixelFormat with HDC = 0x",
    "  ChoosePixelFormat - ok",
    "  SetPixelFormat - ok",
    "  WARNING: PixelFormat is full GDI emulation",
    "OGL: Create Context - ok",
    "OGL: Make Current - ok",
    "OGL: Version - ",
    "OGL: Get Gamma - ok",
    "OGL: Extensions Support- ok",
    "OGL: Set Defaults - ok",
    "OGL: Hints - ok",
    "OGL: Initialization - ok",
    "GAME:    Engine init - ok",
    "GAME:    Manager load - ok",
    "GAME:    path: ",
    "GAME:    Theme load - started...",
    "GAME:    Manager (theme) loaded - ok",
    "GAME:    Theme settings loaded - ok",
    "GAME:    Morph Objects prepare - ok",
    "GAME:    Theme loaded - ok",
    "GAME:    Effects init - ok",
    "GAME:    GUI init - ok",
    "GAME:    Sound init - ok",
    "GAME:    ini file load - ok",
    "GAME:    constant file load - ok",
    "GAME: Init finished - ok",
    "GAME:    Game init - ok",
    "MAIN: Init game - ok",
    "OGL: Set game to Fullscreen",
    "MAIN: Apply Game Settings - ok",
    kMainLoop,
};

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Waits for the main loop before reading the log, because until then the log is still growing and
// the order check would fail on lines not yet written.
TEST(StartupTest, LogsTheStartInOrderUpToTheMainLoop) {
    cGameRun run;
    pid_t game = run.Start();
    ASSERT_TRUE(run.WaitForLogLine(kMainLoop));
    std::vector<std::string> lines = run.LogLines();
    std::string missing;
    EXPECT_TRUE(ContainsInOrder(lines, kStartupLines, &missing))
        << "missing or out of order: \"" << missing << "\"\n"
        << Join(lines);
    // The log starts with its own line, and nothing of WinMain comes before
    // the display-mode list.
    ASSERT_FALSE(lines.empty());
    // A reverse search limited to position 0 can match just at the start of the line, so this is a
    // prefix test that leaves the rest of the line open.
    EXPECT_EQ(lines[0].rfind("LOG: Log started at ", 0), 0u);
    EXPECT_EQ(lines[1], "cAccessibleSettings: constructor started - ok");
    // Every start records the installed version.
    EXPECT_EQ(run.ReadFile(".test/config/Software/Tesmora/Glimbar"), "version=2.1\n");
    run.Signal(game, SIGTERM);
    // WaitForExit gives -1 when the time runs out, so this demands that the game really ends,
    // whatever its status.
    EXPECT_NE(run.WaitForExit(game), -1);
}

TEST(StartupTest, ShowsTheFullScreenWindowAtTheDefaultMode) {
    cGameRun run;
    pid_t game = run.Start();
    ASSERT_TRUE(run.WaitForLogLine(kMainLoop));
    EXPECT_NE(run.FindWindow("Glimbar"), "");
    // A few frames, so the menu has opened.
    run.Command("sleep 1");

    // 800x600 is no mode of the virtual screen, so the game covers it as a
    // borderless window centred on the 1024x768 desktop.
    const Picture picture = run.Shot("startup-screen");
    ASSERT_EQ(picture.width, 1024);
    ASSERT_EQ(picture.height, 768);

    // The main menu's picture fills the window: where no button or inset
    // picture lies over it (the title band, the floor band, the left margin)
    // the window shows that picture stretched to 800x600.
    const std::string expected = run.PathOf("expected-menu.png");
    run.Command("convert " + run.PathOf("data/dlg_main.jpg") + " -resize '800x600!' " + expected);
    Picture menu;
    ASSERT_TRUE(menu.Load(expected));
    ASSERT_EQ(menu.width, 800);
    auto mean = [](const Picture& p, int cx, int cy, int c) {
        int sum = 0;
        for (int y = cy - 3; y <= cy + 3; ++y)
            for (int x = cx - 3; x <= cx + 3; ++x)
                sum += p.At(x, y)[c];
        return sum / 49.0;
    };
    std::vector<std::pair<int, int>> spots; // in the window
    for (int x = 10; x < 790; x += 40) {
        spots.emplace_back(x, 20);
        spots.emplace_back(x, 560);
    }
    for (int y = 140; y < 540; y += 40)
        spots.emplace_back(20, y);
    for (const auto& spot : spots) {
        double difference = 0.0;
        for (int c = 0; c < 3; ++c)
            difference += std::abs(mean(picture, 112 + spot.first, 84 + spot.second, c) -
                                   mean(menu, spot.first, spot.second, c));
        EXPECT_LT(difference / 3.0, 12.0) << "window point " << spot.first << "," << spot.second;
    }

    // Nothing is drawn outside the window: the desktop stays white.
    auto isWhite = [&](int x, int y) {
        const unsigned char* p = picture.At(x, y);
        return p[0] > 240 && p[1] > 240 && p[2] > 240;
    };
    for (const auto& p :
         {std::make_pair(111, 384), std::make_pair(912, 384), std::make_pair(512, 83),
          std::make_pair(512, 684), std::make_pair(5, 5), std::make_pair(1018, 762),
          std::make_pair(111, 83), std::make_pair(912, 684)})
        EXPECT_TRUE(isWhite(p.first, p.second)) << p.first << "," << p.second;
    run.Signal(game, SIGTERM);
    EXPECT_NE(run.WaitForExit(game), -1);
}

// Checks both the exit status and the shutdown log, since a process could write its last lines and
// still be killed by the signal.
TEST(StartupTest, EndsCleanlyOnTermination) {
    cGameRun run;
    pid_t game = run.Start();
    ASSERT_TRUE(run.WaitForLogLine(kMainLoop));
    run.Signal(game, SIGTERM);
    int status = run.WaitForExit(game);
    ASSERT_NE(status, -1);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::vector<std::string> lines = run.LogLines();
    std::string missing;
    // The search goes on after each match, so with the main loop line in front the shutdown lines
    // count only when they come after it.
    EXPECT_TRUE(ContainsInOrder(lines,
                                {kMainLoop, "OGL: Begin Free Engine...", "OGL: UnFreeze - ok",
                                 "OGL: Unload - ok", "OGL: Restore Defaults - ok",
                                 "OGL: Release devices and contexts - ok", "OGL: Free Engine - ok",
                                 "MAIN: Free Game Data - ok", "LOG: Log stoped at "},
                                &missing))
        << "missing or out of order: \"" << missing << "\"\n"
        << Join(lines);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("LOG: Log stoped at ", 0), 0u) << Join(lines);
}

// The first copy has to reach its main loop before the second starts, so that its startup lines
// are already in the log when the text is kept for comparison.
TEST(StartupTest, SecondCopyEndsAtOnceAndLeavesTheFirstOnesLogAlone) {
    cGameRun run;
    pid_t first = run.Start();
    ASSERT_TRUE(run.WaitForLogLine(kMainLoop));
    std::string logBefore = run.ReadFile("glimbar.log");

    pid_t second = run.Start();
    int status = run.WaitForExit(second, std::chrono::seconds(10));
    ASSERT_NE(status, -1) << "the second copy kept running";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    EXPECT_TRUE(run.IsRunning(first));
    EXPECT_EQ(run.ReadFile("glimbar.log"), logBefore);
    std::string windows = run.Command("xwininfo -root -children");
    std::size_t count = 0;
    for (std::size_t at = windows.find("\"Glimbar\""); at != std::string::npos;
         at = windows.find("\"Glimbar\"", at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << windows;

    run.Signal(first, SIGTERM);
    EXPECT_NE(run.WaitForExit(first), -1);
}

// Starts a copy of the game in a start directory by hand with its own
// session directory; returns what it wrote on stderr and its exit status.
std::string StartCopyAndReadStderr(const cGameRun& run, const std::string& startDir,
                                   const std::string& runtimeDir) {
    return run.Command("sh -c 'cd \"" + startDir + "\" && mkdir -p \"" + runtimeDir +
                       "\" && XDG_RUNTIME_DIR=\"" + runtimeDir + "\" XDG_CONFIG_HOME=\"" +
                       startDir + "/.test/config\" SDL_AUDIODRIVER=dummy timeout 30 ./glimbar " +
                       "2>&1 >/dev/null; echo status=$?'");
}

const char kAnotherCopy[] = "another copy of the game is running - this one ends";

// Two copies in one game directory would write the same files at exit: one
// started with another session directory ends too, and says why.
TEST(StartupTest, ACopyWithAnotherSessionDirectoryEndsInTheSameGameDirectory) {
    cGameRun run;
    const pid_t first = run.Start();
    ASSERT_TRUE(run.WaitForLogLine(kMainLoop));
    const std::string logBefore = run.ReadFile("glimbar.log");

    const std::string said = StartCopyAndReadStderr(run, run.Dir(), run.PathOf(".test/run2"));
    EXPECT_NE(said.find(std::string("glimbar: ") + kAnotherCopy), std::string::npos) << said;
    EXPECT_NE(said.find("status=0"), std::string::npos) << said;
    EXPECT_TRUE(run.IsRunning(first));
    EXPECT_EQ(run.ReadFile("glimbar.log"), logBefore);
    run.Signal(first, SIGTERM);
    EXPECT_NE(run.WaitForExit(first), -1);
}

// A second copy of the same session started from another directory has a
// log of its own: it says there, and on stderr, that another copy runs.
TEST(StartupTest, ASecondCopySaysThatAnotherCopyIsRunning) {
    cGameRun run;
    const pid_t first = run.Start();
    ASSERT_TRUE(run.WaitForLogLine(kMainLoop));
    cGameRun::Options options;
    options.environment.push_back("XDG_RUNTIME_DIR=" + run.PathOf(".test/run"));
    cGameRun other(options);
    const pid_t second = other.Start();
    const int status = other.WaitForExit(second, std::chrono::seconds(20));
    ASSERT_NE(status, -1) << "the second copy kept running";
    EXPECT_TRUE(WIFEXITED(status));
    std::string missing;
    EXPECT_TRUE(ContainsInOrder(
        other.LogLines(),
        {"MAIN: WinMain started - ok", std::string("MAIN: ") + kAnotherCopy, "LOG: Log stoped at "},
        &missing))
        << missing << "\n"
        << Join(other.LogLines());
    const std::string said = StartCopyAndReadStderr(other, other.Dir(), run.PathOf(".test/run"));
    EXPECT_NE(said.find(std::string("glimbar: ") + kAnotherCopy), std::string::npos) << said;
    EXPECT_TRUE(run.IsRunning(first));
    run.Signal(first, SIGTERM);
    EXPECT_NE(run.WaitForExit(first), -1);
}

// After the settings are applied the monitor may be in the game's mode, and
// only an orderly end puts the desktop's back: a termination request there
// (here while the level pictures are rendered, a long step) ends the game
// through its shut-down, not at once.
TEST(StartupTest, TerminationAfterTheModeIsAppliedEndsInOrder) {
    cGameRun run;
    std::string levels = "[levels]\n40\n[delta_level]\n1\n[end]\n";
    for (int i = 0; i < 40; ++i)
        levels += "L=" + std::to_string(i) +
                  "\nTh=0\nBack=back0\nbr{\n2,1,50.00,80.00,0.00,-1,-1,1\n}br\n";
    run.WriteFile("data/vantor.lvs", levels);
    run.WriteFile("data/sys.dat", "[info]\naccelerate_warning=1\nneed_shots=1\n");
    const pid_t game = run.Start();
    ASSERT_TRUE(run.WaitForLogLine("MAIN: Apply Game Settings - ok", std::chrono::seconds(60)));
    run.Signal(game, SIGTERM);
    const bool signalledBeforeTheLoop =
        !run.WaitForLogLine(kMainLoop, std::chrono::milliseconds(0));
    const int status = run.WaitForExit(game, std::chrono::seconds(60));
    ASSERT_NE(status, -1);
    ASSERT_TRUE(signalledBeforeTheLoop) << "the start reached its main loop before the signal";
    EXPECT_TRUE(WIFEXITED(status));
    const std::vector<std::string> lines = run.LogLines();
    for (const std::string& line : lines)
        EXPECT_NE(line, "MAIN: terminated before the main loop");
    std::string missing;
    EXPECT_TRUE(ContainsInOrder(lines,
                                {"MAIN: Apply Game Settings - ok", "OGL: Free Engine - ok",
                                 "MAIN: Free Game Data - ok", "LOG: Log stoped at "},
                                &missing))
        << "missing or out of order: \"" << missing << "\"\n"
        << Join(lines);
}

// The signal is sent from outside, so the report must come from the game's own handling of
// SIGSEGV, and the process must still die of that signal afterwards.
TEST(StartupTest, CrashLeavesTheReportInTheLog) {
    cGameRun run;
    pid_t game = run.Start();
    ASSERT_TRUE(run.WaitForLogLine(kMainLoop));
    run.Signal(game, SIGSEGV);
    int status = run.WaitForExit(game);
    ASSERT_NE(status, -1);
    // WTERMSIG has a meaning only if WIFSIGNALED holds, hence the order of the two.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV);

    std::vector<std::string> lines = run.LogLines();
    std::string missing;
    EXPECT_TRUE(ContainsInOrder(
        lines,
        {kMainLoop, "Code: EXCEPTION_ACCESS_VIOLATION", "Flags: ", "Address: 0x", "Parameters("},
        &missing))
        << "missing or out of order: \"" << missing << "\"\n"
        << Join(lines);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("Parameters(", 0), 0u) << Join(lines);
}

TEST(StartupTest, FailedEngineStartReportsAndKeepsThePlayersFiles) {
    cGameRun::Options options;
    // No GL library: the window has no GL context, so the engine cannot start.
    options.environment.push_back("SDL_OPENGL_LIBRARY=/nonexistent/libGL.so.1");
    cGameRun run(options);
    const std::string settings = "[VIDEO]\nRESOLUTION=3\n";
    const std::string hiscores = std::string("\x9c\x9d\x9e\x9f", 4);
    const std::string progress("\x05\x00\x00\x00\x03\x00\x00\x00", 8);
    run.WriteFile("glimbar.ini", settings);
    run.WriteFile("data/hs.dat", hiscores);
    run.WriteFile("data/mul.dat", progress);

    pid_t game = run.Start();
    std::string box = run.WaitForWindow("Error");
    ASSERT_NE(box, "") << "no error box";
    run.PressKey(box, "Return");
    int status = run.WaitForExit(game);
    ASSERT_NE(status, -1);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    EXPECT_EQ(run.ReadFile("glimbar.ini"), settings);
    EXPECT_EQ(run.ReadFile("data/hs.dat"), hiscores);
    EXPECT_EQ(run.ReadFile("data/mul.dat"), progress);
    // The help document is opened for the player, and it is there, with the
    // section the error box and the driver warning point to.
    EXPECT_EQ(run.OpenedDocuments(), run.Dir() + "/Docs//help.html\n");
    const std::string help = run.ReadFile("Docs/help.html");
    EXPECT_NE(help.find("<h2 id=\"problems\">PROBLEMS</h2>"), std::string::npos)
        << "the help document lacks its PROBLEMS section";

    std::vector<std::string> lines = run.LogLines();
    std::string missing;
    EXPECT_TRUE(ContainsInOrder(lines,
                                {"GAME: Init started - ok", "OGL: Begin Initialization...",
                                 "OGL: Begin Free Engine...", "OGL: Free Engine - ok",
                                 "LOG: Log stoped at "},
                                &missing))
        << "missing or out of order: \"" << missing << "\"\n"
        << Join(lines);
    for (const std::string& line : lines)
        EXPECT_NE(line, kMainLoop);
}

// Overwrites the whole glimbar.set with a single entry, so the path opened must come from helpfile
// and not be the Docs path that the test above expects.
TEST(StartupTest, HelpDocumentCanBeNamedByTheGameConstants) {
    cGameRun::Options options;
    options.environment.push_back("SDL_OPENGL_LIBRARY=/nonexistent/libGL.so.1");
    cGameRun run(options);
    run.WriteFile("glimbar.set", "[other]\nhelpfile=manual//start.html\n");
    pid_t game = run.Start();
    std::string box = run.WaitForWindow("Error");
    ASSERT_NE(box, "") << "no error box";
    run.PressKey(box, "Return");
    ASSERT_NE(run.WaitForExit(game), -1);
    // The record gets one line per opening, so comparing the whole text also demands that the
    // document was opened once.
    EXPECT_EQ(run.OpenedDocuments(), run.Dir() + "/manual//start.html\n");
}

TEST(StartupTest, StartsWithoutTheThemeDirectory) {
    cGameRun run;
    std::filesystem::remove_all(run.PathOf("data/theme0"));
    pid_t game = run.Start();
    ASSERT_TRUE(run.WaitForLogLine(kMainLoop));
    std::vector<std::string> lines = run.LogLines();
    std::string missing;
    EXPECT_TRUE(ContainsInOrder(lines,
                                {"GAME:    Manager load - ok", "GAME:    path: ",
                                 "GAME:    Effects init - ok", "GAME:    Game init - ok"},
                                &missing))
        << "missing or out of order: \"" << missing << "\"\n"
        << Join(lines);
    // The search is case-sensitive and covers the whole line, not just its start.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("Theme"), std::string::npos) << line;
    run.Signal(game, SIGTERM);
    EXPECT_NE(run.WaitForExit(game), -1);
}

// Hostile model files: the bat's model with faces and no points, the
// material library with a name longer than any field (read once per material
// of the list), a model file without meshes and a missing one.  The game
// starts, says what it refused, and ends on SIGTERM.
TEST(StartupTest, StartsWithHostileModelFiles) {
    // Writes 16 bits with the low byte first, as 3DS files store them: 0x4120 becomes the bytes
    // 0x20 0x41.
    auto word = [](unsigned v) { return std::string{char(v & 0xff), char((v >> 8) & 0xff)}; };
    // Builds a 3DS chunk from id, 32-bit length and body. The length counts the 6 header bytes too
    // and is written as two words, low one first: the 301 bytes of the long name below give 307,
    // so the words 0x0133 and 0.
    auto chunk = [&](unsigned id, const std::string& body) {
        unsigned n = unsigned(6 + body.size());
        return word(id) + word(n & 0xffff) + word(n >> 16) + body;
    };
    cGameRun run;
    // One face that uses points 0, 1 and 2, while the mesh has no point list at all.
    run.WriteFile(
        "data/models/racket.3ds",
        chunk(0x4D4D,
              chunk(0x3D3D,
                    chunk(0x4000, std::string("b") + '\0' +
                                      chunk(0x4100, chunk(0x4120, word(1) + word(0) + word(1) +
                                                                      word(2) + word(7)))))));
    // After the long name comes a chunk header written by hand with length 0, less than its own 6
    // bytes, which chunk() could not produce.
    run.WriteFile(
        "data/models/materials.3ds",
        chunk(0x4D4D, chunk(0x3D3D, chunk(0xAFFF, chunk(0xA000, std::string(300, 'm') + '\0') +
                                                      word(0xA010) + word(0) + word(0)))));
    // A library without meshes listed as a model, and a listed model that is gone.
    run.WriteFile(
        "data/models/s300.3ds",
        chunk(0x4D4D, chunk(0x3D3D, chunk(0xAFFF, chunk(0xA000, std::string("m") + '\0')))));
    std::filesystem::remove(run.PathOf("data/models/bomb.3ds"));
    pid_t game = run.Start();
    ASSERT_TRUE(run.WaitForLogLine(kMainLoop));
    std::vector<std::string> lines = run.LogLines();
    std::string missing;
    EXPECT_TRUE(ContainsInOrder(
        lines, {"MODEL: s300.3ds has no meshes", "MODEL: Can't open bomb.3ds"}, &missing))
        << missing << "\n"
        << Join(lines);
    int racket = 0, materials = 0;
    for (const std::string& line : lines) {
        racket += line.rfind("3DS: racket.3ds is damaged (", 0) == 0;
        materials += line.rfind("3DS: materials.3ds is damaged (", 0) == 0;
    }
    EXPECT_GE(racket, 1) << Join(lines);
    EXPECT_GT(materials, 90) << Join(lines);
    run.Signal(game, SIGTERM);
    EXPECT_NE(run.WaitForExit(game, std::chrono::seconds(10)), -1);
}

} // namespace
