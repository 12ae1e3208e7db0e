#pragma once

#include "ui/widgets/Dialog.h"
#include "ui/widgets/Draw.h"
#include "ui/widgets/Font.h"
#include "ui/widgets/GUIManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// One drawing call the widgets made.
struct DrawCall {
    enum Kind { BIND, QUAD, COLOURED, TEXT, COLOUR, UNCOLOUR } kind = QUAD;
    unsigned texture = 0;                     // BIND
    TexRect tex;                              // QUAD
    rect area;                                // QUAD, COLOURED
    int batch = 0;                            // QUAD: which Quads call it came in
    float rgba[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // COLOURED, COLOUR
    std::string text;                         // TEXT: the bytes handed to the glyph lists
    int x = 0;                                // TEXT
    int y = 0;
    float sx = 1.0f;
    float sy = 1.0f;
    unsigned listBase = 0;
    const cTextRender* font = nullptr;
};

// Records what would be drawn instead of drawing it.
class cRecordingRenderer : public cGuiRenderer {
public:
    void BindTexture(unsigned name) override;
    void Quads(const TexRect* tex, const rect* area, int count) override;
    void ColouredQuad(const rect& area, const float* rgba) override;
    void PushColour(const float* rgba) override;
    void PopColour() override;
    unsigned BuildGlyphLists(float, float, int) override { return 1000; }
    void Glyphs(const cTextRender& font, unsigned listBase, const std::string& text, int x, int y,
                float sx, float sy) override;
    void BeginGui() override { ++begins; }
    void EndGui() override { ++ends; }

    std::vector<DrawCall> Of(DrawCall::Kind kind) const;
    std::vector<DrawCall> Quads() const { return Of(DrawCall::QUAD); }
    std::vector<DrawCall> Texts() const { return Of(DrawCall::TEXT); }
    void Clear() { calls.clear(); }

    std::vector<DrawCall> calls;
    int batches = 0;
    int begins = 0;
    int ends = 0;
};

// What a dialog was told by its controls and the manager.
class cProbeDialog : public cDialog {
public:
    using cDialog::cDialog;
    ~cProbeDialog() override;

    int OnCommand(int& controlId) override;
    void OnSelect(int& controlId, int& index) override;
    void OnScrollBegin(int& controlId) override;
    void OnScrollChange(int& controlId, int& position) override;
    void OnScrollEnd(int& controlId) override;
    void OnShow() override { ++shows; }
    void OnHide() override { ++hides; }

    std::vector<int> commands;
    std::vector<std::pair<int, int>> selects;
    std::vector<std::string> scrolls; // "begin id", "change id pos", "end id"
    int shows = 0;
    int hides = 0;
    int* deletions = nullptr;
};

// Widgets with a recording renderer, a clock the test sets, and a manager
// whose font 0 is a 16 x 16 font with spacing 2 (no glyph sheet).
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Clock of the frame, in seconds since the test began.
    void SetClock(double seconds);

    cRecordingRenderer renderer;
    cGUIManager manager;
};
