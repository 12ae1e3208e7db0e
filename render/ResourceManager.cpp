/*
 * Turns resource lists into entries of four global tables and looks those entries up by name or
 * index. LoadResourceList reads the whole list first, drops the old scoped entries if asked,
 * starts decoding the pictures its materials need, then loads line by line with the entry's folder
 * as current directory. Models, materials and morphs reach their tables through Store, textures
 * through GetTexture. Entries are replaced in place rather than erased, so an index keeps its slot
 * until FreeAll empties the tables.
 */
#include "render/ResourceManager.h"

#include "app/Log.h"
#include "platform/Directory.h"
#include "render/DataFile.h"
#include "render/File3ds.h"
#include "render/ImageFile.h"
#include "render/ImagePrefetch.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/Morph.h"
#include "render/Texture.h"

#include <algorithm>
#include <cstring>

// The tables are static and shared by all cResourceManager objects, while compressed, alphaTest
// and deferUploads belong to one object.
std::vector<cModel*> cResourceManager::Models;
std::vector<cMorph*> cResourceManager::Morphs;
std::vector<cMaterial*> cResourceManager::Materials;
std::vector<cTexture*> cResourceManager::Textures;
const char* const cResourceManager::EmptyName = "$empty$";

namespace {

bool InList(const std::vector<std::string>& list, const std::string& name) {
    for (const std::string& entry : list) {
        if (EqualsIgnoringCase(entry, name))
            return true;
    }
    return false;
}

// The folder of a list entry is everything before its last '/' (or, without
// one, its last '\'); the file name everything after it.
void SplitFolder(const std::string& entry, std::string& folder, std::string& file) {
    size_t slash = entry.rfind('/');
    if (slash == std::string::npos)
        slash = entry.rfind('\\');
    if (slash == std::string::npos) {
        folder.clear();
        file = entry;
    } else {
        folder = entry.substr(0, slash);
        file = entry.substr(slash + 1);
    }
}

// Used for [textures] lines, whose names are stored without folder because GetTexture is asked for
// bare file names: "maps/wall.tga" is kept as "wall.tga".
std::string FilePart(const std::string& entry) {
    std::string folder, file;
    SplitFolder(entry, folder, file);
    return file;
}

// Both conditions count: an unscoped entry that happens to carry the placeholder name is a real
// entry and must not be overwritten by Store.
bool IsPlaceholder(const std::string& name, bool scope) {
    return scope && name == cResourceManager::EmptyName;
}
bool IsPlaceholder(const cModel* m) {
    return IsPlaceholder(m->name, m->scope);
}
bool IsPlaceholder(const cMorph* m) {
    return IsPlaceholder(m->name, m->scope);
}
bool IsPlaceholder(const cMaterial* m) {
    return IsPlaceholder(m->name, m->scope);
}
bool IsPlaceholder(const cTexture* t) {
    return IsPlaceholder(t->fileName, t->scope);
}

// One overload per entry type lets the table templates below release any entry the same way.
// Materials have no Free step here; deleting them is enough.
void Release(cModel* m) {
    m->Free();
    delete m;
}
void Release(cMorph* m) {
    m->Free();
    delete m;
}
void Release(cMaterial* m) {
    delete m;
}
void Release(cTexture* t) {
    t->Free();
    delete t;
}

cModel* NewPlaceholderModel() {
    cModel* m = new cModel();
    m->name = cResourceManager::EmptyName;
    m->scope = true;
    return m;
}
cMorph* NewPlaceholderMorph() {
    cMorph* m = new cMorph();
    m->Init();
    // The name buffer of a morph holds 32 characters; the 7 of the placeholder name and the
    // terminator fit.
    std::strcpy(m->name, cResourceManager::EmptyName);
    m->scope = true;
    return m;
}
cMaterial* NewPlaceholderMaterial() {
    cMaterial* m = new cMaterial();
    m->name = cResourceManager::EmptyName;
    m->scope = true;
    return m;
}
cTexture* NewPlaceholderTexture() {
    cTexture* t = new cTexture();
    t->fileName = cResourceManager::EmptyName;
    t->scope = true;
    return t;
}

// Swaps the pointer inside its slot, so the indices of all other entries stay as they were.
// Pointers to a dropped entry are dead afterwards. Placeholders are skipped, so a second call in a
// row changes nothing.
template <class T> void DropScoped(std::vector<T*>& table, T* (*makePlaceholder)()) {
    for (T*& entry : table) {
        if (entry->scope && !IsPlaceholder(entry)) {
            Release(entry);
            entry = makePlaceholder();
        }
    }
}

// A new entry takes the slot of the first placeholder, else goes to the end.
template <class T> void Store(std::vector<T*>& table, T* entry) {
    // The table takes ownership of entry. With slots A, placeholder, B, storing C gives A, C, B at
    // index 1; storing D after that appends it at index 3.
    for (T*& slot : table) {
        if (IsPlaceholder(slot)) {
            Release(slot);
            slot = entry;
            return;
        }
    }
    table.push_back(entry);
}

template <class T> void ReleaseAll(std::vector<T*>& table) {
    for (T* entry : table)
        Release(entry);
    table.clear();
}

// nameOf hides that models and materials keep a std::string while morphs keep a character array.
// Placeholders are not filtered out, but they match only a search for the placeholder name itself.
template <class T, class NameOf>
T* FindByName(const std::vector<T*>& table, const std::string& name, int* index, NameOf nameOf) {
    for (size_t i = 0; i < table.size(); ++i) {
        const char* entryName = nameOf(table[i]);
        if (entryName[0] && name == entryName) {
            if (index)
                *index = static_cast<int>(i);
            return table[i];
        }
    }
    if (index)
        *index = -1;
    return nullptr;
}

enum class Section { None, Objects, Materials, Textures, Morph };

// Runs load with the entry's folder as the current directory.
template <class Load> void InFolder(const std::string& folder, const std::string& home, Load load) {
    // Remembers whether the directory really changed. If the folder can't be entered, load still
    // runs, in the home directory, so the list entry still gets its slot.
    bool moved = false;
    if (!folder.empty()) {
        moved = SetCurrentDirectoryPath(ResolveDataFilePath(folder));
        if (!moved)
            g_Log.Print("RESOURCES: Can't open folder %s\n", folder.c_str());
    }
    load();
    if (moved)
        SetCurrentDirectoryPath(home);
}

bool IsLoadedTexture(const std::string& name) {
    for (const cTexture* texture : cResourceManager::Textures) {
        if (EqualsIgnoringCase(texture->fileName, name))
            return true;
    }
    return false;
}

// The pictures that the [materials] entries of a list will load and that
// are not loaded yet, each with the folder its material loads in, so that
// they can be decoded ahead.  Each material library is read once for all its entries.
std::vector<std::pair<std::string, std::string>>
MaterialPictures(const std::vector<std::string>& lines) {
    // A vector instead of a map keeps the libraries in the order of the list, so pictures are
    // queued roughly in the order the materials will ask for them.
    std::vector<std::pair<std::string, std::vector<std::string>>> libraries;
    bool inMaterials = false;
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            inMaterials = line == "[materials]";
            continue;
        }
        size_t blank = line.find(' ');
        if (!inMaterials || blank == std::string::npos)
            continue;
        // Only the first blank separates, so material names may contain blanks: "models/wall.3ds
        // Red Brick" gives the library "models/wall.3ds", the material "Red Brick" and, further
        // down, the folder "models".
        std::string library = line.substr(0, blank);
        auto found = std::find_if(libraries.begin(), libraries.end(),
                                  [&](const auto& entry) { return entry.first == library; });
        if (found == libraries.end())
            found = libraries.insert(libraries.end(), {library, {}});
        found->second.push_back(line.substr(blank + 1));
    }
    std::vector<std::pair<std::string, std::string>> pictures;
    for (const auto& [library, materials] : libraries) {
        std::string folder, file;
        SplitFolder(library, folder, file);
        cFile3ds reader;
        // A damaged library is reported by the material loads that follow.
        if (reader.Open(library, false) != 0)
            continue;
        // Materials the library does not have are passed over. A picture used by two materials is
        // listed twice, since only textures already in the table are left out.
        for (const std::string& name : materials) {
            s3dsMaterial material;
            if (!reader.GetMaterial(name, material))
                continue;
            for (const std::string& picture : {material.textureMap, material.reflectionMap}) {
                if (!picture.empty() && !IsLoadedTexture(picture))
                    pictures.emplace_back(folder, picture);
            }
        }
        reader.Close();
    }
    return pictures;
}

} // namespace

