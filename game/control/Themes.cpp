// Switching the theme: its resource list, its background table and the
// debris morphs it may replace.
#include "app/Log.h"
#include "game/control/Game.h"
#include "platform/Directory.h"
#include "platform/ScopedDirectory.h"
#include "render/Effect.h"
#include "render/Model.h"
#include "render/StandInModel.h"

#include <cstdio>

std::string cGame::GetThemeDir(int themeNumber) {
    char name[32];
    std::snprintf(name, sizeof name, "theme%i", themeNumber);
    return name;
}

void cGame::LoadTheme() {
    const cScopedDirectory home(baseDir);
    SetCurrentDirectoryPath(baseDir);
    SetCurrentDirectoryPath("data");
    SetCurrentDirectoryPath(GetThemeDir(theme));
    resources.LoadResourceList("theme.dat", true);
    ProvideStandInModels();
    ReadThemeFile();
    LoadDebris();
}

void cGame::ProvideStandInModels() {
    struct Needed {
        const char* file;
        const char* shape;
    };
    // Sizes as the bat's body and the ball of the generated data set.
    for (const Needed& needed : {Needed{"racket.3ds", "box"}, Needed{"ball.3ds", "sphere"}}) {
        int index = -1;
        cModel* model = resources.FindModel(needed.file, &index);
        if (model && model->CanDraw())
            continue;
        g_Log.Print("GAME: model %s is missing or unreadable - a plain %s stands in\n", needed.file,
                    needed.shape);
        cModel* standIn = needed.shape[0] == 'b' ? NewStandInBox(needed.file, 3.9f, 1.3f, 1.0f)
                                                 : NewStandInSphere(needed.file, 0.85f);
        if (model) {
            // A model that loaded without its keyframes keeps its slot.
            delete model;
            cResourceManager::Models[static_cast<size_t>(index)] = standIn;
        } else {
            cResourceManager::Models.push_back(standIn);
        }
    }
}
