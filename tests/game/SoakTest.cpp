// A long run of the real game, played by a bot the way a player plays: it
// follows the ball with the bat through the mouse, serves with a click, and
// starts a new game at the next cell of the level grid whenever a game ends.
// Every minute it samples the game's resident memory and the sizes of its
// object list, timed-call list and texture table, and fails when they grow.
// Not part of the test command: scripts/soak runs it for a given time.
#include "game/harness/GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

bool IsBright(const unsigned char* c) {
    return c[0] > 200 && c[1] > 200 && c[2] > 200;
}

// Mean x of the pixels in a band of the play field that pass the test, or -1.
template <class Test> double MeanX(const Picture& p, int y0, int y1, Test test, int least) {
    double sum = 0.0;
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = 215; x <= 820; ++x)
            if (test(p.At(x, y))) {
                sum += x;
                ++n;
            }
    return n >= least ? sum / n : -1.0;
}

struct Sample {
    int minute = 0;
    long rssKb = 0;
    long objects = -1, timedCalls = -1, textures = -1, pictures = -1;
};

long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// The table sizes, read from the running game by the debugger (the game has
// no such report of its own; reading it from outside adds none).  The
// texture table keeps a "$empty$" placeholder for every theme texture a
// theme change drops and appends the next theme's ones, by design; the
// textures that hold pictures are counted apart.
void ReadCounts(const cGameRun& run, pid_t pid, Sample& s) {
    const std::string textures = "cResourceManager::Textures._M_impl";
    const std::string script = run.PathOf(".test/counts.gdb");
    run.WriteFile(".test/counts.gdb", "p g_Game.objects._M_impl._M_node._M_size\n"
                                      "p g_Game.timedCalls.m_Calls._M_impl._M_finish - "
                                      "g_Game.timedCalls.m_Calls._M_impl._M_start\n"
                                      "set $n = " +
                                          textures + "._M_finish - " + textures +
                                          "._M_start\n"
                                          "p $n\n"
                                          "set $live = 0\n"
                                          "set $i = 0\n"
                                          "while $i < $n\n"
                                          "  if " +
                                          textures +
                                          "._M_start[$i]->fileName._M_dataplus._M_p[0] != '$'\n"
                                          "    set $live = $live + 1\n"
                                          "  end\n"
                                          "  set $i = $i + 1\n"
                                          "end\n"
                                          "p $live\n");
    const std::string out =
        run.Command("gdb -p " + std::to_string(pid) + " -batch -nx -x " + script);
    std::istringstream lines(out);
    std::string line;
    std::vector<long> values;
    while (std::getline(lines, line))
        if (line.size() > 1 && line[0] == '$' && line.find(" = ") != std::string::npos)
            values.push_back(std::atol(line.c_str() + line.find(" = ") + 3));
    if (values.size() == 4) {
        s.objects = values[0];
        s.timedCalls = values[1];
        s.textures = values[2];
        s.pictures = values[3];
    }
}

// Growth: every sample of the last third above every sample of the first
// third by more than the slack (the object and call lists change with the
// level being played; a leak outgrows that).
template <class Field> bool Grows(const std::vector<Sample>& samples, Field field, long slack) {
    const std::size_t third = samples.size() / 3;
    if (third == 0)
        return false;
    long firstMax = 0, lastMin = -1;
    for (std::size_t i = 0; i < third; ++i)
        firstMax = std::max(firstMax, field(samples[i]));
    for (std::size_t i = samples.size() - third; i < samples.size(); ++i)
        lastMin = lastMin < 0 ? field(samples[i]) : std::min(lastMin, field(samples[i]));
    return lastMin > firstMax + slack;
}

// The pictures fill the texture table as the levels are first seen; once
// the bot has been round its cells their number must stay put for the
// second half of the run.
bool PicturesGrowLate(const std::vector<Sample>& samples) {
    if (samples.size() < 6)
        return false;
    return samples.back().pictures > samples[samples.size() / 2].pictures;
}

