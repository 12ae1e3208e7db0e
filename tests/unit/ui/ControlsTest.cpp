#include "tests/unit/ui/GuiFixture.h"

#include "ui/widgets/Button.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/ListBox.h"
#include "ui/widgets/ListBoxEx.h"
#include "ui/widgets/Progress.h"
#include "ui/widgets/ScrollBar.h"

#include "app/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// n is the number of characters a line may hold, and an empty result means that the text fits. In
// the third case the first nine characters are "one two t", so the break goes back to the last
// blank, which is dropped; "three four" is ten long and breaks again. With no blank to go back to,
// a word with more text after it is cut at n, as longword is at 4.
TEST(WordWrap, BreaksAtBlanksAndBars) {
    const struct {
        const char* text;
        int n;
        Lines lines;
    } cases[] = {
        {"short", 10, {}}, // fits: drawn unwrapped
        {"a|b", 10, {}},   // fits: '|' is no break then
        {"one two three four", 9, {"one two", "three", "four"}},
        {"abcd efgh ij", 5, {"abcd ", "efgh ", "ij"}}, // a chunk ending on a blank keeps it
        {"ab|cdefgh ij", 6, {"ab", "cdefgh", "ij"}},
        {"nospacesatall", 4, {"nospacesatall"}}, // a word that is the rest stays whole
        {"longword next", 4, {"long", "word", "next"}},
        {"ab cd", 0, {"a", "b", "cd"}}, // narrower than a character: still ends
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrapText(c.text, c.n), c.lines) << c.text;
}

// The wrap rules written the plain way, a copy of the rest per line: what
// the one-pass wrap must agree with on texts of ordinary size.
Lines PlainWrap(const std::string& text, std::size_t n) {
    Lines out;
    if (text.size() <= n)
        return out;
    std::string rest = text;
    while (!rest.empty()) {
        if (rest.size() <= n) {
            out.push_back(rest);
            break;
        }
        const std::string chunk = rest.substr(0, n);
        const std::size_t bar = chunk.find('|');
        const std::size_t blank = chunk.rfind(' ');
        if (bar != std::string::npos) {
            out.push_back(chunk.substr(0, bar));
            rest = rest.substr(bar + 1);
        } else if (chunk.back() == ' ') {
            out.push_back(chunk);
            rest = rest.substr(n);
        } else if (blank != std::string::npos) {
            out.push_back(chunk.substr(0, blank));
            rest = rest.substr(blank + 1);
        } else if (rest.find(' ') == std::string::npos) {
            out.push_back(rest);
            break;
        } else {
            out.push_back(chunk);
            rest = rest.substr(rest[n] == ' ' ? n + 1 : n);
        }
    }
    return out;
}

TEST(WordWrap, OrdinaryTextsWrapAsBefore) {
    // Texts of words, blanks, doubled blanks, bars and long words.
    unsigned seed = 12345;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        const unsigned length = next(120);
        for (unsigned k = 0; k < length; ++k) {
            const unsigned pick = next(20);
            text += pick < 4 ? ' ' : pick == 4 ? '|' : static_cast<char>('a' + pick);
        }
        const int n = 1 + static_cast<int>(next(30));
        EXPECT_EQ(WrapText(text, n), PlainWrap(text, static_cast<std::size_t>(n)))
            << "\"" << text << "\" at " << n;
    }
}

// CPU seconds of this thread: a wall clock on a loaded machine counts the
// time others ran, and the wrap's cost is compared between sizes anyway.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

// The cheapest of three runs of work(), in CPU seconds.
double CheapestOfThree(const std::function<void()>& work) {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const double start = ThreadSeconds();
        work();
        best = std::min(best, ThreadSeconds() - start);
    }
    return best;
}