// Loads every entry of the list in file order. Entries are stored without looking at the result of
// their Load, so a file that fails to load still occupies a slot.
void cResourceManager::LoadResourceList(const std::string& file, bool scoped) {
    std::vector<std::string> lines;
    if (!ReadTextLines(file, lines)) {
        g_Log.Print("RESOURCES: Can't open resource list %s\n", file.c_str());
        return;
    }
    // Must come before the pictures are collected, or textures about to vanish would count as
    // loaded and not be decoded ahead. It must also precede the loads, because Store fills the
    // placeholders made here.
    if (scoped) {
        DropScopedTextures();
        DropScopedMaterials();
        DropScopedModels();
        DropScopedMorphs();
    }
    // Taken before any folder change; InFolder returns to it after each entry, so the folders of
    // all entries are relative to the same place.
    const std::string home = GetCurrentDirectoryPath();
    // This object and the prefetch live until the function ends and so span all the loads below.
    c3dsReadOnce readOnce;
    const cImagePrefetch prefetch(MaterialPictures(lines));
    Section section = Section::None;
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == ';')
            continue;
        if (line == "[objects]" || line == "[materials]" || line == "[textures]" ||
            line == "[morph]" || line == "[end]") {
            // Section names must match exactly. "[end]" selects None, after which lines are
            // ignored until another section starts.
            section = line == "[objects]"     ? Section::Objects
                      : line == "[materials]" ? Section::Materials
                      : line == "[textures]"  ? Section::Textures
                      : line == "[morph]"     ? Section::Morph
                                              : Section::None;
            continue;
        }
        // Without a blank, substr takes the whole line as entry and the option stays empty.
        // "models/ball.3ds transp" splits into folder "models", file "ball.3ds" and option
        // "transp".
        size_t blank = line.find(' ');
        std::string entry = line.substr(0, blank);
        std::string option = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        std::string folder, fileName;
        SplitFolder(entry, folder, fileName);
        switch (section) {
        case Section::None:
            break;
        case Section::Objects: {
            cModel* model = new cModel();
            model->scope = scoped;
            InFolder(folder, home, [&] { model->Load(fileName); });
            model->FreeParts(2);
            model->transparent = option == "transp";
            Store(Models, model);
            break;
        }
        case Section::Materials: {
            cMaterial* material = new cMaterial();
            material->scope = scoped;
            // Here the option is the name of the material inside the library file. The manager is
            // passed along so that the material can get its textures from the table.
            InFolder(folder, home, [&] { material->Load(option, this, fileName); });
            Store(Materials, material);
            break;
        }
        case Section::Textures:
            // Only the lists change here; the textures load when first asked for.
            if (option == "alpha_test") {
                // An entry with this option goes only into alphaTest; every other line of the
                // section marks a texture for compression.
                alphaTest.push_back(fileName);
            } else {
                bool listed = false;
                for (const std::string& name : compressed)
                    listed = listed || name == line;
                if (!listed)
                    compressed.push_back(FilePart(line));
            }
            break;
        case Section::Morph: {
            cMorph* morph = new cMorph();
            morph->Init();
            morph->scope = scoped;
            InFolder(folder, home, [&] { morph->Load(fileName); });
            Store(Morphs, morph);
            break;
        }
        }
    }
    // Models of later lists must not match these materials by library name.
    for (cMaterial* material : Materials)
        material->DropNames();
    // Runs over the whole table, including textures of earlier lists. Only textures with more than
    // one frame are set running, so single pictures skip the stepping in cTexture::Advance.
    for (cTexture* texture : Textures) {
        texture->advanceOnce = true;
        texture->frameTime = 30;
        texture->loop = true;
        texture->running = texture->frames > 1;
    }
}

