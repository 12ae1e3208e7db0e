// The game against a hostile world: damaged or absurd data files, a lost
// display, a missing runtime directory, a termination request during a
// start-up box.  Each run must reach the main loop (or end) within its time
// limit, say what it met in the log, and end on SIGTERM.
#include "game/harness/GameRun.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <stdlib.h>
#include <sys/wait.h>

namespace {

using namespace std::chrono_literals;

const char kMainLoop[] = "MAIN: Starting Main Loop";

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

bool HasLine(const cGameRun& run, const std::string& prefix) {
    for (const std::string& line : run.LogLines())
        if (line.rfind(prefix, 0) == 0)
            return true;
    return false;
}

void PutInt(std::string& out, int value) {
    out.append(reinterpret_cast<const char*>(&value), 4);
}
void PutFloats(std::string& out, int count, float value) {
    for (int i = 0; i < count; ++i)
        out.append(reinterpret_cast<const char*>(&value), 4);
}

// A morph file of one frame: one point and no triangles.
std::string MorphWithoutTriangles() {
    std::string out;
    PutInt(out, 1);
    PutFloats(out, 16, 0.0f);
    PutInt(out, 1); // vertices
    PutInt(out, 0); // triangles
    PutFloats(out, 2 + 3 + 3, 0.5f);
    return out;
}

// Replaces the first line of a file that starts with `from`.
void ReplaceLine(cGameRun& run, const std::string& file, const std::string& from,
                 const std::string& to) {
    std::string text = run.ReadFile(file);
    const std::size_t at = text.find("\n" + from);
    ASSERT_NE(at, std::string::npos) << file << ": " << from;
    const std::size_t end = text.find('\n', at + 1);
    text.replace(at + 1, end - at - 1, to);
    run.WriteFile(file, text);
}

struct HostileFile {
    const char* name;
    const char* file; // written into the start directory
    std::string bytes;
    const char* logLine; // expected by the main loop; "" for none
};

class HostileFileTest : public ::testing::TestWithParam<HostileFile> {};

TEST_P(HostileFileTest, TheGameReachesTheMainLoopSaysWhatItMetAndEnds) {
    const HostileFile& c = GetParam();
    cGameRun run;
    run.WriteFile(c.file, c.bytes);
    const pid_t game = run.Start();
    ASSERT_TRUE(run.WaitForLogLine(kMainLoop, 30s)) << Join(run.LogLines());
    if (c.logLine[0] != '\0') {
        EXPECT_TRUE(HasLine(run, c.logLine)) << Join(run.LogLines());
    }
    run.Signal(game, SIGTERM);
    EXPECT_NE(run.WaitForExit(game, 10s), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileFileTest,
    ::testing::Values(
        HostileFile{"TwoBillionLevels", "data/vantor.lvs",
                    "[levels]\n2000000000\n[delta_level]\n1\n[end]\n",
                    "GAME: level list vantor.lvs holds no level"},
        HostileFile{"LargestGroupSize", "data/vantor.lvs",
                    "[levels]\n30\n[delta_level]\n2147483647\n[end]\nL=0\nTh=0\n", ""},
        HostileFile{"EmptySecondSet", "data/vantor1.lvs", "",
                    "GAME: level list vantor1.lvs holds no level"},
        HostileFile{"DamagedSample", "data/sound/sound010.ogg", std::string(300, '\x55'),
                    "SOUND:     sample sound010.ogg damaged or unreadable - skipped"},
        HostileFile{"DamagedModule", "data/sound/level2.mod", "M.K." + std::string(100, '\x01'),
                    "SOUND:     module level2.mod damaged or unreadable - skipped"},
        HostileFile{"EmptyAnimationList", "data/models/ball.ani", "\n",
                    "MODEL: ball.ani has no set count - no animation sets"},
        HostileFile{"EmptyPictureList", "data/fire.ifl", "\n\n",
                    "TEXTURE: fire.ifl lists no pictures"},
        HostileFile{"MorphWithoutTriangles", "data/morph/com_00.bmb", MorphWithoutTriangles(), ""}),
    [](const ::testing::TestParamInfo<HostileFile>& info) { return std::string(info.param.name); });

TEST(HostileStartTest, AbsurdFontSpacingStillDrawsTheMenu) {
    cGameRun run;
    ReplaceLine(run, "data/game.dat", "font0.png ", "font0.png 2147483647");
    const pid_t game = run.Start();
    ASSERT_TRUE(run.WaitForLogLine(kMainLoop, 30s)) << Join(run.LogLines());
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(run.IsRunning(game));
    run.Signal(game, SIGTERM);
    EXPECT_NE(run.WaitForExit(game, 10s), -1);
}

// Without its bat and ball models a level is still playable: plain shapes
// stand in, and the start says so.
TEST(HostileStartTest, MissingBatAndBallModelsGetStandIns) {
    cGameRun run;
    std::filesystem::remove(run.PathOf("data/models/racket.3ds"));
    run.WriteFile("data/models/ball.3ds", "MM\x10\x00\x00\x00");
    pid_t game = -1;
    ASSERT_TRUE(run.StartFirstLevel(game)) << Join(run.LogLines());
    EXPECT_TRUE(HasLine(run, "GAME: model racket.3ds is missing or unreadable - a plain box"))
        << Join(run.LogLines());
    EXPECT_TRUE(HasLine(run, "GAME: model ball.3ds is missing or unreadable - a plain sphere"))
        << Join(run.LogLines());
    EXPECT_FALSE(HasLine(run, "GAME: AddObject: model 2 ")) << Join(run.LogLines());
    EXPECT_FALSE(HasLine(run, "GAME: AddObject: model 0 ")) << Join(run.LogLines());
    EXPECT_FALSE(run.Shot("standins").rgb.empty());
    run.Signal(game, SIGTERM);
    EXPECT_NE(run.WaitForExit(game, 10s), -1);
}

TEST(HostileStartTest, LosingTheDisplayEndsTheGameAtOnce) {
    cGameRun run;
    const pid_t game = run.Start();
    ASSERT_TRUE(run.WaitForLogLine(kMainLoop));
    run.KillServer();
    const int status = run.WaitForExit(game, 3s);
    ASSERT_NE(status, -1) << "still running 3 s after the display went away";
    EXPECT_TRUE(HasLine(run, "VIDEO: the connection to the display is lost - the game ends"))
        << Join(run.LogLines());
}

// Without a display SDL falls back to drivers that show nothing; the game
// would run there unseen for ever.  It refuses them at once, on the terminal
// and in the log.
TEST(HostileStartTest, NoDisplayEndsTheStartWithAMessage) {
    const struct {
        const char* environment;
        const char* driver;
    } cases[] = {
        {"DISPLAY= SDL_VIDEODRIVER=offscreen", "offscreen"},
        {"DISPLAY= SDL_VIDEODRIVER=dummy", "dummy"},
        // No variable chooses the driver: SDL itself falls back.
        {"DISPLAY=", "offscreen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        cGameRun run;
        const std::string output = run.Command(
            "cd '" + run.Dir() + "' && env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "
            "XDG_RUNTIME_DIR='" + run.PathOf(".test/run") + "' XDG_CONFIG_HOME='" +
            run.PathOf(".test/config") + "' " + c.environment +
            " timeout 20 ./glimbar 2>&1 >/dev/null; echo \"status=$?\"");
        EXPECT_NE(output.find("no display to show the game on"), std::string::npos) << output;
        EXPECT_NE(output.find("xvfb-run"), std::string::npos) << output;
        EXPECT_NE(output.find("status=1\n"), std::string::npos) << output;
        EXPECT_TRUE(HasLine(run, std::string("MAIN: no display to show the game on (the only video "
                                             "driver at hand is \"") +
                                     c.driver + "\", which shows nothing) - the game ends"))
            << Join(run.LogLines());
    }
}

TEST(HostileStartTest, TerminationDuringTheStartUpBoxEndsTheGame) {
    cGameRun::Options options;
    options.suppressDriverWarning = false;
    cGameRun run(options);
    const pid_t game = run.Start();
    ASSERT_NE(run.WaitForWindow("Warning"), "") << "no warning";
    run.Signal(game, SIGTERM);
    const int status = run.WaitForExit(game, 3s);
    ASSERT_NE(status, -1) << "the box held the termination back";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_TRUE(HasLine(run, "MAIN: terminated before the main loop")) << Join(run.LogLines());
}

// Without a runtime directory the lock goes to the temporary directory; with
// no place for a lock at all the game runs and says so.
TEST(HostileStartTest, LockFallsBackToTheTemporaryDirectoryThenToNone) {
    {
        // A temporary directory of this test's own, so that no other copy
        // on the machine shares the lock.
        const TempDirectory tmpDir;
        const std::string tmp = tmpDir.Path().string();
        cGameRun::Options options;
        options.environment = {"XDG_RUNTIME_DIR=/nonexistent/run", "TMPDIR=" + tmp};
        cGameRun run(options);
        const pid_t game = run.Start();
        ASSERT_TRUE(run.WaitForLogLine(kMainLoop)) << Join(run.LogLines());
        EXPECT_FALSE(HasLine(run, "MAIN: no lock file can be made"));
        EXPECT_TRUE(std::filesystem::exists(tmp + "/VantorMutex.lock"));
        // A second copy still finds the first one's lock and ends.
        const pid_t second = run.Start();
        EXPECT_NE(run.WaitForExit(second, 10s), -1);
        EXPECT_TRUE(run.IsRunning(game));
        run.Signal(game, SIGTERM);
        EXPECT_NE(run.WaitForExit(game, 10s), -1);
    }
    cGameRun::Options options;
    options.environment = {"XDG_RUNTIME_DIR=/nonexistent/run", "TMPDIR=/nonexistent/tmp"};
    cGameRun run(options);
    const pid_t game = run.Start();
    ASSERT_TRUE(run.WaitForLogLine(kMainLoop)) << Join(run.LogLines());
    EXPECT_TRUE(
        HasLine(run, "MAIN: no lock file can be made - running without the single-copy check"))
        << Join(run.LogLines());
    run.Signal(game, SIGTERM);
    EXPECT_NE(run.WaitForExit(game, 10s), -1);
}

} // namespace