TEST(WordWrap, HugeTextsWrapInOnePassAndStopAtTheBox) {
    // Words, and one word nearly as long as the text followed by more words,
    // where each line asks whether a blank follows somewhere.  A wrap in one
    // pass costs about what cutting the text into lines of the same length
    // costs, as it makes the same strings; one that goes over the rest of
    // the text for each line, thousands of times as much.
    std::string words;
    while (words.size() < (16u << 20))
        words += "robots fly over the field and drop capsules ";
    const std::string longWord = std::string(16u << 20, 'w') + " end";
    for (const std::string* text : {static_cast<const std::string*>(&words), &longWord}) {
        Lines lines;
        const double cutting = CheapestOfThree([&] {
            Lines pieces;
            for (std::size_t at = 0; at < text->size(); at += 40)
                pieces.push_back(text->substr(at, 40));
        });
        const double wrapping = CheapestOfThree([&] { lines = WrapText(*text, 40); });
        EXPECT_LT(wrapping, 10.0 * cutting + 0.01)
            << "the wrap does not run in one pass: cutting into lines took " << cutting << " s";
        ASSERT_GT(lines.size(), 400000u);
        std::size_t kept = 0;
        for (const std::string& line : lines) {
            EXPECT_LE(line.size(), 40u);
            kept += line.size();
        }
        EXPECT_GE(kept + lines.size(), text->size()) << "text was lost";
    }
    // What a box holds: twenty lines, made at once however long the text: a
    // thousand of them cost less than wrapping the text whole once.
    Lines whole, box;
    const double wholeSeconds = CheapestOfThree([&] { whole = WrapText(words, 40); });
    bool cut = false;
    const double start = ThreadSeconds();
    for (int i = 0; i < 1000; ++i) {
        box = WrapText(words, 40, 20, &cut);
        ASSERT_EQ(box.size(), 20u);
    }
    EXPECT_LT(ThreadSeconds() - start, wholeSeconds);
    EXPECT_TRUE(cut);
    EXPECT_EQ(WrapText("one two three four", 9, 20, &cut).size(), 3u);
    EXPECT_FALSE(cut);
}

// Gives each test a visible parent dialog; the widgets are placed relative to its corner at (100,
// 50).
class ControlsTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        dialog = new cProbeDialog(1, "", 0, 100, 50, 600, 400, 3, 0, nullptr, &manager);
        dialog->visible = true;
    }
    cProbeDialog* dialog = nullptr;
};

TEST_F(ControlsTest, LabelLayoutUsesTheCharactersThatFitItsWidth) {
    // 12.5 x 16.25 at 640 x 480, spacing scaled to 1: 13.5 pixels per character.
    cLabel* label = new cLabel(2, "the quick brown fox jumps", WF_WORD_WRAP, 0, 0, 164, 100,
                               &manager, dialog, 0, -1);
    int W = 640, H = 480;
    // The width 164 scales by 640 / 1024 to 102, and 102 / 13.5 gives 7. "the quick" needs 9
    // characters, so each word gets its own line.
    dialog->Resize(W, H); // label width 102: 7 characters
    EXPECT_EQ(label->lines, (Lines{"the", "quick", "brown", "fox", "jumps"}));
    // The line height of 16.25 counts as 16 whole pixels.
    EXPECT_EQ(label->GetTextHeight(), 5 * 16);

    // A label narrower than one character ends too.
    cLabel* narrow = new cLabel(3, "ab cd", WF_WORD_WRAP, 0, 0, 5, 100, &manager, dialog, 0, -1);
    // The width 5 scales to 3 pixels, which hold no character at all; the wrapping must still come
    // to an end.
    dialog->Resize(W, H);
    EXPECT_FALSE(narrow->lines.empty());
    cLabel* plain = new cLabel(4, "x", 0, 0, 0, 50, 40, &manager, dialog, 0, -1);
    dialog->Resize(W, H);
    // An unwrapped label answers with its own height, 40 scaled to 25, not with the height of its
    // text.
    EXPECT_EQ(plain->GetTextHeight(), 25);
}

TEST_F(ControlsTest, LabelsKeepWhatTheirBoxAndTheScreenCanShow) {
    std::vector<std::string> log;
    cLog::CaptureThisThread(&log);
    std::string huge;
    while (huge.size() < 10u * 1024u * 1024u)
        huge += "a tip about robots ";
    // 13.5 pixels a character at 640 x 480: 7 characters to a line of 102
    // pixels, 6 lines of 16 in 100.
    cLabel* box =
        new cLabel(2, huge, WF_WORD_WRAP | WF_CENTRE_TEXT, 0, 0, 164, 160, &manager, dialog, 0, -1);
    // One line without wrap, a single word that does not wrap, and texts
    // that fit.
    cLabel* line = new cLabel(3, huge, 0, 0, 0, 164, 40, &manager, dialog, 0, -1);
    cLabel* word = new cLabel(4, "y " + std::string(5u * 1024u * 1024u, 'x'), WF_WORD_WRAP, 0, 0,
                              164, 100, &manager, dialog, 0, -1);
    cLabel* fits =
        new cLabel(5, "the quick brown fox", WF_WORD_WRAP, 0, 0, 164, 100, &manager, dialog, 0, -1);
    int W = 640, H = 480;
    manager.SetScreenSize(W, H);
    dialog->Resize(W, H);
    cLog::CaptureThisThread(nullptr);
    EXPECT_EQ(box->lines, (Lines{"a tip", "about", "robots ", "a tip", "about", "robots "}));
    // 640 pixels hold 48 characters of 13.5; the 48th is seen in part.
    EXPECT_EQ(line->text, huge.substr(0, 48));
    EXPECT_EQ(word->lines, (Lines{"y", std::string(48, 'x')}));
    EXPECT_EQ(fits->lines, (Lines{"the", "quick", "brown", "fox"}));
    EXPECT_EQ(fits->text, "the quick brown fox");
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].rfind("GUI: a text of ", 0), 0u) << log[0];
    EXPECT_NE(log[0].find("does not fit its box: cut to 6 lines"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("is wider than the screen: cut to 48"), std::string::npos) << log[1];
    EXPECT_EQ(log[2], "GUI: a word of 5242880 characters is wider than the screen: cut to 48\n");
}

