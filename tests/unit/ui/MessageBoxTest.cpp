// The message box and the hiscore page on the game's own GUI: the box's
// size around one-line and wrapped texts, its two ways of closing, the
// level grid's "locked" notice through the tips manager, and the hiscore
// lists with the newest entry selected.
#include "tests/unit/render/RenderFixtures.h"
#include "tests/unit/sound/FakeAudioBackend.h"
#include "tests/unit/ui/GuiFixture.h"

#include "app/Timer.h"
#include "game/control/Game.h"
#include "render/ResourceManager.h"
#include "tests/support/TempDirectory.h"
#include "ui/screens/GameGUIManager.h"
#include "ui/screens/HiscoreDlg.h"
#include "ui/screens/InfDialog.h"
#include "ui/screens/LevelListCtrl.h"
#include "ui/screens/MainDlg.h"
#include "ui/screens/Panel.h"
#include "ui/screens/UserDlg.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/ListBox.h"

#include <gtest/gtest.h>

#include <chrono>

#include <ostream>
#include <string>

// Rectangles compared and printed whole.
inline bool operator==(const rect& a, const rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
inline std::ostream& operator<<(std::ostream& out, const rect& r) {
    return out << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}

namespace {

// The game's GUI itself, built from a font list without pictures at
// 1024 x 768, so that what the game opens is what the test looks at.
class MessageBoxTest : public GuiTest {
protected:
    // Builds the global GUI in a temporary directory. Init runs with the data directory current,
    // because it is given a bare file name; afterwards the base directory is current again. Resize
    // must follow, or the screen rectangles that the tests compare would not be worked out.
    void SetUp() override {
        GuiTest::SetUp();
        dir.Write("data/game.dat", "[fonts]\nfont0 -2\n[end]\n");
        dir.Enter();
        g_Game.baseDir = dir.Path().string();
        g_Game.needShots = false;
        std::filesystem::current_path(dir.Path() / "data");
        int w = 1024, h = 768;
        gui().Init("game.dat", w, h);
        std::filesystem::current_path(dir.Path());
        gui().SetScreenSize(w, h);
        for (cDialog* d : gui().dialogs)
            d->Resize(w, h);
        g_Game.state = GS_MENU;
        // Level 1 is the highest reached in both sets, so groups that start later count as locked.
        g_Game.reachedLevel[0] = g_Game.reachedLevel[1] = 1;
    }
    void TearDown() override {
        cGameGUIManager& g = gui();
        g.DeleteAll();
        // The GUI is a member of the global game and outlives this fixture. DeleteAll has just
        // removed the dialogs, so the pointers to them are cleared before a later test can follow
        // one.
        g.panel = nullptr;
        g.console = nullptr;
        g.mainDlg = nullptr;
        g.settingsDlg = nullptr;
        g.hiscoreDlg = nullptr;
        g.userDlg = nullptr;
        g.infoDlg = nullptr;
        g.creditsDlg = nullptr;
        g.helpDlg0 = nullptr;
        g.helpDlg1 = nullptr;
        g.helpDlg11 = nullptr;
        g.helpDlg12 = nullptr;
        g.helpDlg13 = nullptr;
        g.helpDlg14 = nullptr;
        g.helpDlg2 = nullptr;
        g.cursorShown = true;
        // Calls still waiting would otherwise run during a later test.
        g_Game.timedCalls.Clear();
        g_Game.resources.FreeAll();
        g_Game.state = GS_MENU;
        g_Game.paused = false;
        g_Game.infoBoxShown = false;
        g_Game.simulator.runState = cSimulator::RS_IDLE;
        g_Timer.Resume();
        g_Game.hiscores.clear();
        g_Game.newestHiscore = -1;
        // The file does not exist, so the tips that a test loaded do not carry over into the next
        // one.
        g_Game.tips.file.Load(dir.File("none.dat"), INI_MODE_READ);
        g_Game.baseDir.clear();
        g_Game.needShots = true;
        g_Game.levelCount = 1;
        g_Game.players[0].name.clear();
        GuiTest::TearDown();
    }
    // The game's own GUI and not a local one, because calls such as g_Game.ShowTip open their box
    // there.
    cGameGUIManager& gui() { return g_Game.gui; }
    cInfDialog& box() { return *gui().infoDlg; }

    TempDirectory dir;
    RecordingTextureDriver textures;
};

TEST_F(MessageBoxTest, BoxFitsItsTextAndStaysCentred) {
    // At 768 pixels a = 32; the prompt's height is 484 x 0.0375 = 18.
    box().ShowMessage("One line.");
    const int line = box().messageLabel->GetTextHeight();
    ASSERT_GT(line, 0) << "a text that needs no wrap is still a line";
    EXPECT_TRUE(box().messageLabel->lines.empty());
    // The box is the text, the prompt and three gaps of 32. If a line were 26 high, e would be 26
    // + 18 + 96 = 140 and the box would start at y (768 - 140) / 2 = 314. The prompt would then be
    // 5 high and n would be 6, so the frame would reach from -5 over a height of 152.
    const int e = line + 18 + 3 * 32;
    EXPECT_EQ(box().screenRect, (rect{251, (768 - e) / 2, 521, e}));
    EXPECT_EQ(box().messageLabel->screenRect, (rect{10, 18 + 64, 521, line}));
    EXPECT_EQ(box().promptLabel->screenRect, (rect{0, 32, 521, static_cast<int>(e * 0.0375)}));
    const int n = static_cast<int>(e * 0.047916666);
    EXPECT_EQ(box().framePicture->screenRect, (rect{-10, -n + 1, 541, e + 2 * n}));

    // A long text wraps into lines; the box grows about its centre.  The
    // previous message's sizes do not carry over.
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "many words ";
    box().ShowMessage(text);
    const std::size_t wrapped = box().messageLabel->lines.size();
    // Long, short and long again: both heights must come out as before. A box that worked from its
    // last size instead of its text would fail here.
    box().ShowMessage("One line.");
    EXPECT_EQ(box().screenRect.h, e);
    box().ShowMessage(text);
    EXPECT_EQ(box().messageLabel->lines.size(), wrapped);
    const int lines = static_cast<int>(box().messageLabel->lines.size());
    ASSERT_GT(lines, 2);
    EXPECT_EQ(box().messageLabel->GetTextHeight(), lines * line);
    const int tall = lines * line + 18 + 96;
    EXPECT_EQ(box().screenRect, (rect{251, (768 - tall) / 2, 521, tall}));
    EXPECT_EQ(box().promptLabel->text, "Press any key");

    // A tip of 10 MB: the box takes the lines the screen has room for, at
    // once, and stays on the screen.
    std::string huge;
    // This gives a little over 10485760 characters. Wrapping all of them before cutting the text
    // to the box would endanger the time limit below.
    while (huge.size() < (10u << 20))
        huge += "many words ";
    const auto start = std::chrono::steady_clock::now();
    box().ShowMessage(huge);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
    // The text may fill at most the 484 pixels of a page. With the prompt and the gaps the box is
    // then no higher than 484 + 18 + 96 = 598, which fits into 768.
    EXPECT_LE(box().messageLabel->lines.size(), 484u / static_cast<unsigned>(line));
    EXPECT_GE(box().screenRect.y, 0);
    EXPECT_LE(box().screenRect.y + box().screenRect.h, 768);
}

TEST_F(MessageBoxTest, TipDuringPlayPausesAndAnyKeyOrClickResumes) {
    const struct {
        bool click;
        unsigned key;
    } closers[] = {{true, 0}, {false, 27}, {false, 32}, {false, 'A'}};
    // Each way of closing starts from running play, so state and pause are set anew in every
    // round. In the first entry the key is unused but for the trace.
    for (const auto& c : closers) {
        g_Game.state = GS_PLAYING;
        g_Game.paused = false;
        g_Game.ShowTip("Robots!");
        EXPECT_EQ(g_Game.state, GS_MENU);
        EXPECT_TRUE(g_Game.paused);
        EXPECT_EQ(g_Game.simulator.runState, cSimulator::RS_PAUSED);
        EXPECT_TRUE(g_Game.infoBoxShown);
        EXPECT_FALSE(gui().cursorShown) << "no cursor over the box";
        EXPECT_TRUE(box().visible && box().open);
        EXPECT_EQ(gui().activeDialog, &box());
        EXPECT_EQ(box().closeMode, ICM_RESUME);
        EXPECT_EQ(box().messageLabel->text, "Robots!");

        if (c.click)
            g_Game.OnLButtonDown(5, 5);
        else
            g_Game.OnKeyDown(c.key);
        SCOPED_TRACE(c.key);
        EXPECT_FALSE(box().visible);
        EXPECT_FALSE(g_Game.infoBoxShown);
        EXPECT_EQ(g_Game.state, GS_PLAYING);
        EXPECT_FALSE(g_Game.paused);
        EXPECT_TRUE(gui().panel->visible) << "the head-up display is back";
    }
}

TEST_F(MessageBoxTest, ClosingATipKeepsTheLevelMusicPlaying) {
    FakeAudioBackend audio;
    // The sound files are empty, as the fake backend records calls and plays nothing.
    dir.Write("data/sound/level.xm", "");
    dir.Write("data/sound/hit.ogg", "");
    dir.Write("data/sound/music.dat", "[music]\nlevel level.xm\n[end]\n");
    int window = 0;
    ASSERT_TRUE(g_Game.sound.Init("music.dat", &window));
    std::filesystem::current_path(dir.Path());
    g_Game.sound.enabled = true;
    g_Game.levelMusic = "level";
    g_Game.sound.PlayMusic("level", true);
    // Throws away the calls made by starting the music, so that the log below holds those of the
    // tip alone.
    audio.TakeLog();

    g_Game.state = GS_PLAYING;
    g_Game.ShowTip("Robots!");
    g_Game.OnLButtonDown(5, 5);
    EXPECT_EQ(g_Game.state, GS_PLAYING);
    // A call that names a channel would mean that the music was restarted, paused or stopped on
    // the way.
    for (const std::string& call : audio.TakeLog())
        EXPECT_EQ(call.find("Channel"), std::string::npos) << call;
    EXPECT_EQ(g_Game.sound.current, g_Game.sound.music["level"].get());

    // The fake backend is local to this test and is gone before TearDown runs, so the sound
    // manager must let go of its samples here.
    g_Game.sound.Free();
    g_Game.levelMusic.clear();
}

TEST_F(MessageBoxTest, ContinueFromADamagedSaveLeavesTheStartMenuUsable) {
    // The file exists, so Continue is offered, but it holds no level to go on with. The failed
    // load must leave the menu as it was: shown, with no button held down and no level set.
    dir.Write("data/save/autosave.dat", "no level block here\n");
    cMainDlg& menu = *gui().mainDlg;
    menu.mode = MM_START;
    menu.Open();
    ASSERT_TRUE(menu.buttons[1]->visible);
    int id = 1002;
    menu.OnCommand(id);
    EXPECT_EQ(g_Game.state, GS_MENU);
    EXPECT_TRUE(menu.visible);
    EXPECT_EQ(menu.latchedButton, nullptr) << "Continue can be clicked again";
    EXPECT_EQ(g_Game.level, -1);
}

TEST_F(MessageBoxTest, LockedGroupNoticeReturnsToTheNewGameDialogAsItWas) {
    dir.Write("data/vantor.lvs", "[levels]\n30\n[delta_level]\n10\n[end]\n");
    dir.Write("data/levels/readme", "");
    cUserDlg& user = *gui().userDlg;
    user.LoadLevelLists();
    user.Open();
    user.nameEdit->text = "Eve";
    cLevelListCtrl& grid = *user.mainGrid;
    // The cell is relative to its grid and the grid to its dialog, so the click point below adds
    // all three origins.
    const rect cell = grid.CellRect(0, 1); // levels 11-20, beyond the reached level
    const int x = user.screenRect.x + grid.screenRect.x + cell.x + cell.w / 2;
    const int y = user.screenRect.y + grid.screenRect.y + cell.y + cell.h / 2;

    // Without a tips file there is no notice.
    user.OnMouseDown(x, y);
    EXPECT_FALSE(box().visible);

    dir.Write("data/tips.dat", "[tips]\nlocked=Not yet.\n");
    std::filesystem::current_path(dir.Path() / "data");
    // Load looks for the tips in the working directory, which is why the data directory is current
    // around this call.
    g_Game.tips.Load();
    std::filesystem::current_path(dir.Path());
    user.OnMouseDown(x, y);
    ASSERT_TRUE(box().visible);
    EXPECT_EQ(box().messageLabel->text, "Not yet.");
    // The close mode decides where the key leads: back to the dialog here, while a tip shown
    // during play resumes the game.
    EXPECT_EQ(box().closeMode, ICM_NEW_GAME);
    EXPECT_EQ(g_Game.state, GS_MENU);

    gui().OnKeyDown('X');
    EXPECT_FALSE(box().visible);
    EXPECT_TRUE(user.visible && user.open);
    EXPECT_EQ(gui().activeDialog, &user);
    EXPECT_EQ(user.nameEdit->text, "Eve") << "the typed name survives";
    EXPECT_TRUE(user.refreshOnShow);
    EXPECT_EQ(g_Game.state, GS_MENU);
}

TEST_F(MessageBoxTest, HiscorePageListsTheTableWithTheNewestSelected) {
    cHiscoreDlg& page = *gui().hiscoreDlg;
    EXPECT_EQ(page.titlePicture->virtualRect, (rect{158, 443, 204, 32}));
    EXPECT_EQ(page.nameList->virtualRect, (rect{32, 60, 232, 363}));
    EXPECT_EQ(page.scoreList->virtualRect, (rect{371, 60, 232, 363}));

    g_Game.hiscores = {cHiscoreEntry("Ann", 2, 900), cHiscoreEntry("Bob", 1, 700),
                       cHiscoreEntry("Cid", 0, 500)};
    g_Game.newestHiscore = -1;
    g_Game.ShowHiscores();
    EXPECT_TRUE(page.visible);
    // The list has ten rows although the table holds three entries.
    ASSERT_EQ(page.nameList->items.size(), 10u);
    EXPECT_EQ(page.nameList->items[1], "2.  Bob           Normal");
    EXPECT_EQ(page.scoreList->items[1], "   700");
    EXPECT_EQ(page.nameList->selected, -1);

    // Refilled at every opening: an entry that came in third is selected.
    g_Game.hiscores.emplace(g_Game.hiscores.begin() + 2, "Dee", 1, 600);
    g_Game.newestHiscore = 2;
    g_Game.ShowHiscores();
    EXPECT_EQ(page.nameList->items[2], "3.  Dee           Normal");
    EXPECT_EQ(page.nameList->items.size(), 10u);
    EXPECT_EQ(page.nameList->selected, 2);

    // Up and Down move both lists.
    const int names = page.nameList->selected;
    // The two selections are remembered separately, since the test asks that each list moves by
    // one row and not that both start on the same one.
    const int scores = page.scoreList->selected;
    gui().OnKeyDown(0x28);
    EXPECT_EQ(page.nameList->selected, names + 1);
    EXPECT_EQ(page.scoreList->selected, scores + 1);
    gui().OnKeyDown(0x26);
    EXPECT_EQ(page.nameList->selected, names);
    EXPECT_EQ(page.scoreList->selected, scores);
}

} // namespace
