/*
 * Implements the test doubles the widget tests share: a renderer that appends a DrawCall for each
 * drawing request, a dialog that logs its notifications, and a fixture that installs the renderer
 * and a settable clock. Tests drive widgets and then read the logs, whose order is the order of
 * the calls. A record starts from DrawCall's defaults, so fields its kind does not use stay equal
 * between records.
 */
#include "tests/unit/ui/GuiFixture.h"
#include "support/FakeClock.h"

#include "app/Timer.h"
#include "platform/Counter.h"

#include <cmath>
#include <cstdio>

namespace {} // namespace

void cRecordingRenderer::BindTexture(unsigned name) {
    DrawCall call;
    call.kind = DrawCall::BIND;
    call.texture = name;
    calls.push_back(call);
}

// One call with three quads makes three records sharing a batch number. Numbers start at 1, and an
// empty call still uses one up without leaving a record.
void cRecordingRenderer::Quads(const TexRect* tex, const rect* area, int count) {
    ++batches;
    for (int i = 0; i < count; ++i) {
        DrawCall call;
        call.kind = DrawCall::QUAD;
        call.tex = tex[i];
        call.area = area[i];
        call.batch = batches;
        calls.push_back(call);
    }
}

void cRecordingRenderer::ColouredQuad(const rect& area, const float* rgba) {
    DrawCall call;
    call.kind = DrawCall::COLOURED;
    call.area = area;
    for (int i = 0; i < 4; ++i)
        call.rgba[i] = rgba[i];
    calls.push_back(call);
}

void cRecordingRenderer::PushColour(const float* rgba) {
    DrawCall call;
    call.kind = DrawCall::COLOUR;
    for (int i = 0; i < 4; ++i)
        call.rgba[i] = rgba[i];
    calls.push_back(call);
}

void cRecordingRenderer::PopColour() {
    DrawCall call;
    call.kind = DrawCall::UNCOLOUR;
    calls.push_back(call);
}

void cRecordingRenderer::Glyphs(const cTextRender& font, unsigned listBase, const std::string& text,
                                int x, int y, float sx, float sy) {
    DrawCall call;
    call.kind = DrawCall::TEXT;
    // The font is kept by address, so it must outlive any use of the record, and two records match
    // only if they name the same object.
    call.font = &font;
    call.listBase = listBase;
    call.text = text;
    call.x = x;
    call.y = y;
    call.sx = sx;
    call.sy = sy;
    calls.push_back(call);
}

// Copies are returned in drawing order, so the result stays valid after Clear.
std::vector<DrawCall> cRecordingRenderer::Of(DrawCall::Kind kind) const {
    std::vector<DrawCall> out;
    for (const DrawCall& call : calls) {
        if (call.kind == kind)
            out.push_back(call);
    }
    return out;
}

cProbeDialog::~cProbeDialog() {
    // The counter belongs to the test and may be left null; it has to outlive the dialog.
    if (deletions)
        ++*deletions;
}

int cProbeDialog::OnCommand(int& controlId) {
    commands.push_back(controlId);
    return controlId;
}

void cProbeDialog::OnSelect(int& controlId, int& index) {
    selects.emplace_back(controlId, index);
}

void cProbeDialog::OnScrollBegin(int& controlId) {
    scrolls.push_back("begin " + std::to_string(controlId));
}

void cProbeDialog::OnScrollChange(int& controlId, int& position) {
    scrolls.push_back("change " + std::to_string(controlId) + " " + std::to_string(position));
}

void cProbeDialog::OnScrollEnd(int& controlId) {
    scrolls.push_back("end " + std::to_string(controlId));
}

void GuiTest::SetUp() {
    SetGuiRenderer(&renderer);
    // The fake clock goes in before the timer starts, so that the timer's first reading is already
    // the fixed one.
    UseFakeClock(1000000000LL);
    g_Timer.Start();
    g_Timer.Update();
    manager.fonts.push_back(new cTextRender("font", 16.0f, 16.0f, 2));
}

void GuiTest::TearDown() {
    // Widgets and fonts go while a renderer is still installed. The pointer is then cleared
    // because the renderer dies with the fixture.
    manager.DeleteAll();
    SetGuiRenderer(nullptr);
}

void GuiTest::SetClock(double seconds) {
    // The time is counted from the fixture's start and not added to the last value: SetClock(0.5)
    // gives 1500000000 whatever was set before. Rounding keeps a product just under a whole number
    // from losing a nanosecond.
    FakeClock() = 1000000000LL + static_cast<std::int64_t>(std::llround(seconds * 1e9));
    g_Timer.Update();
}