TEST_F(ControlsTest, LabelTextPlacement) {
    // 16 x 16 text, "abc" 52 wide, in a 200 x 100 label at (10, 20).
    const struct {
        unsigned flags;
        int x, y;
    } cases[] = {
        {0, 110, 70 + 42},
        {WF_CENTRE_TEXT, 110 + 74, 70 + 42},
        {WF_INSET_TEXT, 110 + 26, 70 + 10},
        {WF_OWN_CHAR_SIZE, 110, 70 + 42},
    };
    // The text is 3 * 16 plus two gaps of 2 wide, 52. Centring moves it right by (200 - 52) / 2 =
    // 74. Without the inset flag it is centred in height, (100 - 16) / 2 = 42 above the lower
    // edge.
    for (const auto& c : cases) {
        cLabel* label = new cLabel(2, "abc", c.flags, 10, 20, 200, 100, &manager, dialog, 0, -1);
        label->charWidth = 16.0f;
        label->charHeight = 16.0f;
        renderer.Clear();
        label->Render();
        const std::vector<DrawCall> texts = renderer.Texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].x, c.x) << c.flags;
        EXPECT_EQ(texts[0].y, c.y) << c.flags;
        label->visible = false;
    }
    // Wrapped lines go down from the top edge, 2 pixels tighter than the height.
    cLabel* wrapped =
        new cLabel(3, "aaaa bbbb", WF_WORD_WRAP, 10, 20, 80, 100, &manager, dialog, 0, -1);
    wrapped->charWidth = wrapped->charHeight = 16.0f;
    // The character size was changed after construction, so the lines have to be worked out again.
    // At 18 pixels a character, 80 pixels hold 4, one word to a line.
    wrapped->Layout();
    ASSERT_EQ(wrapped->lines, (Lines{"aaaa", "bbbb"}));
    renderer.Clear();
    wrapped->Render();
    const std::vector<DrawCall> texts = renderer.Texts();
    ASSERT_EQ(texts.size(), 2u);
    // The first line is placed at the top edge, 70 + 100, and the next one 16 - 2 lower.
    EXPECT_EQ(texts[0].y, 170);
    EXPECT_EQ(texts[1].y, 170 - 14);
}

// A framed button is drawn as three stacked bands, the top one first. The outer two are 13 pixels
// high and take a strip of 0.05078125, which is 13 / 256, from the texture; the middle one fills
// the rest.
TEST_F(ControlsTest, ButtonImageByStateAndFramedBands) {
    cButton* button = new cButton(5, "Go", WF_FRAMED, 10, 20, 200, 60, &manager, dialog, 0, -1);
    button->normalTexture = 1;
    button->hoverTexture = 2;
    button->pressedTexture = 3;
    button->SetStateRects({0.0f, 0.0f, 1.0f, 0.25f}, {0.0f, 0.25f, 1.0f, 0.25f},
                          {0.0f, 0.5f, 1.0f, 0.25f});
    const struct {
        bool hover, pressed;
        unsigned texture;
        float v;
    } cases[] = {{false, false, 1, 0.0f}, {true, false, 2, 0.25f}, {true, true, 3, 0.5f}};
    // Pressed wins over hover: the third case sets both and gets the pressed texture.
    for (const auto& c : cases) {
        button->hover = c.hover;
        button->pressed = c.pressed;
        renderer.Clear();
        button->Render();
        // The texture has to be bound before the quads that use it.
        ASSERT_EQ(renderer.calls[0].kind, DrawCall::BIND);
        EXPECT_EQ(renderer.calls[0].texture, c.texture);
        const std::vector<DrawCall> quads = renderer.Quads();
        ASSERT_EQ(quads.size(), 3u); // three bands in one batch
        EXPECT_EQ(quads[0].batch, quads[2].batch);
        EXPECT_FLOAT_EQ(quads[2].tex.v, c.v);
        EXPECT_FLOAT_EQ(quads[2].tex.h, 0.05078125f);
    }
    // The last pass of the loop is still recorded, so these are the bands of the pressed state.
    const std::vector<DrawCall> quads = renderer.Quads();
    EXPECT_EQ(quads[0].area.y, 70 + 60 - 13);
    EXPECT_EQ(quads[0].area.h, 13);
    EXPECT_EQ(quads[1].area.y, 70 + 13);
    // The bands meet without a gap: 70 to 83, 83 to 117 and 117 to 130.
    EXPECT_EQ(quads[1].area.h, 60 - 26);
    EXPECT_EQ(quads[2].area.y, 70);
    EXPECT_FLOAT_EQ(quads[1].tex.h, 0.25f - 2 * 0.05078125f);
    // "Go" at 20 x 26 with spacing 2: 42 x 26, centred.
    const std::vector<DrawCall> texts = renderer.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].x, 110 + (200 - 42) / 2);
    EXPECT_EQ(texts[0].y, 70 + (60 - 26) / 2);
    EXPECT_FLOAT_EQ(texts[0].sx, 1.25f);
}