TEST(Soak, DISABLED_LevelAfterLevelWithoutGrowth) {
    const char* minutesText = std::getenv("GLIMBAR_SOAK_MINUTES");
    const int minutes = minutesText ? std::max(1, std::atoi(minutesText)) : 3;
    cGameRun run;
    // Every level of the grid open; a held ball leaves the bat on its own.
    run.WriteFile("data/mul.dat", std::string("\x64\0\0\0\0\0\0\0", 8));
    std::string settings = run.ReadFile("glimbar.set");
    const std::size_t stick = settings.find("\ntime_stick=3\n");
    ASSERT_NE(stick, std::string::npos);
    settings.replace(stick, 14, "\ntime_stick=1\n");
    run.WriteFile("glimbar.set", settings);

    pid_t game = -1;
    ASSERT_TRUE(run.StartFirstLevel(game));
    const std::string shot = cGameRun::ShotPath("soak");
    const auto start = Clock::now();
    const auto end = start + std::chrono::minutes(minutes);
    auto nextSample = start + std::chrono::minutes(1);
    std::vector<Sample> samples;
    int games = 1, cell = 0, noBat = 0;
    while (Clock::now() < end) {
        ASSERT_TRUE(run.IsRunning(game)) << "the game ended during the soak";
        Picture p;
        if (!run.Screenshot(shot) || !p.Load(shot))
            continue;
        const double batX = MeanX(p, 640, 665, IsWarm, 20);
        if (batX < 0) {
            // No bat for a while: the game is over and the start menu is
            // back; a new game starts at the next cell of the first page.
            if (++noBat >= 8) {
                cell = (cell + 1) % 8;
                run.ClickVirtual(258, 543);
                run.ClickVirtual(713, 328);
                run.ClickVirtual(544 + 111 * (cell % 4), 357 - 105 * (cell / 4));
                ++games;
                noBat = 0;
            }
        } else {
            noBat = 0;
            const double ballX = MeanX(p, 150, 637, IsBright, 6);
            if (ballX >= 0) {
                const int dx = std::clamp(static_cast<int>(ballX - batX), -60, 60);
                std::string moves = "xdotool";
                for (int moved = 0; std::abs(moved) < std::abs(dx); moved += dx < 0 ? -15 : 15)
                    moves +=
                        std::string(" mousemove_relative -- ") + (dx < 0 ? "-15" : "15") + " 0";
                if (moves.size() > 7)
                    run.Command(moves);
            }
            run.Command("xdotool click 1");
        }
        if (Clock::now() >= nextSample) {
            Sample s;
            s.minute = static_cast<int>(samples.size()) + 1;
            s.rssKb = ResidentKb(game);
            ReadCounts(run, game, s);
            samples.push_back(s);
            std::printf("minute %2d: rss %6ld KB, objects %4ld, timed calls %4ld, "
                        "texture table %4ld (pictures %4ld)\n",
                        s.minute, s.rssKb, s.objects, s.timedCalls, s.textures, s.pictures);
            std::fflush(stdout);
            nextSample += std::chrono::minutes(1);
        }
    }
    const auto lines = run.LogLines();
    const long levels = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l == "GAME: Load level finished - ok";
    });
    std::printf("games started: %d, levels loaded: %ld\n", games, levels);
    EXPECT_GT(levels, 1) << "the bot never got past its first level";
    for (const Sample& s : samples)
        EXPECT_GE(s.objects, 0) << "minute " << s.minute << ": the counts could not be read";
    EXPECT_FALSE(Grows(
        samples, [](const Sample& s) { return s.rssKb; }, 8 * 1024))
        << "resident memory grows";
    EXPECT_FALSE(Grows(
        samples, [](const Sample& s) { return s.objects; }, 64))
        << "the object list grows";
    EXPECT_FALSE(Grows(
        samples, [](const Sample& s) { return s.timedCalls; }, 32))
        << "the timed-call list grows";
    EXPECT_FALSE(PicturesGrowLate(samples)) << "the textures holding pictures grow";
    run.Signal(game, SIGTERM);
    EXPECT_NE(run.WaitForExit(game), -1);
}

} // namespace