int cResourceManager::GetTexture(const std::string& name, bool mipmaps, bool scope, bool deferred) {
    // On a hit the other arguments are ignored: the texture keeps the mipmaps, scope and
    // compression of its first request.
    for (size_t i = 0; i < Textures.size(); ++i) {
        if (EqualsIgnoringCase(Textures[i]->fileName, name))
            return static_cast<int>(i);
    }
    bool compress = InList(compressed, name);
    bool alphaTested = InList(alphaTest, name);
    // Alpha testing wins when a name is in both lists, and it also overrides a caller's wish for
    // mipmaps.
    if (alphaTested) {
        compress = false;
        mipmaps = false;
    }
    cTexture* texture = new cTexture();
    texture->scope = scope;
    // Both the caller's request and the manager's switch are needed to defer; otherwise the pixels
    // are uploaded now.
    const int error = deferred && deferUploads ? texture->CreateDeferred(name, mipmaps, compress)
                                               : texture->Create(name, mipmaps, compress);
    // Mode 10 is linear filtering with blending between mipmap levels, mode 3 plain linear, and -1
    // means all frames. It has to follow the creation, which sets the frame count and the
    // mipmapped flag that SetFilter relies on.
    texture->SetFilter(mipmaps ? 10 : 3, -1);
    // Only a missing extension ends here. A picture that can't be read still counts as created and
    // takes a slot, so later requests find it and don't try the file again.
    if (error != cTexture::CREATED) {
        g_Log.Print("TEXTURE: %s has no extension\n", name.c_str());
        Release(texture);
        return -1;
    }
    texture->alphaTest = alphaTested;
    Textures.push_back(texture);
    return static_cast<int>(Textures.size() - 1);
}