TEST_F(ControlsTest, CheckBoxDrawsASquareAndPlacesItsText) {
    cCheckBox* box = new cCheckBox(6, "abc", 0, 10, 20, 300, 30, &manager, dialog, 0, -1);
    box->charWidth = box->charHeight = 16.0f;
    // The first rectangle is the ticked image and the second the unticked one; pressed holds the
    // tick.
    box->SetStateRects({0.5f, 0.0f, 0.1f, 0.1f}, {0.6f, 0.0f, 0.1f, 0.1f}, {});
    box->pressed = true;
    box->Render();
    ASSERT_EQ(renderer.Quads().size(), 1u);
    EXPECT_FLOAT_EQ(renderer.Quads()[0].tex.u, 0.5f); // ticked image
    // The side of the square is the height of the box, not its width of 300.
    EXPECT_EQ(renderer.Quads()[0].area.w, 30);
    EXPECT_EQ(renderer.Texts()[0].x, 110 + 300 - 52); // right-aligned
    // Centred in height: (30 - 16) / 2 = 7.
    EXPECT_EQ(renderer.Texts()[0].y, 70 + 7);
    renderer.Clear();
    box->pressed = false;
    box->flags = WF_CENTRE_TEXT;
    box->Render();
    EXPECT_FLOAT_EQ(renderer.Quads()[0].tex.u, 0.6f);
    // Centred in the 270 pixels to the right of the square: 140 + 109 = 249.
    EXPECT_EQ(renderer.Texts()[0].x, 110 + 30 + (300 - 30 - 52) / 2);
}

TEST_F(ControlsTest, EditTakesCharactersWithinItsLimits) {
    cEdit* edit = new cEdit(7, "", 0, 0, 0, 100, 30, &manager, dialog, 0, -1);
    edit->charWidth = edit->charHeight = 16.0f; // 18 pixels per character
    const struct {
        const char* start;
        int maxLength;
        int ch;
        const char* result;
    } cases[] = {
        {"ab", 0, 8, "a"},  // backspace
        {"", 0, 8, ""},     // backspace on nothing
        {"ab", 0, 9, "ab"}, // tab, enter and escape are ignored
        {"ab", 0, 13, "ab"},
        {"ab", 0, 27, "ab"},
        {"abc", 3, 'd', "abc"}, // length limit
        {"abc", 10, 'd', "abcd"},
        {"abcd", 10, 'e', "abcd"},             // "abcd__" is 106 >= 100 wide
        {"abcdefghij", 0, 'k', "abcdefghijk"}, // no limit: no width limit either
    };
    // A maxLength of 0 means no limit. With a limit, the present text plus two more characters
    // must also stay under the width of 100: "abc__" is 5 * 18 - 2 = 88 and takes the d, while
    // "abcd__" is 106 and refuses the e.
    for (const auto& c : cases) {
        edit->text = c.start;
        edit->maxLength = c.maxLength;
        edit->OnChar(c.ch);
        EXPECT_EQ(edit->text, c.result) << c.start << " + " << c.ch;
    }
}

