#pragma once

// What the engine's start-up learns from a real GL context (acceleration,
// multitexture, swap control, texture compression, edge clamp) lives in
// globals that outlast the context.  A test that starts an engine keeps one
// of these so the next test finds the values it started with.
#include "render/Engine.h"

class cContextAbilitiesGuard {
public:
    cContextAbilitiesGuard()
        : accelerated(g_Accelerated), multitexture(g_HasMultitexture),
          multitextureAdd(g_HasMultitextureAdd), swapControl(g_HasSwapControl),
          textureCompression(g_HasTextureCompression), edgeClamp(g_HasEdgeClamp) {}
    ~cContextAbilitiesGuard() {
        g_Accelerated = accelerated;
        g_HasMultitexture = multitexture;
        g_HasMultitextureAdd = multitextureAdd;
        g_HasSwapControl = swapControl;
        g_HasTextureCompression = textureCompression;
        g_HasEdgeClamp = edgeClamp;
    }

    cContextAbilitiesGuard(const cContextAbilitiesGuard&) = delete;
    cContextAbilitiesGuard& operator=(const cContextAbilitiesGuard&) = delete;

private:
    bool accelerated;
    bool multitexture;
    bool multitextureAdd;
    bool swapControl;
    bool textureCompression;
    bool edgeClamp;
};
