/*
 * Gives the fuzz targets a scratch directory, drivers that draw and play nothing, and a clock
 * stepped by hand. FuzzDirectory installs all but the clock inside a static initialiser, so the
 * set-up runs once, on first use, and the file writers and loaders go through it before they touch
 * anything. The helpers share process-wide state: the current directory, g_Game and the installed
 * drivers. Those that enter another directory to load something return to the scratch directory,
 * since targets open their files by relative name.
 */
#include "FuzzSupport.h"

#include "app/Timer.h"
#include "game/control/Game.h"
#include "game/control/GameTick.h"
#include "platform/Counter.h"
#include "platform/Directory.h"
#include "platform/Random.h"
#include "render/ImageFile.h"
#include "render/Texture.h"
#include "sound/AudioLayer.h"
#include "sound/MixerAudio.h"
#include "ui/screens/GameGUIManager.h"
#include "ui/widgets/Dialog.h"
#include "ui/widgets/Draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

// Starts at 1 because GL keeps texture name 0 for "no texture"; it is not reset between inputs.
unsigned s_NextTexture = 1;

// The initialisers are positional, so their order must follow the members of TextureDriver.
const TextureDriver kNoGl = {
    [](int count, unsigned* names) {
        for (int i = 0; i < count; ++i)
            names[i] = s_NextTexture++;
    },
    [](int, const unsigned*) {},
    [](unsigned) {},
    [](const ImageData&, int, bool) {},
    [](int, int) {},
};

// Hands out handles and plays nothing.
class cSilentAudio : public cAudioBackend {
public:
    bool Init(int, int, uint32_t, void*) override { return true; }
    bool Free() override { return true; }
    bool Start() override { return true; }
    bool SetConfig(int, int) override { return true; }
    // Incremented before use, so the first handle is 1: targets take a zero handle for a failed
    // load.
    AudioHandle SampleLoad(const char*, int, uint32_t) override { return ++m_Next; }
    bool SampleFree(AudioHandle) override { return true; }
    AudioHandle SampleGetChannel(AudioHandle, bool) override { return ++m_Next; }
    bool SampleStop(AudioHandle) override { return true; }
    AudioHandle MusicLoad(const char*, uint32_t, int) override { return ++m_Next; }
    bool MusicFree(AudioHandle) override { return true; }
    bool ChannelPlay(AudioHandle, bool) override { return true; }
    bool ChannelStop(AudioHandle) override { return true; }
    bool ChannelSetPosition(AudioHandle, uint64_t) override { return true; }
    bool ChannelGetInfo(AudioHandle, AudioChannelInfo* info) override {
        // Filled in because success is reported, and the caller may then read the flags.
        info->flags = 0;
        return true;
    }
    bool ChannelSetFlags(AudioHandle, uint32_t) override { return true; }

private:
    // One counter for samples, channels and music, so a handle of one kind never equals one of
    // another.
    AudioHandle m_Next = 0;
};

cSilentAudio s_SilentAudio;

// Draws nothing; glyph lists get made-up names.
class cNoGuiRenderer : public cGuiRenderer {
public:
    void BindTexture(unsigned) override {}
    void Quads(const TexRect*, const rect*, int) override {}
    void ColouredQuad(const rect&, const float*) override {}
    void PushColour(const float*) override {}
    void PopColour() override {}
    unsigned BuildGlyphLists(float, float, int) override { return 1; }
    void Glyphs(const cTextRender&, unsigned, const std::string&, int, int, float, float) override {
    }
    void BeginGui() override {}
    void EndGui() override {}
};

cNoGuiRenderer s_NoGuiRenderer;

// Nanoseconds; the counter source set in StartFuzzClock reads it.
std::int64_t s_Counter = 0;

// Outlives every static object, for the clean-up at exit.
char s_Scratch[4096];

} // namespace