TEST_F(ControlsTest, EditCaretBlinksOnlyWhileTakingKeys) {
    cEdit* edit = new cEdit(7, "Al", 0, 10, 20, 200, 30, &manager, dialog, 0, -1);
    edit->charWidth = edit->charHeight = 16.0f;
    edit->Enable(true); // caret time = now (0 s)
    // Draws afresh at the present clock and returns the text sent to the renderer, so SetClock has
    // to come before the call it is meant for.
    auto shown = [&]() {
        renderer.Clear();
        edit->Render();
        return renderer.Texts().at(0).text;
    };
    EXPECT_EQ(shown(), "Al"); // not the key child
    dialog->keyChild = edit;
    EXPECT_EQ(shown(), "Al_");
    SetClock(0.3);
    EXPECT_EQ(shown(), "Al_");
    // While the caret is off, a blank takes the place of the underscore, so the drawn string keeps
    // its length. It is off at 0.45, still off at 0.8 and back at 0.9.
    SetClock(0.45);
    EXPECT_EQ(shown(), "Al ");
    SetClock(0.8);
    EXPECT_EQ(shown(), "Al ");
    SetClock(0.9);
    EXPECT_EQ(shown(), "Al_");
    EXPECT_EQ(renderer.Texts()[0].x, 115);
    // With this flag nothing is added to the text, not even the blank.
    edit->flags = WF_NO_CARET;
    EXPECT_EQ(shown(), "Al");
    // Disabling sets the caret time to -1 and leaves the caret marked as shown.
    edit->Enable(false);
    EXPECT_FLOAT_EQ(edit->caretTime, -1.0f);
    EXPECT_TRUE(edit->caretShown);
}

// Text joins the last item until a line feed ends it. The feed is not stored; it makes the next
// text start a new item.
TEST_F(ControlsTest, ListBoxAppendsItemsAndLines) {
    cListBox* list = new cListBox(8, "", 0, 0, 0, 200, 100, &manager, dialog, 0, -1);
    cScrollBar* bar = new cScrollBar(9, "", WF_VERTICAL, 200, 0, 20, 100, &manager, dialog, 0, -1);
    list->scrollBar = bar;
    bar->listBox = list;
    list->AppendText("abc");
    list->AppendText("def\n");
    list->AppendText("x");
    EXPECT_EQ(list->items, (Lines{"abcdef", "x"}));
    EXPECT_EQ(bar->count, 2);
    list->AppendInt(42);
    // Numbers join the open line with nothing between them: x, 42 and 7 make x427.
    list->AppendInt(7);
    EXPECT_EQ(list->items, (Lines{"abcdef", "x427"}));
    list->AppendText(""); // not a line end: nothing new
    list->AppendText("\n");
    list->AppendText("y");
    EXPECT_EQ(list->items, (Lines{"abcdef", "x427", "y"}));
    list->selected = 1;
    // Clear empties the items and the count of the bar but keeps selected, so a caller that wants
    // another selection has to set it.
    list->Clear();
    EXPECT_TRUE(list->items.empty());
    EXPECT_EQ(bar->count, 0);
    EXPECT_EQ(list->selected, 1);
}

TEST_F(ControlsTest, ListBoxSelectionByMouseAndArrowKeys) {
    // 20 x 26 characters: lines 29 pixels apart, 3 visible in 100 pixels.
    cListBox* list = new cListBox(8, "", 0, 0, 0, 200, 100, &manager, dialog, 0, -1);
    cScrollBar* bar = new cScrollBar(9, "", WF_VERTICAL, 200, 0, 20, 100, &manager, dialog, 0, -1);
    list->scrollBar = bar;
    bar->listBox = list;
    for (const char* item : {"a\n", "b\n", "c\n", "d\n", "e\n", "f\n"})
        list->AppendText(item);
    EXPECT_EQ(list->VisibleLines(), 3);

    // The top edge is at 150, and the press at 120 is 30 pixels below it, just past the 29 of the
    // first line.
    dialog->OnMouseDown(100 + 50, 50 + 100 - 30); // second line from the top
    EXPECT_EQ(list->selected, 1);
    // The click also makes the list the key child, and the arrow keys sent to the dialog below
    // depend on that.
    EXPECT_EQ(dialog->keyChild, list);
    ASSERT_EQ(dialog->selects.size(), 1u);
    EXPECT_EQ(dialog->selects[0], std::make_pair(8, 1));

    const int keys[] = {0x28, 0x28, 0x28, 0x28, 0x28, 0x28, 0x26};
    // The selection stops at the last item, 5. top stays 0 up to item 3, goes to 2 at item 4, so
    // that items 2 to 4 fill the page, and stays there when the selection comes back from 5 to 4.
    const int selected[] = {2, 3, 4, 5, 5, 5, 4};
    const int tops[] = {0, 0, 2, 2, 2, 2, 2};
    for (int i = 0; i < 7; ++i) {
        dialog->OnKeyDown(keys[i]);
        EXPECT_EQ(list->selected, selected[i]) << i;
        EXPECT_EQ(list->top, tops[i]) << i;
    }
    EXPECT_EQ(bar->position, 2); // the list moves its bar
    EXPECT_EQ(dialog->scrolls.back(), "change 9 2");

    list->flags = WF_CENTRE_TEXT; // any flag: arrows ignored
    dialog->OnKeyDown(0x26);
    EXPECT_EQ(list->selected, 4);

    // A press below the last line selects nothing.
    list->flags = 0;
    // Four items with top at 2 fill two lines. The press, 95 pixels below the top edge, falls on
    // the fourth line, which would be item 5.
    list->items.resize(4);
    dialog->selects.clear();
    dialog->OnMouseDown(150, 50 + 5);
    EXPECT_TRUE(dialog->selects.empty());
}

