/*
 * Passes help texts from tips.dat to the message box in two steps: RequestTip stores a key, and
 * the next Update looks up its text and shows it. Load must have read the file first, or requests
 * are dropped.
 */
#include "game/control/TipManager.h"

#include "app/Log.h"
#include "game/control/Game.h"

#include <algorithm>

void cTipManager::Load() {
    file.Load("tips.dat", INI_MODE_READ);
    if (file.GetMode() == INI_MODE_NONE)
        g_Log.Print("GAME:    tips.dat not found: no tips - failed\n");
}

void cTipManager::SwitchOn(bool on) {
    enabled = on;
}

void cTipManager::RequestTip(const char* key) {
    if (key == nullptr || !pendingKey.empty() || file.GetMode() == INI_MODE_NONE || !enabled)
        return;
    if (std::find(shownKeys.begin(), shownKeys.end(), key) != shownKeys.end())
        return;
    pendingKey = key;
    // Noted at the request, not at the display, so a key without a text is used up as well.
    shownKeys.push_back(pendingKey);
}

std::string cTipManager::GetText(const std::string& key) {
    if (file.GetMode() == INI_MODE_NONE || !file.HasSection("tips"))
        return "";
    const IniSection& tips = file["tips"];
    const auto entry = tips.find(key);
    return entry == tips.end() ? "" : entry->second;
}

void cTipManager::Update() {
    if (pendingKey.empty())
        return;
    const std::string text = GetText(pendingKey);
    // Cleared even when no text is found, or the waiting key would block later requests.
    pendingKey.clear();
    if (!text.empty())
        g_Game.ShowTip(text);
}