cModel* cResourceManager::FindModel(const std::string& name, int* index) {
    return FindByName(Models, name, index, [](const cModel* m) { return m->name.c_str(); });
}

cMorph* cResourceManager::FindMorph(const std::string& name, int* index) {
    return FindByName(Morphs, name, index, [](const cMorph* m) { return m->name; });
}

cMaterial* cResourceManager::FindMaterial(const std::string& name, int* index) {
    return FindByName(Materials, name, index, [](const cMaterial* m) { return m->name.c_str(); });
}

void cResourceManager::DropScopedTextures() {
    DropScoped(Textures, NewPlaceholderTexture);
}
void cResourceManager::DropScopedMaterials() {
    DropScoped(Materials, NewPlaceholderMaterial);
}
void cResourceManager::DropScopedModels() {
    DropScoped(Models, NewPlaceholderModel);
}
void cResourceManager::DropScopedMorphs() {
    DropScoped(Morphs, NewPlaceholderMorph);
}

// The compressed and alphaTest lists are kept; only the tables are emptied. All indices and
// pointers handed out before are invalid afterwards.
void cResourceManager::FreeAll() {
    ReleaseAll(Models);
    ReleaseAll(Morphs);
    ReleaseAll(Materials);
    ReleaseAll(Textures);
}

// cTexture::Advance clears the flag on textures with advanceOnce, so without a call here before
// each frame their animations stand still.
void SetTextureUpdateFlags() {
    for (cTexture* texture : cResourceManager::Textures)
        texture->update = true;
}