TEST_F(ControlsTest, ListBoxDrawsLinesFromTheTopWithTheSelectionMark) {
    cListBox* list = new cListBox(8, "", 0, 10, 20, 200, 100, &manager, dialog, 0, -1);
    list->charWidth = list->charHeight = 16.0f;
    list->selectionRect = {0.1f, 0.1f, 0.1f, 0.1f};
    for (const char* item : {"a\n", "b\n", "c\n", "d\n", "e\n", "f\n", "g\n"})
        list->AppendText(item);
    list->top = 1;
    list->selected = 2;
    list->Render();
    const std::vector<DrawCall> texts = renderer.Texts();
    // First line at 170 - 16 - 13 = 141, then every 19 pixels while inside.
    ASSERT_EQ(texts.size(), 4u);
    // With top at 1 the drawing starts at b. A fifth line would be at 141 - 4 * 19 = 65, below the
    // lower edge at 70, so it is left out.
    EXPECT_EQ(texts[0].text, "b");
    EXPECT_EQ(texts[0].x, 120);
    EXPECT_EQ(texts[0].y, 141);
    EXPECT_EQ(texts[3].y, 141 - 3 * 19);
    const std::vector<DrawCall> quads = renderer.Quads();
    ASSERT_EQ(quads.size(), 1u);
    // Item 2 is the second line drawn, one step of 19 below 141. The mark is one character wide
    // and centred on the left edge of the list, 110.
    EXPECT_EQ(quads[0].area.x, 110 - 8);
    EXPECT_EQ(quads[0].area.y, 141 - 19);
    EXPECT_EQ(quads[0].area.w, 16);
}

// The thumb's place is its centre, which runs over 80 pixels, from 140 at position 0 down to 60 at
// the last position. Five positions are 20 pixels apart; with four the step is 26.67, and position
// 1 lands on 114. A single position puts the thumb in the middle, and an empty bar keeps it at
// 140.
TEST(ScrollBarGeometry, ThumbAndZones) {
    // Vertical bar 20 wide and 200 high: end buttons 20, thumb 80 long.
    cScrollBar bar(1, "", WF_VERTICAL, 0, 0, 20, 200, nullptr, nullptr, 0, -1);
    EXPECT_EQ(bar.fontIndex, 0);
    const struct {
        int count, position, thumb;
    } thumbs[] = {{0, 0, 140}, {1, 0, 100}, {5, 0, 140}, {5, 2, 100}, {5, 4, 60}, {4, 1, 114}};
    for (const auto& t : thumbs) {
        bar.count = t.count;
        bar.position = t.position;
        EXPECT_EQ(bar.ThumbPos(), t.thumb) << t.count << " " << t.position;
    }
    bar.count = 5;
    bar.position = 2;
    // Writing position directly does not move the thumb, so the test stores the new place itself.
    bar.thumb = bar.ThumbPos(); // 100
    // Centred at 100, the thumb covers 60 to 140, both ends included. Zone 1 is the end button on
    // the side of position 0, 2 the opposite one, 3 the thumb and 0 the track between them.
    const std::pair<int, int> zones[] = {{0, 2},   {20, 2},  {21, 0},  {59, 0}, {60, 3},
                                         {140, 3}, {141, 0}, {180, 1}, {200, 1}};
    for (const auto& z : zones)
        EXPECT_EQ(bar.ZoneAt(5, z.first), z.second) << z.first;

    // Horizontal 200 x 20: position 0 at the left.
    cScrollBar across(2, "", 0, 0, 0, 200, 20, nullptr, nullptr, 0, -1);
    across.count = 5;
    EXPECT_EQ(across.ThumbPos(), 60);
    across.position = 4;
    // Here the centre grows with the position, from 60 to 140, so zone 1 is on the left.
    EXPECT_EQ(across.ThumbPos(), 140);
    across.thumb = across.ThumbPos();
    EXPECT_EQ(across.ZoneAt(10, 5), 1);
    EXPECT_EQ(across.ZoneAt(190, 5), 2);
    EXPECT_EQ(across.ZoneAt(120, 5), 3);
    EXPECT_EQ(across.ZoneAt(70, 5), 0);
}

