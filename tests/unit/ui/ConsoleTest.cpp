// The developer console: typed command lines and keys against what the
// output list shows, the saved log, file summaries and the slide.
#include "tests/unit/render/Model3dsFixture.h"
#include "tests/unit/ui/GuiFixture.h"

#include "game/control/Game.h"
#include "render/Engine.h"
#include "render/File3ds.h"
#include "tests/support/TempDirectory.h"
#include "ui/console/Console.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/ListBox.h"
#include "ui/widgets/ScrollBar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Fixture with a console on a 1024x768 screen over a temporary base directory. Tests feed it
// through OnChar and OnKeyDown as a keyboard would, then read the items of its list box, so the
// parser, the edit line and the list are tested together.
class ConsoleTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // The length 8 is passed because the bytes end in a zero: built from the pointer alone,
        // the string would stop there and the file would be a byte short.
        dir.Write("data/broken.3ds", std::string("\x4d\x4d\xff\xff\xff\x7f\x02\x00", 8));
        dir.Enter();
        // The base directory is a global, so it is kept here and put back in TearDown; otherwise
        // later tests would look for files in this test's directory.
        previousBase = g_Game.baseDir;
        g_Game.baseDir = dir.Path().string();
        // The top edge starts at 768, just below the visible screen. With a height of 256 the open
        // position is 768 - 256 = 512, the number the slide test counts from.
        console = new cConsole(1002, "", WF_SLIDE, 0, 768, 1024, 256, 0, 0, nullptr, nullptr);
        manager.AddDialog(console);
        console->SetManager(&manager);
        int w = 1024, h = 768;
        manager.SetScreenSize(w, h);
        console->Resize(w, h);
        console->OnShow();
    }
    void TearDown() override {
        g_Game.baseDir = previousBase;
        GuiTest::TearDown();
    }

    void Type(const std::string& text) {
        // The cast keeps bytes above 127 positive where char is signed; OnChar would otherwise get
        // a negative code.
        for (char c : text)
            console->OnChar(static_cast<unsigned char>(c));
    }
    void Run(const std::string& line) {
        Type(line);
        // Enter has to go in as a key: as a character, 13 leaves the line unexecuted.
        console->OnKeyDown(13);
    }
    // Clearing the items is not enough between cases. The pending new line makes the next echo
    // start its own item however the last output ended, and the top goes back to 0 for the check
    // on it.
    void ClearOutput() {
        console->list->Clear();
        console->list->newLinePending = true;
        console->list->SetTop(0);
    }
    // This is the live list, not a copy: a reference taken from it sees the lines of later
    // commands too.
    const Lines& Output() const { return console->list->items; }

    TempDirectory dir;
    std::string previousBase;
    cConsole* console = nullptr;
};