const std::string& FuzzDirectory() {
    static const std::string dir = [] {
        // In memory where possible: rewriting a file on disk for every input
        // waits for the disk.
        std::error_code error;
        // The overload with an error code yields false instead of throwing when the directory does
        // not exist.
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::string pattern = (base / "glimbar-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern then holds the real path. The size test
        // leaves room for the terminating zero in s_Scratch.
        if (!mkdtemp(&pattern[0]) || pattern.size() >= sizeof s_Scratch)
            std::abort();
        // The exit handler below is registered while dir is still being initialised, so dir is
        // destroyed before the handler runs; the handler needs this plain copy.
        std::memcpy(s_Scratch, pattern.c_str(), pattern.size() + 1);
        SetCurrentDirectoryPath(pattern);
        SetTextureDriver(&kNoGl);
        SetAudioBackend(&s_SilentAudio);
        SetGuiRenderer(&s_NoGuiRenderer);
        std::atexit([] {
            // Freed as the game frees them at its end: the tables' own
            // destructors free only their lists, and the leak check at exit
            // would report every entry.
            g_Game.resources.FreeAll();
            // With an error code a failed removal is ignored; an exception leaving an exit handler
            // would terminate the process.
            std::error_code ignored;
            std::filesystem::remove_all(s_Scratch, ignored);
        });
        return pattern;
    }();
    return dir;
}

void WriteFuzzFile(const std::string& name, const uint8_t* data, size_t size) {
    FuzzDirectory();
    std::filesystem::path path = std::filesystem::path(FuzzDirectory()) / name;
    // Names may hold directories, as "gui/game.dat" does; existing ones are left alone.
    std::filesystem::create_directories(path.parent_path());
    // Opening with "wb" empties the file, so a short input keeps no tail of a longer one before
    // it.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
}

void WriteFuzzFile(const std::string& name, const std::string& text) {
    WriteFuzzFile(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::vector<std::string> SplitFuzzInput(const uint8_t* data, size_t size, size_t count) {
    std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    size_t pos = 0;
    // Stops at count - 1 parts, so later separators stay in the last one: with count 2,
    // "a\n--\nb\n--\nc" gives "a" and "b\n--\nc".
    while (parts.size() + 1 < count) {
        size_t sep = input.find("\n--\n", pos);
        if (sep == std::string::npos)
            break;
        parts.push_back(input.substr(pos, sep - pos));
        pos = sep + 4;
    }
    parts.push_back(input.substr(pos));
    // Pads with empty strings: "a" with count 3 gives "a", "", "".
    parts.resize(count);
    return parts;
}

void UseMixerAudio() {
    static bool started = [] {
        // Must come first: it installs the silent backend, and a first call made later would
        // displace the mixer.
        FuzzDirectory();
        // Set before AudioInit, as SDL reads the variable when it opens its audio.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        static cMixerAudio mixer;
        SetAudioBackend(&mixer);
        return AudioInit(1, 44100, 0, nullptr);
    }();
    if (!started)
        std::abort();
}

const std::string& FuzzGameDirectory() {
    static const std::string dir = [] {
        const char* named = std::getenv("GLIMBAR_FUZZ_GAME_DIR");
        return std::string(named ? named : "");
    }();
    return dir;
}

// The outcome is kept, failure included, so later calls return it without trying again.
bool LoadGameResources() {
    static const bool loaded = [] {
        FuzzDirectory();
        if (FuzzGameDirectory().empty())
            return false;
        const std::string data = FuzzGameDirectory() + "/data";
        if (!SetCurrentDirectoryPath(data))
            return false;
        g_Game.resources.LoadResourceList("game.dat", false);
        // The theme is optional: without its directory the result is still true.
        if (SetCurrentDirectoryPath(data + "/theme0")) {
            g_Game.resources.LoadResourceList("theme.dat", true);
            g_Game.ReadThemeFile();
        }
        SetCurrentDirectoryPath(FuzzDirectory());
        return true;
    }();
    return loaded;
}

void UseGameGui() {
    static const bool built = [] {
        // Writing the list also runs FuzzDirectory, so the drivers are in place before the GUI is
        // built.
        WriteFuzzFile("gui/game.dat", "[fonts]\nfont0.png -2\n[end]\n");
        SetCurrentDirectoryPath(FuzzDirectory() + "/gui");
        int width = 1024, height = 768;
        g_Game.gui.Init("game.dat", width, height);
        g_Game.gui.SetScreenSize(width, height);
        for (cDialog* dialog : g_Game.gui.dialogs)
            dialog->Resize(width, height);
        SetCurrentDirectoryPath(FuzzDirectory());
        return true;
    }();
    (void)built;
}

std::string MakeStartDirectory(const std::string& name, const std::vector<std::string>& leftOut) {
    namespace fs = std::filesystem;
    const fs::path start = fs::path(FuzzDirectory()) / name;
    // On a repeated name leftOut has no effect; the first call settled the links.
    if (fs::exists(start))
        return start.string();
    fs::create_directories(start / "data" / "save");
    if (!FuzzGameDirectory().empty()) {
        for (const fs::directory_entry& entry :
             fs::directory_iterator(fs::path(FuzzGameDirectory()) / "data")) {
            const std::string entryName = entry.path().filename().string();
            // Only top-level names are compared, and a directory becomes a single link. Writing to
            // a linked name would follow the link into the game directory, so names a target
            // writes belong in leftOut.
            if (std::find(leftOut.begin(), leftOut.end(), entryName) == leftOut.end())
                fs::create_symlink(entry.path(), start / "data" / entryName);
        }
    }
    return start.string();
}

void StartFuzzClock() {
    s_Counter = 1000000000LL;
    // Replaced before the timer starts, so that its starting point comes from s_Counter and not
    // from the real clock.
    SetCounterSource([] { return s_Counter; });
    g_Timer.Start();
    g_Timer.Update();
    g_Tick = TickState();
    GameSrand(1);
}

void AdvanceFuzzClock(double seconds) {
    // Rounded to whole nanoseconds: 0.016 s adds 16000000.
    s_Counter += std::llround(seconds * 1e9);
    g_Timer.Update();
}