TEST_F(ControlsTest, ScrollBarEndZonesStepAndStopAtTheEnds) {
    cScrollBar* bar = new cScrollBar(9, "", WF_VERTICAL, 0, 0, 20, 200, &manager, dialog, 0, -1);
    bar->count = 3;
    auto press = [&](int localY) { dialog->OnMouseDown(100 + 5, 50 + localY); };
    press(10); // bottom end: forward
    press(10);
    press(10); // already at the end: nothing
    EXPECT_EQ(bar->position, 2);
    press(190); // top end: back
    EXPECT_EQ(bar->position, 1);
    EXPECT_EQ(dialog->scrolls, (Lines{"change 9 1", "change 9 2", "change 9 1"}));

    bar->step = 5;
    bar->flags = WF_VERTICAL;
    press(190);
    EXPECT_EQ(bar->position, 0); // not below 0
}

TEST_F(ControlsTest, ScrollBarThumbDrag) {
    cScrollBar* bar = new cScrollBar(9, "", WF_VERTICAL, 0, 0, 20, 200, &manager, dialog, 0, -1);
    cListBox* list = new cListBox(8, "", 0, 30, 0, 200, 200, &manager, dialog, 0, -1);
    bar->listBox = list;
    bar->count = 5;
    bar->thumb = bar->ThumbPos(); // 140: position 0 at the top
    // The press is exactly on the thumb's centre, so during the drag the thumb sits right where
    // the mouse is.
    dialog->OnMouseDown(105, 50 + 140);
    EXPECT_TRUE(bar->dragging);
    EXPECT_EQ(dialog->scrolls, Lines{"begin 9"});

    const struct {
        int y;
        int thumb, position;
    } drags[] = {
        {195, 140, 0},              // past the top: position 0
        {103, 103, 2},              // (140 - 103) / 20 + 0.5 = 2.35
        {104, 104, 2}, {85, 85, 3}, // 55 / 20 + 0.5 = 3.25
        {0, 60, 4},                 // past the bottom: the last position
    };
    // The thumb follows the mouse pixel by pixel between 60 and 140, while the position is rounded
    // to the nearest step of 20 pixels. The top of the list goes along with the position.
    for (const auto& d : drags) {
        manager.OnMouseDrag(105, 50 + d.y);
        EXPECT_EQ(bar->thumb, d.thumb) << d.y;
        EXPECT_EQ(bar->position, d.position) << d.y;
        EXPECT_EQ(list->top, d.position) << d.y;
    }
    dialog->OnMouseUp(105, 50);
    EXPECT_FALSE(bar->dragging);
    EXPECT_EQ(bar->thumb, 60);
    EXPECT_EQ(dialog->scrolls.back(), "end 9");

    // With a single position the thumb cannot be dragged.
    bar->count = 1;
    bar->thumb = bar->ThumbPos();
    dialog->scrolls.clear();
    dialog->OnMouseDown(105, 50 + 100);
    EXPECT_FALSE(bar->dragging);
    // The press on the thumb is still reported as a begin, although no drag starts.
    EXPECT_EQ(dialog->scrolls, Lines{"begin 9"});
}

