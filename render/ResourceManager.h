#pragma once

#include <string>
#include <vector>

class cMaterial;
class cModel;
class cMorph;
class cTexture;

// The resource lists of the game and of the theme, and the global resource
// tables with lookup by name.  A table index is a handle that stays valid
// while the entry lives: scoped (theme) entries are dropped as a group and
// leave "$empty$" placeholders in their slots.
class cResourceManager {
public:
    // The tables, in load order; they own their entries.
    static std::vector<cModel*> Models;
    static std::vector<cMorph*> Morphs;
    static std::vector<cMaterial*> Materials;
    static std::vector<cTexture*> Textures;

    // The name of a placeholder entry.
    static const char* const EmptyName;

    // Reads a resource list ("game.dat", "theme.dat") from the current
    // directory.  A scoped list first turns the previous scoped entries into
    // placeholders.  A list that cannot be opened changes nothing.
    void LoadResourceList(const std::string& file, bool scoped);

    // Index in the texture table of that file (compared ignoring case),
    // loaded on first use; -1 when the name has no extension.  A texture
    // that may well not be drawn for a while is asked for `deferred`: while
    // deferUploads is set, its pixels reach the driver only at its first
    // bind (cTexture::CreateDeferred).
    int GetTexture(const std::string& name, bool mipmaps = true, bool scope = false,
                   bool deferred = false);

    // The first entry whose name equals name (case-sensitive), or null with
    // index -1.  Entries without a name are skipped.
    cModel* FindModel(const std::string& name, int* index = nullptr);
    cMorph* FindMorph(const std::string& name, int* index = nullptr);
    cMaterial* FindMaterial(const std::string& name, int* index = nullptr);

    // Replace every scoped entry that is not a placeholder by a placeholder.
    void DropScopedTextures();
    void DropScopedMaterials();
    void DropScopedModels();
    void DropScopedMorphs();

    // Releases and deletes every entry of the model, morph, material and
    // texture tables, in that order.
    void FreeAll();

    // Texture file names that [textures] lines of the lists made compressed
    // or alpha-tested.
    std::vector<std::string> compressed;
    std::vector<std::string> alphaTest;
    // Set by the game: the textures of the levels take no memory while only
    // the menus are shown.
    bool deferUploads = false;
};

// Sets the update flag of every texture of the texture table, so that each
// animated texture advances at most once in the next frame.
void SetTextureUpdateFlags();
