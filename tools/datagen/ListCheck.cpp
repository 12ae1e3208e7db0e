// Runs after the art generators: every file and material that the resource
// lists name must exist, every face of every listed model must use a
// material listed before it, and every texture a material or background
// names must have been made. A mismatch fails the build instead of leaving
// a missing-file line in the game's log.
#include "datagen/Generator.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>

namespace datagen {

// Succeeds for whatever stat can reach, folders as well as plain files.
static bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// A file that cannot be opened gives an empty vector, so callers that need to report it must test
// Exists themselves. The trailing carriage return is dropped because section names are compared
// whole: "[end]" with one attached would not match.
static std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.push_back(line);
    }
    return out;
}

// The slash is kept, so the result can be put straight before a file name: "data/theme0/a.3ds"
// gives "data/theme0/", and a bare name gives an empty string.
static std::string DirOf(const std::string& path) {
    size_t s = path.rfind('/');
    return s == std::string::npos ? "" : path.substr(0, s + 1);
}

// Counts failures instead of stopping at the first, so one run reports the mismatches of several
// lists together.
struct Checker {
    int errors = 0;
    void Fail(const std::string& what) {
        std::fprintf(stderr, "datagen: %s\n", what.c_str());
        ++errors;
    }
};

// Reads the list once from top to bottom while the set of known materials grows, which is how the
// order of lines gets checked. The set is local to the call, so a theme's models cannot lean on
// materials listed in game.dat. dir must end in a slash.
static void CheckList(const std::string& dir, const std::string& list, Checker& c) {
    std::string path = dir + list;
    if (!Exists(path)) {
        c.Fail("missing resource list " + path);
        return;
    }
    std::string section;
    std::set<std::string> materials; // library names listed so far
    // Keyed by full path. The loaded files stay open until the end of the function, because a
    // material found in one points into its data.
    std::map<std::string, Lib3dsFile*> libraries;
    for (const std::string& line : Lines(path)) {
        if (line.empty() || line[0] == ';')
            continue;
        // A header must match the whole line. Entries under [textures], after [end] or before the
        // first header reach neither branch below.
        if (line == "[objects]" || line == "[materials]" || line == "[textures]" ||
            line == "[morph]" || line == "[end]") {
            section = line;
            continue;
        }
        // Splits at the first blank only, so "a.3ds Red metal" gives the name "a.3ds" and the
        // option "Red metal". Without a blank, substr takes the whole line and the option stays
        // empty.
        size_t blank = line.find(' ');
        std::string name = line.substr(0, blank),
                    option = blank == std::string::npos ? "" : line.substr(blank + 1);
        std::string file = dir + name;
        if (section == "[materials]") {
            if (!Exists(file)) {
                c.Fail(path + ": missing library " + name);
                continue;
            }
            // The reference makes the assignment below land in the map, so a library named on
            // twenty lines is parsed once. A failed load leaves null there.
            Lib3dsFile*& lib = libraries[file];
            if (!lib)
                lib = lib3ds_file_load(file.c_str());
            Lib3dsMaterial* m = lib ? lib3ds_file_material_by_name(lib, option.c_str()) : nullptr;
            if (!m) {
                c.Fail(path + ": material " + option + " is not in " + name);
                continue;
            }
            materials.insert(option);
            // An empty map name means the material has no such texture. Textures are looked up
            // beside the library file, which may lie in a subfolder of the list's own folder.
            for (const char* tex : {m->texture1_map.name, m->reflection_map.name})
                if (tex[0] && !Exists(DirOf(file) + tex))
                    c.Fail(path + ": material " + option + " names the missing texture " + tex);
        } else if (section == "[objects]" || section == "[morph]") {
            if (!Exists(file)) {
                c.Fail(path + ": missing " + name);
                continue;
            }
            // Morph entries only have to exist; their faces are not compared with the materials.
            if (section == "[morph]")
                continue;
            Lib3dsFile* model = lib3ds_file_load(file.c_str());
            if (!model || !model->meshes) {
                c.Fail(path + ": " + name + " has no meshes");
            } else {
                // The break leaves only the face loop, so each mesh reports its first unlisted
                // material and the next mesh is still examined.
                for (Lib3dsMesh* mesh = model->meshes; mesh; mesh = mesh->next)
                    for (Lib3dsDword f = 0; f < mesh->faces; ++f)
                        if (!materials.count(mesh->faceL[f].material)) {
                            c.Fail(path + ": " + name + " uses material '" +
                                   mesh->faceL[f].material +
                                   "' that the list does not load before it");
                            break;
                        }
            }
            if (model)
                lib3ds_file_free(model);
        }
    }
    // Null entries are libraries that failed to load.
    for (auto& lib : libraries)
        if (lib.second)
            lib3ds_file_free(lib.second);
}