TEST_F(ControlsTest, SliderTakesItsThumbWhereTheTrackIsPressed) {
    // A slider of the settings page: 280 x 20, positions 0 to 100, no end
    // buttons; the thumb's centre runs from 60 to 220, 1.6 pixels a position.
    cScrollBar* bar =
        new cScrollBar(7, "", WF_NO_PAGE_ZONES, 0, 0, 280, 20, &manager, dialog, 0, -1);
    bar->count = 101;
    bar->step = 10;
    bar->SetPosition(50);
    const struct {
        int x;
        int position;
    } presses[] = {
        {230, 100}, // the track right of the thumb
        {100, 25},  // (100 - 60) / 1.6 + 0.5
        {5, 0},     // the left end
        {275, 100}, // the right end
        {70, 6},
    };
    for (const auto& p : presses) {
        dialog->scrolls.clear();
        dialog->OnMouseDown(100 + p.x, 50 + 10);
        EXPECT_EQ(bar->position, p.position) << p.x;
        EXPECT_TRUE(bar->dragging) << p.x;
        EXPECT_EQ(dialog->scrolls.front(), "begin 7") << p.x;
        EXPECT_EQ(dialog->scrolls.back(), "change 7 " + std::to_string(p.position)) << p.x;
        dialog->OnMouseUp(100 + p.x, 50 + 10);
        EXPECT_FALSE(bar->dragging);
        EXPECT_EQ(dialog->scrolls.back(), "end 7") << p.x;
    }
    // The press keeps the thumb: dragging on moves it further.
    dialog->OnMouseDown(100 + 140, 60);
    EXPECT_EQ(bar->position, 50);
    manager.OnMouseDrag(100 + 188, 60);
    EXPECT_EQ(bar->position, 80);
    dialog->OnMouseUp(100 + 188, 60);

    // A scroll bar with end buttons still steps at its ends and ignores its
    // track.
    bar->flags = 0;
    bar->SetPosition(50);
    dialog->scrolls.clear();
    dialog->OnMouseDown(100 + 5, 60);
    EXPECT_EQ(bar->position, 40);
    dialog->OnMouseDown(100 + 250, 60);
    EXPECT_EQ(bar->position, 40);
    EXPECT_FALSE(bar->dragging);
    EXPECT_EQ(dialog->scrolls, Lines{"change 7 40"});
}

TEST_F(ControlsTest, ProgressBarWidthFollowsTheValue) {
    cProgress* bar = new cProgress(10, "", 0, 10, 20, 108, 30, &manager, dialog, 0, -1);
    bar->barColour[0] = 1.0f;
    for (const auto& c :
         {std::make_pair(0.0f, 0), std::make_pair(0.5f, 50), std::make_pair(1.0f, 100)}) {
        bar->value = c.first;
        renderer.Clear();
        bar->Render();
        const std::vector<DrawCall> quads = renderer.Of(DrawCall::COLOURED);
        // Both quads are drawn even at value 0, when the bar has no width. The bar lies 4 pixels
        // in from the sides and 3 from top and bottom, so 108 x 30 leaves it 100 x 24.
        ASSERT_EQ(quads.size(), 2u);
        EXPECT_EQ(quads[0].area.w, 108);
        EXPECT_EQ(quads[1].area.x, 114);
        EXPECT_EQ(quads[1].area.y, 73);
        EXPECT_EQ(quads[1].area.w, c.second);
        EXPECT_EQ(quads[1].area.h, 24);
        EXPECT_EQ(renderer.calls[0].texture, 0u);
    }
}

TEST_F(ControlsTest, IconListDrawsTheFirstItemOnTop) {
    cListBoxEx* list = new cListBoxEx(11, "", 0, 10, 20, 400, 300, &manager, dialog, 0, -1, 64, 48);
    int W = 512, H = 384;
    dialog->Resize(W, H);
    // The item size of 64 x 48 is meant for a 1024 x 768 screen, so it is halved at 512 x 384.
    EXPECT_EQ(list->itemWidth, 32);
    EXPECT_EQ(list->itemHeight, 24);
    ListItemEx first;
    first.text = "first";
    first.iconTexture = 5;
    first.iconRect = {0.0f, 0.0f, 0.25f, 0.25f};
    ListItemEx second;
    second.text = "second";
    list->items = {first, second};
    renderer.Clear();
    list->Render();
    const std::vector<DrawCall> texts = renderer.Texts();
    ASSERT_EQ(texts.size(), 2u);
    // Items are drawn from the last to the first, each a cell higher than the one before, so the
    // first one ends up uppermost.
    EXPECT_EQ(texts[0].text, "second");
    EXPECT_EQ(texts[1].text, "first");
    // Both rectangles are read after Resize, so the expected places follow the scaled sizes.
    const int x = dialog->screenRect.x + list->screenRect.x;
    const int y = dialog->screenRect.y + list->screenRect.y;
    EXPECT_EQ(texts[1].x, x + 32); // right of the icon cell
    // The text height halves from 26 to 13 and is centred in the cell of 24, 5 pixels above its
    // lower edge.
    EXPECT_EQ(texts[1].y, y + 24 + (24 - 13) / 2);
    ASSERT_EQ(renderer.Quads().size(), 1u); // only the first has an icon
    EXPECT_EQ(renderer.Quads()[0].area.y, y + 24);
}

} // namespace
