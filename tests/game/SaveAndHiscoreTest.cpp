// What a player keeps between runs of the game: a level left with save and
// leave comes back through Continue after a restart, with its bricks and
// score; a lost game's name stands in the hiscore table, after a restart
// too.  And the first robot hit stops play for its tip until a click,
// wherever the mouse has been moved.
#include "game/harness/GameRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/wait.h>

namespace {

// Share of the pixels of a rectangle that differ clearly between two shots.
double Changed(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
    return ChangedPixels(a, b, x0, y0, x1, y1, 60) / ((x1 - x0 + 1) * (y1 - y0 + 1.0));
}

// Where the brick on the serve line (74%, 60%) stands on the screen.
constexpr int kBrokenBrick[4] = {602, 300, 644, 320};

// Lit pixels where the hiscore page writes the name of a place (0 first):
// a name lights far more of them than the "---" of an empty place.
int NameRow(const Picture& p, int place) {
    const int y = 258 + 23 * place;
    return BrightPixels(p, 550, y, 640, y + 20, kLitWhite);
}

// The message box's warm frame: a long warm row across the middle of the
// field, where no brick or robot makes one.
bool MessageBoxFrame(const Picture& p) {
    for (int y = 230; y <= 330; ++y) {
        if (WarmPixels(p, 300, y, 724, y) > 300)
            return true;
    }
    return false;
}

// The plain text of the hiscore file.
std::string Decoded(std::string bytes) {
    for (char& c : bytes)
        c = static_cast<char>(~static_cast<unsigned char>(c));
    return bytes;
}

class SaveAndHiscoreTest : public ::testing::Test {
protected:
    void Click(cGameRun& run, int virtualX, int virtualY) { run.ClickVirtual(virtualX, virtualY); }
    // Main-menu buttons by their place in the column, top first.
    void ClickMenuButton(cGameRun& run, int k) { Click(run, 258, 543 - 64 * k); }
    bool StartGame(cGameRun& run, pid_t& game) {
        // The log of an earlier run would answer the waits of this one.
        std::remove(run.PathOf("glimbar.log").c_str());
        game = run.Start();
        if (!run.WaitForLogLine("MAIN: Starting Main Loop"))
            return false;
        Wait(1.0);
        return true;
    }
    // New game, a typed name, the main set, its first cell.
    bool StartFirstLevel(cGameRun& run, pid_t& game) {
        run.WriteFile("data/sys.dat", "[info]\naccelerate_warning=1\nneed_shots=1\n");
        if (!StartGame(run, game))
            return false;
        ClickMenuButton(run, 0);
        run.TypeName("Tester");
        Wait(0.3);
        Click(run, 713, 328);
        Click(run, 544, 357);
        return run.WaitForLogLine("GAME: Load level finished - ok", std::chrono::seconds(10));
    }
    // Replaces one line of the game constants.
    bool SetConstant(cGameRun& run, const std::string& line, const std::string& value) {
        std::string settings = run.ReadFile("glimbar.set");
        const std::string old = "\n" + line + "\n";
        const std::size_t at = settings.find(old);
        if (at == std::string::npos)
            return false;
        settings.replace(at, old.size(), "\n" + value + "\n");
        run.WriteFile("glimbar.set", settings);
        return true;
    }
};

TEST_F(SaveAndHiscoreTest, SavedAndLeftLevelComesBackAfterARestart) {
    cGameRun run;
    // The first serve breaks the brick on its line; four more stay.
    run.WriteFile("data/vantor.lvs",
                  "[levels]\n2\n[delta_level]\n10\n[end]\n" +
                      Level(0, {{74, 60}, {20, 85}, {40, 85}, {60, 85}, {80, 85}}) +
                      Level(1, {{50, 50}}));
    ASSERT_TRUE(SetConstant(run, "time_stick=3", "time_stick=60"));
    pid_t game = -1;
    ASSERT_TRUE(StartFirstLevel(run, game));
    Wait(0.3);
    run.Command("xdotool click 1");
    // The ball reaches the brick on its line within a few seconds.
    Picture played;
    for (int i = 0; i < 20; ++i) {
        Wait(0.25);
        played = run.Shot("played");
        if (WarmPixels(played, kBrokenBrick[0], kBrokenBrick[1], kBrokenBrick[2], kBrokenBrick[3]) <
            50)
            break;
    }
    ASSERT_LT(
        WarmPixels(played, kBrokenBrick[0], kBrokenBrick[1], kBrokenBrick[2], kBrokenBrick[3]), 50)
        << "the served ball broke no brick";

    // Save and leave: the start menu, and the hiscore page with the score.
    run.PressKey(run.FindWindow("Glimbar"), "Escape");
    Wait(0.8);
    ClickMenuButton(run, 4);
    Wait(0.5);
    const Picture left = run.Shot("left");
    // Its first line names the player; the second is an empty place.
    EXPECT_GT(NameRow(left, 0), 2 * NameRow(left, 1) + 20) << "no name in the hiscore page";
    run.Stop(game);
    const std::string save = run.ReadFile("data/save/autosave.dat");
    ASSERT_NE(save, "") << "no save was written";
    EXPECT_NE(save.find("L=0\n"), std::string::npos) << save;
    EXPECT_NE(save.find("Name=Tester\n"), std::string::npos) << save;
    EXPECT_EQ(save.find("M=0\n"), std::string::npos) << "the broken brick scored nothing";
    EXPECT_NE(Decoded(run.ReadFile("data/hs.dat")).find("Tester@#$1@#$"), std::string::npos);

    // A new run: Continue brings the level back where it stood.
    ASSERT_TRUE(StartGame(run, game));
    ClickMenuButton(run, 1);
    ASSERT_TRUE(run.WaitForLogLine("GAME: Load level finished - ok", std::chrono::seconds(10)))
        << "Continue loaded nothing";
    Wait(0.5);
    const Picture continued = run.Shot("continued");
    // The four bricks that stood, each where it stood, and not the broken
    // one (the animated background aside, a brick row is all brick).
    for (int x : {358, 446, 533, 620}) {
        const int before = WarmPixels(played, x, 222, x + 46, 250);
        EXPECT_GT(before, 600) << x;
        EXPECT_NEAR(WarmPixels(continued, x, 222, x + 46, 250), before, before / 10) << x;
    }
    EXPECT_LT(
        WarmPixels(continued, kBrokenBrick[0], kBrokenBrick[1], kBrokenBrick[2], kBrokenBrick[3]),
        50)
        << "the broken brick is back";
    // The ball waits on the bat in the middle, as at a level's start.
    EXPECT_GT(WarmPixels(continued, 470, 640, 555, 665), 150) << "the bat is not in the middle";
    // The head-up display's name and score read as they did.
    EXPECT_LT(Changed(played, continued, 120, 105, 215, 152), 0.005) << "the score differs";
    const std::size_t lives = save.find("\nE=");
    ASSERT_NE(lives, std::string::npos);
    EXPECT_TRUE(save[lives + 3] == '3' || save[lives + 3] == '2') << save;
    EXPECT_TRUE(run.IsRunning(game));
    run.Stop(game);
}

TEST_F(SaveAndHiscoreTest, HostileSaveWithoutAReachableBrickIsWonAndTheNextLevelFollows) {
    cGameRun run;
    run.WriteFile("data/vantor.lvs", "[levels]\n2\n[delta_level]\n10\n[end]\n" +
                                         Level(0, {{50, 50}}) + Level(1, {{50, 85}}));
    // Its only bricks stand a million per cent above and below the field.
    std::filesystem::create_directories(run.PathOf("data/save"));
    run.WriteFile("data/save/autosave.dat", "L=0\nTh=0\nBack=back0\nMainLevels=1\nbr{\n"
                                            "2,1,50.00,1000000.00,0.00,-1,-1,1\n"
                                            "2,1,50.00,-1000000.00,0.00,-1,-1,1\n"
                                            "}br\nuser1{\nName=Tester\nM=0\nE=3\nMon=15\n}user1\n");
    pid_t game = -1;
    ASSERT_TRUE(StartGame(run, game));
    ClickMenuButton(run, 1);
    ASSERT_TRUE(run.WaitForLogLine("GAME: Load level finished - ok", std::chrono::seconds(10)))
        << "Continue loaded nothing";
    EXPECT_TRUE(run.WaitForLogLine("GAME:    autosave.dat line 6: object at 50, 1e+06 % lies "
                                   "outside the field - skipped"));
    EXPECT_TRUE(run.WaitForLogLine("GAME:    autosave.dat line 7: object at 50, -1e+06 % lies "
                                   "outside the field - skipped"));
    // Once the start wait is over the level ends as won, and the next one
    // comes with its brick.
    ASSERT_TRUE(run.WaitForLogLine("GAME:    level 0 holds no brick to destroy - won",
                                   std::chrono::seconds(10)));
    ASSERT_TRUE(run.WaitForLogLine("GAME: Load level 1 started  - ok", std::chrono::seconds(10)));
    ASSERT_TRUE(run.WaitForLogLine("GAME: Load level finished - ok", std::chrono::seconds(10), 2));
    Wait(0.5);
    const Picture next = run.Shot("next-level");
    EXPECT_GT(WarmPixels(next, 490, 226, 533, 248), 300) << "no brick at the top of level 2";
    EXPECT_TRUE(run.IsRunning(game));
    run.Stop(game);
}

TEST_F(SaveAndHiscoreTest, LostGameNameStandsInTheHiscoresAfterARestart) {
    cGameRun run;
    run.WriteFile("data/vantor.lvs", "[levels]\n2\n[delta_level]\n10\n[end]\n" +
                                         Level(0, {{74, 60}, {10, 90}}) + Level(1, {{50, 90}}));
    // Each ball given back after a loss leaves the bat soon on its own.
    ASSERT_TRUE(SetConstant(run, "time_stick=3", "time_stick=0.5"));
    pid_t game = -1;
    ASSERT_TRUE(StartFirstLevel(run, game));
    Wait(0.3);
    run.Command("xdotool click 1");
    bool broken = false;
    for (int i = 0; i < 20 && !broken; ++i) {
        Wait(0.25);
        const Picture now = run.Shot("serve");
        broken = WarmPixels(now, kBrokenBrick[0], kBrokenBrick[1], kBrokenBrick[2],
                            kBrokenBrick[3]) < 50;
    }
    ASSERT_TRUE(broken) << "the served ball broke no brick";
    // The bat goes out of the balls' way until the game is lost.
    run.MoveMouseBy(-300);
    Wait(0.3);
    bool menu = false;
    for (int i = 0; i < 30 && !menu; ++i) {
        Wait(1.0);
        const Picture now = run.Shot("over");
        menu = WarmPixels(now, 200, 640, 830, 665) < 20 &&
               BrightPixels(now, GameView().ScreenX(180), GameView().ScreenY(560),
                            GameView().ScreenX(340), GameView().ScreenY(525), kLitWhite) > 30;
    }
    ASSERT_TRUE(menu) << "no game over";
    ClickMenuButton(run, 3);
    const Picture table = run.Shot("hiscores");
    EXPECT_GT(NameRow(table, 0), 2 * NameRow(table, 1) + 20) << "no name in the hiscore page";
    run.Stop(game);
    const std::string text = Decoded(run.ReadFile("data/hs.dat"));
    EXPECT_EQ(text.rfind("Tester@#$1@#$", 0), 0u) << text;

    // After a restart the page shows the same first place.
    ASSERT_TRUE(StartGame(run, game));
    ClickMenuButton(run, 3);
    const Picture again = run.Shot("hiscores-again");
    EXPECT_GT(NameRow(again, 0), 2 * NameRow(again, 1) + 20) << "the name is gone";
    EXPECT_LT(Changed(table, again, 545, 258, 850, 278), 0.01) << "the first place differs";
    run.Stop(game);
}

TEST_F(SaveAndHiscoreTest, SaveAndLeaveThatCannotSaveSaysSoAndStaysInTheMenu) {
    cGameRun run;
    run.WriteFile("data/vantor.lvs", "[levels]\n2\n[delta_level]\n10\n[end]\n" +
                                         Level(0, {{20, 85}, {80, 85}}) + Level(1, {{50, 50}}));
    // A file where the save directory belongs: nothing can be saved.
    run.WriteFile("data/save", "not a directory\n");
    pid_t game = -1;
    ASSERT_TRUE(StartFirstLevel(run, game));
    run.PressKey(run.FindWindow("Glimbar"), "Escape");
    Wait(0.8);
    const Picture menu = run.Shot("unsaved-menu");
    ClickMenuButton(run, 4);
    Wait(0.5);
    const Picture told = run.Shot("unsaved-told");
    // The message box over the menu, with its text.
    EXPECT_GT(Changed(menu, told, 330, 280, 690, 480), 0.2) << "no message";
    EXPECT_GT(BrightPixels(told, 330, 280, 690, 480, kLitWhite), 1000) << "the message has no text";
    EXPECT_TRUE(run.WaitForLogLine("GAME: save autosave.dat cannot be written"));

    // A key closes it, and the in-game menu stands as it stood.
    run.PressKey(run.FindWindow("Glimbar"), "Escape");
    Wait(0.8);
    const Picture after = run.Shot("unsaved-after");
    EXPECT_LT(Changed(menu, after, 112, 84, 911, 683), 0.01) << "not back in the in-game menu";

    // Resume goes on with the same game; nothing was entered as a hiscore.
    ClickMenuButton(run, 0);
    Wait(0.8);
    const Picture resumed = run.Shot("unsaved-resumed");
    EXPECT_GT(Changed(menu, resumed, 112, 84, 911, 683), 0.2) << "play did not resume";
    EXPECT_TRUE(run.IsRunning(game));
    run.Stop(game);
    EXPECT_EQ(Decoded(run.ReadFile("data/hs.dat")).find("Tester"), std::string::npos);
}

// Ends other than a quit from the menu: closing the terminal (SIGHUP) and
// losing the display.  What the run earned and set is on disk afterwards: a
// won level, the hiscore of a game left through the in-game menu, and the
// name typed for the new game.
TEST_F(SaveAndHiscoreTest, ThePlayersFilesSurviveAHangUpAndALostDisplay) {
    for (const bool hangUp : {true, false}) {
        SCOPED_TRACE(hangUp ? "hang-up" : "lost display");
        cGameRun run;
        run.WriteFile("data/vantor.lvs", "[levels]\n3\n[delta_level]\n1\n[end]\n" +
                                             Level(0, {{74, 60}}) + Level(1, {{20, 85}, {80, 85}}) +
                                             Level(2, {{50, 85}}));
        pid_t game = -1;
        ASSERT_TRUE(StartFirstLevel(run, game));
        Wait(0.3);
        run.Command("xdotool click 1");
        ASSERT_TRUE(
            run.WaitForLogLine("GAME: Load level finished - ok", std::chrono::seconds(20), 2))
            << "the first level was not won";
        Wait(2.0);
        // Leave the second level through the in-game menu, without saving.
        run.PressKey(run.FindWindow("Glimbar"), "Escape");
        Wait(0.8);
        ClickMenuButton(run, 5);
        Wait(1.0);
        if (hangUp) {
            run.Signal(game, SIGHUP);
            const int status = run.WaitForExit(game);
            ASSERT_NE(status, -1);
            EXPECT_TRUE(WIFEXITED(status)) << "killed by the hang-up";
            EXPECT_TRUE(run.WaitForLogLine("MAIN: Free Game Data - ok", std::chrono::seconds(1)));
        } else {
            run.KillServer();
            ASSERT_NE(run.WaitForExit(game, std::chrono::seconds(5)), -1);
            EXPECT_TRUE(run.WaitForLogLine("GAME:    the player's files are saved",
                                           std::chrono::seconds(1)));
        }
        const std::string progress = run.ReadFile("data/mul.dat");
        ASSERT_EQ(progress.size(), 8u);
        EXPECT_EQ(progress.substr(0, 4), std::string("\x02\0\0\0", 4)) << "the won level";
        EXPECT_EQ(progress.substr(4), std::string("\x02\0\0\0", 4)) << "the level left";
        const std::string table = Decoded(run.ReadFile("data/hs.dat"));
        EXPECT_EQ(table.rfind("Tester@#$1@#$", 0), 0u) << table;
        EXPECT_NE(run.ReadFile("glimbar.ini").find("\nUSERNAME1=Tester\n"), std::string::npos)
            << run.ReadFile("glimbar.ini");
    }
}

TEST_F(SaveAndHiscoreTest, FirstRobotHitShowsItsTipAndWaitsForAClick) {
    cGameRun run;
    run.WriteFile("data/vantor.lvs", "[levels]\n2\n[delta_level]\n10\n[end]\n" +
                                         Level(0, {{20, 90}, {80, 90}}) + Level(1, {{50, 90}}));
    // The ball stays on the bat; shooting robots come early and fly fast,
    // so one soon runs into the bat.
    ASSERT_TRUE(SetConstant(run, "time_stick=3", "time_stick=600"));
    ASSERT_TRUE(SetConstant(run, "delta_time=10 10 3", "delta_time=10 10 1"));
    ASSERT_TRUE(SetConstant(run, "speed=10 10 5", "speed=10 10 60"));
    pid_t game = -1;
    ASSERT_TRUE(StartFirstLevel(run, game));
    Picture boxed;
    bool shown = false;
    for (int i = 0; i < 40 && !shown; ++i) {
        Wait(0.5);
        boxed = run.Shot("tip");
        shown = MessageBoxFrame(boxed);
    }
    ASSERT_TRUE(shown) << "no tip";
    EXPECT_GT(BrightPixels(boxed, 330, 290, 690, 480, kLitWhite), 1500) << "the tip has no text";

    // Play waits behind the box: nothing on the field moves.
    Wait(3.0);
    const Picture waiting = run.Shot("tip-waiting");
    EXPECT_TRUE(MessageBoxFrame(waiting)) << "the box went away by itself";
    EXPECT_LT(Changed(boxed, waiting, 200, 190, 830, 630), 0.002) << "the game went on";

    // The hand goes on sweeping the mouse far to one side, as it steered
    // the bat, and clicks where it has got to: the click closes the box and
    // play goes on.
    run.MoveMouseBy(450);
    Wait(0.3);
    run.Command("xdotool click 1");
    Wait(0.8);
    const Picture closed = run.Shot("tip-closed");
    EXPECT_FALSE(MessageBoxFrame(closed)) << "the box is still there";
    Wait(2.0);
    const Picture later = run.Shot("tip-later");
    EXPECT_GT(Changed(closed, later, 200, 190, 830, 630), 0.005) << "play did not resume";
    EXPECT_TRUE(run.IsRunning(game));
    run.Stop(game);
}

} // namespace