static bool CheckLists(const std::string& gameDir) {
    Checker c;
    std::string data = gameDir + "/data/";
    CheckList(data, "game.dat", c);
    // Theme 0 is the starting theme; further themes are checked when listed.
    std::vector<std::string> themes = {"theme0/"};
    // Gaps in the numbering are allowed. theme0 is added without this test, so its missing
    // theme.dat counts as an error.
    for (int i = 1; i < 10; ++i)
        if (Exists(data + "theme" + std::to_string(i) + "/theme.dat"))
            themes.push_back("theme" + std::to_string(i) + "/");
    for (const std::string& t : themes)
        CheckList(data + t, "theme.dat", c);
    // Fonts, effect textures and the interface pictures the game asks for.
    bool inFonts = false;
    for (const std::string& line : Lines(data + "game.dat")) {
        // Only [end] closes the font block; another header inside it would be looked up as a font
        // file.
        if (line == "[fonts]" || line == "[end]") {
            inFonts = line == "[fonts]";
            continue;
        }
        if (inFonts && !line.empty() && line[0] != ';' &&
            !Exists(data + line.substr(0, line.find(' '))))
            c.Fail("game.dat names the missing font " + line);
    }
    for (const char* f :
         {"explosiv.ifl",      "explosiva.ifl",   "explosivb.ifl",  "fire.ifl",
          "lighting.ifl",      "part.png",        "flame.png",      "dlg_main.jpg",
          "but_main_0.png",    "but_main_1.png",  "but_main_2.png", "dlg_controls.png",
          "dlg_controls1.png", "bonus_0.png",     "bonus_1.png",    "bonus_2.png",
          "bonus_classic.png", "dlg_credits.png", "dlg_pic.png",    "help.png",
          "dlg_info0.png"})
        if (!Exists(data + f))
            c.Fail(std::string("missing ") + f);
    // A missing .ifl file yields no lines here, so it is reported just once, by the loop above.
    // Each line as a whole is a frame name relative to the data folder.
    for (const char* ifl :
         {"explosiv.ifl", "explosiva.ifl", "explosivb.ifl", "fire.ifl", "lighting.ifl"})
        for (const std::string& frame : Lines(data + ifl))
            if (!frame.empty() && !Exists(data + frame))
                c.Fail(std::string(ifl) + " names the missing frame " + frame);
    // Backgrounds of the themes and their textures.
    for (const std::string& t : themes) {
        bool inBack = false;
        for (const std::string& line : Lines(data + t + "theme.dat")) {
            if (line == "[background]" || line == "[end]" || line == "[settings]") {
                inBack = line == "[background]";
                continue;
            }
            // The key is ignored; the text after the first '=' is a path relative to the theme
            // folder.
            size_t eq = line.find('=');
            if (!inBack || eq == std::string::npos)
                continue;
            std::string ini = data + t + line.substr(eq + 1);
            if (!Exists(ini)) {
                c.Fail(t + "theme.dat names the missing background " + ini);
                continue;
            }
            // Texture paths also start at the theme folder, not at the folder of the ini file.
            // Lines shorter than five characters simply compare unequal.
            for (const std::string& l : Lines(ini))
                if (l.compare(0, 5, "file=") == 0 && !Exists(data + t + l.substr(5)))
                    c.Fail(ini + " names the missing texture " + l.substr(5));
        }
    }
    return c.errors == 0;
}

// Main.cpp runs generators in name order, so within one run this check sees the output only of
// those whose names sort before "verify-lists".
DATAGEN_REGISTER("verify-lists", CheckLists);

} // namespace datagen
