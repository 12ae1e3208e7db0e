// The generated default data set as the model and morph loaders read it.
#include "render/DataFile.h"
#include "render/Model.h"
#include "render/Morph.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Sorted because directory iteration has no fixed order. A missing data directory gives an empty
// list, which the tests turn into a skip.
std::vector<fs::path> DataFiles(const std::string& extension) {
    std::vector<fs::path> files;
    fs::path data = fs::path(GLIMBAR_GAME_DIR) / "data";
    if (!fs::is_directory(data))
        return files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(data))
        if (e.is_regular_file() && e.path().extension() == extension)
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Triples written on the set lines of an ".ani" file.
std::vector<int> TriplesPerSet(const fs::path& ani) {
    // The first line holds the number of sets and each later line one set. With first line "2" and
    // then lines of six and three numbers the result is {2, 1}. A missing or empty file gives no
    // sets, as for a model without animation.
    std::vector<std::string> lines;
    std::vector<int> counts;
    if (!ReadTextLines(ani.string(), lines) || lines.empty())
        return counts;
    int sets = std::atoi(lines[0].c_str());
    // The second condition ends the loop at the end of the file when the first line announces more
    // sets than follow.
    for (int s = 0; s < sets && size_t(s + 1) < lines.size(); ++s) {
        std::istringstream in(lines[size_t(s) + 1]);
        int n = 0, v;
        while (in >> v)
            ++n;
        // Integer division drops an incomplete triple at the end: seven numbers count as two
        // entries.
        counts.push_back(n / 3);
    }
    return counts;
}

} // namespace

// Every model loads, can be drawn, and keeps every entry its ".ani" file
// names (an entry out of range would be dropped).
TEST(DefaultModels, LoadWithTheirAnimationSets) {
    std::vector<fs::path> models = DataFiles(".3ds");
    if (models.empty())
        GTEST_SKIP() << "no generated data set";
    int animated = 0;
    for (const fs::path& file : models) {
        if (file.filename() == "materials.3ds" || file.filename() == "theme.3ds")
            continue; // material libraries
        cModel m;
        ASSERT_EQ(0, m.Load(file.string())) << file;
        EXPECT_TRUE(m.CanDraw()) << file;
        for (int i = 0; i < m.meshCount; ++i)
            EXPECT_GT(m.meshes[i].groupCount, 0) << file << " mesh " << i << " has no material";
        fs::path ani = file;
        ani.replace_extension(".ani");
        std::vector<int> triples = TriplesPerSet(ani);
        // The sizes must agree before the loop below indexes triples by the model's own set
        // number.
        ASSERT_EQ(int(triples.size()), m.animSetCount) << ani;
        for (int s = 0; s < m.animSetCount; ++s)
            EXPECT_EQ(triples[size_t(s)], m.animSets[s].entryCount) << ani << " set " << s;
        animated += m.animSetCount > 0;
    }
    // Without this check, a data set in which no model had any animation would pass unnoticed.
    EXPECT_GT(animated, 0);
}

TEST(DefaultModels, DebrisMorphsLoadAndFade) {
    std::vector<fs::path> morphs = DataFiles(".bmb");
    if (morphs.empty())
        GTEST_SKIP() << "no generated data set";
    for (const fs::path& file : morphs) {
        cMorph m;
        ASSERT_EQ(cMorph::OK, m.Load(file.string())) << file;
        EXPECT_TRUE(m.HasGeometry()) << file;
        // The count must exceed start_ani_frame for a frame with that index to exist at all.
        EXPECT_GT(m.frameCount, start_ani_frame) << file;
    }
}