TEST_F(ConsoleTest, CommandLinesAndWhatTheyPrint) {
    const std::string summary = "---- Summary for broken.3ds ----";
    // The output starts with the echo of the typed line, even for an empty one. Commands are
    // matched with their case, so "Help" is unknown, while the extension in "Absent.3DS" is
    // accepted in capitals.
    struct Case {
        std::vector<std::string> lines;
        Lines output;
    } cases[] = {
        {{"help"},
         {"help", "---- Available commands ----", "    save_log", "    summary filename",
          "    glinfo [driver | ext | textures | res]", "    vsync <on | off>", "---- end ----"}},
        {{"glinfo bogus"}, {"glinfo bogus"}},
        {{"summary"}, {"summary", "ERROR: invalid file name"}},
        {{"summary readme.txt"}, {"summary readme.txt"}},
        {{"summary broken.3ds"}, {"summary broken.3ds", summary, "ERROR: can't open file"}},
        {{"summary Absent.3DS"},
         {"summary Absent.3DS", "---- Summary for Absent.3DS ----", "ERROR: can't open file"}},
        // Every output ends its line: the next echo stands on its own.
        {{"summary broken.3ds", "x"},
         {"summary broken.3ds", summary, "ERROR: can't open file", "x",
          "SYNTAX ERROR: unknown command"}},
        {{"launch rockets"}, {"launch rockets", "SYNTAX ERROR: unknown command"}},
        {{"Help"}, {"Help", "SYNTAX ERROR: unknown command"}},
        {{""}, {"", "SYNTAX ERROR: unknown command"}},
        // No swap control here: nothing is switched, and the console says why.
        {{"vsync on"}, {"vsync on", "vsync: the driver offers no swap control"}},
        {{"vsync off", "x"},
         {"vsync off", "vsync: the driver offers no swap control", "x",
          "SYNTAX ERROR: unknown command"}},
        {{"vsync"}, {"vsync", "usage: vsync <on | off>"}},
        {{"vsync maybe"}, {"vsync maybe", "usage: vsync <on | off>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines[0]);
        ClearOutput();
        for (const std::string& line : c.lines)
            Run(line);
        EXPECT_EQ(Output(), c.output);
        EXPECT_EQ(console->edit->text, "");
        // The longest output here, that of help, has 7 lines and the list shows 7, so nothing
        // scrolls.
        EXPECT_EQ(console->list->top, 0);
    }

    // A driver that claims swap control and then refuses the switch.
    {
        // Another global: put back after the check, as the cases above rely on there being no swap
        // control.
        const bool swapControl = g_HasSwapControl;
        g_HasSwapControl = true;
        ClearOutput();
        Run("vsync off");
        EXPECT_EQ(Output(), (Lines{"vsync off", "vsync: the driver refused to switch it off"}));
        g_HasSwapControl = swapControl;
    }

    ClearOutput();
    // The values depend on the machine, so just the labels are checked. The size is asserted first
    // because the checks below index the second line.
    Run("display_settings");
    ASSERT_EQ(Output().size(), 2u);
    EXPECT_EQ(Output()[1].rfind("Settings: width = ", 0), 0u) << Output()[1];
    EXPECT_NE(Output()[1].find("; height = "), std::string::npos);
    EXPECT_NE(Output()[1].find("; freq = "), std::string::npos);
    EXPECT_NE(Output()[1].find("; depth = "), std::string::npos);
}

TEST_F(ConsoleTest, EnterShowsTheLastPageAndUpDownScrollOneLine) {
    const int visible = console->list->VisibleLines();
    ASSERT_EQ(visible, 7); // 222 pixels of 26 + 3
    // Three runs of 7 lines give 21, so the last page starts at 21 - 7 = 14, and the scroll bar
    // must follow.
    for (int i = 0; i < 3; ++i)
        Run("help");
    EXPECT_EQ(console->list->top, 21 - visible);
    EXPECT_EQ(console->scrollBar->position, 21 - visible);

    // A list box that has the keys moves its selection with the arrows. A selection set beforehand
    // shows that here they scroll the view and leave it at 2.
    console->list->selected = 2;
    // 0x26 is the Up key and 0x28 the Down key. As characters the same numbers are '&' and '(',
    // hence the check below that the line stays empty.
    console->OnKeyDown(0x26);
    EXPECT_EQ(console->list->top, 21 - visible - 1);
    console->OnKeyDown(0x26);
    EXPECT_EQ(console->list->top, 21 - visible - 2);
    console->OnKeyDown(0x28);
    EXPECT_EQ(console->list->top, 21 - visible - 1);
    EXPECT_EQ(console->list->selected, 2);
    // Keys beyond the byte range are ignored; the scroll keys type nothing.
    console->OnKeyDown(0x126);
    EXPECT_EQ(console->edit->text, "");
}

TEST_F(ConsoleTest, EscEmptiesTheLineAndTheBackquoteIsNeverTyped) {
    Type("sum`mary");
    EXPECT_EQ(console->edit->text, "summary");
    // Escape and Enter act as keys, not as characters, so a press that arrives in both forms takes
    // effect once.
    console->OnChar(27);
    console->OnChar(13);
    EXPECT_EQ(console->edit->text, "summary");
    console->OnKeyDown(27);
    EXPECT_EQ(console->edit->text, "");
    // Escape drops the line without running it, so there is no echo either.
    EXPECT_TRUE(Output().empty());

    // A click on the list does not take the typing away from the line.
    console->OnMouseDown(console->list->screenRect.x + 5, console->list->screenRect.y + 5);
    console->OnMouseUp(console->list->screenRect.x + 5, console->list->screenRect.y + 5);
    // Elsewhere a press on a list box makes it the key child. The console must keep its edit line
    // there, or these characters would be lost.
    Type("ok");
    EXPECT_EQ(console->edit->text, "ok");
}

TEST_F(ConsoleTest, OneOutputIsCutAt1024Characters) {
    // The cut at 1024 also drops the line feed, which is character 1501. The item therefore stays
    // open and "tail" joins it: 1028 characters, the last 8 being four x and "tail".
    console->Printf("%s\n", std::string(1500, 'x').c_str());
    console->Printf("%s", "tail");
    ASSERT_EQ(Output().size(), 1u);
    EXPECT_EQ(Output()[0].size(), 1024u + 4u);
    EXPECT_EQ(Output()[0].substr(1020), "xxxxtail");
}

TEST_F(ConsoleTest, SaveLogWritesEveryLineToTheStartDirectory) {
    Run("help");
    Run("save_log");
    // Built after save_log has run, so the expected file includes the echo of save_log itself: the
    // echo is added before the file is written.
    std::string expected;
    for (const std::string& line : Output())
        expected += line + "\n";
    EXPECT_EQ(dir.Read("work.log"), expected);
    EXPECT_EQ(Output().back(), "save_log");
    EXPECT_FALSE(std::filesystem::exists(dir.File("data/work.log")));

    // A file that cannot be written is left alone.
    console->logFileName = "no-such-dir/work.log";
    // The output has grown by one more echo by now, so a write to the old log would show as a
    // difference from the expected text.
    Run("save_log");
    EXPECT_FALSE(std::filesystem::exists(dir.File("no-such-dir")));
    EXPECT_EQ(dir.Read("work.log"), expected);
}

TEST_F(ConsoleTest, SummaryOfAFileWithItsMeshesMaterialsAndMotion) {
    Fixture3ds f;
    f.meshes = {SquareMesh("left", 0, 0, "blue"), SquareMesh("right", 3, 0, "red")};
    // Without texels the left mesh reports 0 in that column against 4 for the right one, so a
    // mix-up of the columns or meshes would show.
    f.meshes[0].texels.clear();
    f.materials.resize(2);
    f.materials[0].name = "blue";
    f.materials[1].name = "red";
    FixtureNode node;
    node.name = "left";
    node.pivot[0] = 1;
    node.pivot[1] = 2;
    node.pivot[2] = -3.5f;
    FixtureKey k0, k1;
    k1.frame = 10;
    // Two position keys against one of the others tell the translate count apart. The last key is
    // at frame 10, so the 30 in the report must come from the length stored in the file.
    node.position = {k0, k1};
    node.rotation = {k0};
    node.scale = {k0};
    f.nodes = {node};
    f.frames = 30;
    // Written under data, while the command names the bare file: the console adds the directory.
    ASSERT_TRUE(Write3ds(f, dir.File("data/two.3ds")));

    Run("summary two.3ds");
    const Lines expected = {"summary two.3ds", "---- Summary for two.3ds ----", "- meshes: 2 -",
                            ".\xB9.  ....name....  .verts.  .faces.  .texes.  ..mats..",
                            "  0          left        4        2        0  blue ",
                            "  1         right        4        2        4  red ",
                            // The second line feed stays in the line: the
                            // list drops only the last one.
                            " -> vertices: 8, faces: 4\n", "- materials: 2 -",
                            ".\xB9.  .......name.......", "  0                blue",
                            "  1                 red", "", "- animation. frames: 30 -",
                            "object motion:", "0. left:", "   name: left, parent:, instance:.",
                            "   pivot: ( 1.000,  2.000, -3.500)", "   translate keys: 2",
                            "   rotate keys: 1", "   scale keys: 1", "---- End of summary ----"};
    EXPECT_EQ(Output(), expected);
}

TEST_F(ConsoleTest, SummaryOfAModelOfTheDataSet) {
    const std::filesystem::path model =
        std::filesystem::path(GLIMBAR_GAME_DIR) / "data" / "models" / "racket.3ds";
    if (!std::filesystem::exists(model))
        GTEST_SKIP() << "no generated game directory in this build";
    // The console looks under the temporary base directory, so the model is copied there. The
    // expected values come from reading the original directly with cFile3ds.
    std::filesystem::copy_file(model, dir.File("data/racket.3ds"));
    cFile3ds file;
    ASSERT_EQ(file.Open(model.string()), cFile3ds::OK);
    const int meshes = static_cast<int>(file.MeshNames().size());
    const int materials = static_cast<int>(file.MaterialNames().size());
    ASSERT_GT(meshes, 0);

    Run("summary racket.3ds");
    const Lines& out = Output();
    // Guards the indexes below. Mesh rows start at 4, followed by a totals line, the materials
    // title at 5 + meshes, a header, the material rows and a blank line. With 2 meshes and 2
    // materials the animation line is 8 + 2 + 2 = 12, as in the test above.
    ASSERT_GT(out.size(), static_cast<size_t>(meshes + materials + 10));
    EXPECT_EQ(out[2], "- meshes: " + std::to_string(meshes) + " -");
    EXPECT_EQ(out[5 + meshes], "- materials: " + std::to_string(materials) + " -");
    EXPECT_EQ(out[8 + meshes + materials],
              "- animation. frames: " + std::to_string(file.AnimationLength()) + " -");
    // The closing line is 24 characters long; comparing the tail allows for other text before it
    // in the same item.
    EXPECT_EQ(out.back().substr(out.back().size() - 24), "---- End of summary ----");
    // Every mesh line names the mesh in its column.
    for (int i = 0; i < meshes; ++i)
        EXPECT_NE(out[4 + i].find(file.MeshNames()[i]), std::string::npos) << out[4 + i];
    // Each node's key counts, in node order.
    Lines keys, expectedKeys;
    for (const std::string& line : out) {
        if (line.find(" keys: ") != std::string::npos)
            keys.push_back(line);
    }
    for (const s3dsNode& node : file.Nodes()) {
        expectedKeys.push_back("   translate keys: " + std::to_string(node.position.size()));
        expectedKeys.push_back("   rotate keys: " + std::to_string(node.rotation.size()));
        expectedKeys.push_back("   scale keys: " + std::to_string(node.scale.size()));
    }
    // A model without nodes would make both lists empty and the comparison below meaningless.
    EXPECT_FALSE(expectedKeys.empty());
    EXPECT_EQ(keys, expectedKeys);
}

TEST_F(ConsoleTest, BackquoteSlidesItInAndOutAt500PixelsASecond) {
    // A dialog that is active beforehand gives the console something to take the keys from and
    // hand them back to.
    cProbeDialog* menu = new cProbeDialog(7, "", 0, 0, 0, 100, 100, 0, 0, nullptr, &manager);
    ASSERT_EQ(manager.activeDialog, menu);
    SetClock(1.0);
    ToggleConsole();
    EXPECT_TRUE(console->open && console->visible);
    EXPECT_TRUE(ConsoleOpen());
    EXPECT_EQ(manager.activeDialog, console);
    EXPECT_EQ(console->keyChild, console->edit);
    // The slide follows the set clock, so no real time passes: 0.25 s at 500 pixels a second is
    // 125 pixels, with one pixel allowed for rounding.
    SetClock(1.25);
    manager.UpdateDialogAnimation();
    EXPECT_NEAR(console->screenRect.y, 768 - 125, 1);
    // 0.6 s would be 300 pixels, more than the height of 256, so the slide must stop at 512 and
    // release the manager's animated dialog.
    SetClock(1.6);
    manager.UpdateDialogAnimation();
    EXPECT_EQ(console->screenRect.y, 768 - 256);
    EXPECT_EQ(manager.animatedDialog, nullptr);

    SetClock(2.0);
    ToggleConsole();
    // Closing counts from the toggle: the keys return at once, while the dialog stays visible
    // until it has slid out.
    EXPECT_FALSE(ConsoleOpen());
    EXPECT_EQ(manager.activeDialog, menu); // the keys go back where they were
    SetClock(2.25);
    manager.UpdateDialogAnimation();
    EXPECT_NEAR(console->screenRect.y, 512 + 125, 1);
    EXPECT_TRUE(console->visible);
    SetClock(2.6);
    manager.UpdateDialogAnimation();
    // Again 300 pixels are due and 256 are left; the console is hidden once it reaches the bottom
    // edge.
    EXPECT_EQ(console->screenRect.y, 768);
    EXPECT_FALSE(console->visible);
}

TEST_F(ConsoleTest, GameLinesGoToTheOutput) {
    ConsoleAddLine("GAME: Theme file open error\n");
    // Text without a line feed leaves its item open. The lone line feed then closes that item
    // instead of adding an empty one, so three calls give two lines.
    ConsoleAddLine("GAME: loading Ok: ");
    ConsoleAddLine("\n");
    EXPECT_EQ(Output(), (Lines{"GAME: Theme file open error", "GAME: loading Ok: "}));
}

} // namespace
