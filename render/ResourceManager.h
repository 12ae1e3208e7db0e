#pragma once

#include <string>
#include <vector>

class cMaterial;
class cModel;

// The resource lists of the game and of the theme, and the global resource
// tables with lookup by name.
class cResourceManager {
public:
    // The model table, in load order; it owns its entries.
    static std::vector<cModel*> Models;

    // Reads a resource list; scoped entries are dropped on a theme change.
    void LoadResourceList(const std::string& file, bool scoped);
    // Index in the texture table of that file, loaded on first use; -1 on failure.
    int GetTexture(const std::string& name, bool mipmaps, bool scope);
    // The first model of that name, or null (index -1).
    cModel* FindModel(const std::string& name, int* index = nullptr);
    // The first material of that name, or null (index -1).
    cMaterial* FindMaterial(const std::string& name, int* index = nullptr);
    // Releases and deletes every entry of the resource tables.
    void FreeAll();
};

// Sets the update flag of every texture of the texture table, so that each
// animated texture advances at most once in the next frame.
void SetTextureUpdateFlags();
