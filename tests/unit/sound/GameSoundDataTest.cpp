// The sound manager on the real audio layer (SDL's dummy driver) with the
// game's own generated sound data: every sound the game plays is there and
// heard, and the menu and level music play.
#include "sound/SoundManager.h"

#include "game/control/Game.h"
#include "support/TempDirectory.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every sound id the game's code plays.
const char* const kSoundIds[] = {
    "sound000", "sound010", "sound011", "sound013", "sound014", "sound020", "sound021",
    "sound023", "sound024", "sound025", "sound026", "sound027", "sound029", "sound030",
    "sound040", "sound041", "sound042", "sound121", "sound122", "sound124", "sound125",
    "sound131", "sound300", "sound301", "sound302", "sound303",
};
// The menu music and the tracks the levels name.
const char* const kMusicIds[] = {"music000", "music001", "music002",
                                 "music003", "music004", "music005"};

// The mixer's thread appends its output to captured through the post-mix hook, while the test's
// thread measures it in Listen; the mutex guards the vector between the two.
class GameSoundDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before Init opens the device, as SDL reads the driver's name from the
        // environment at that point.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        start.Enter();
        g_Game.baseDir = GLIMBAR_GAME_DIR;
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it is taken out before the members it
        // writes to are destroyed.
        Mix_SetPostMix(nullptr, nullptr);
        manager.Free();
    }

    void StartCapture() { Mix_SetPostMix(&GameSoundDataTest::Capture, this); }
    // Static because SDL_mixer takes a plain function pointer; the fixture comes back through
    // self. len counts bytes, so len / 2 is the number of 16-bit values, left and right
    // interleaved.
    static void Capture(void* self, Uint8* stream, int len) {
        auto* t = static_cast<GameSoundDataTest*>(self);
        const int16_t* s = reinterpret_cast<const int16_t*>(stream);
        std::lock_guard<std::mutex> lock(t->mutex);
        t->captured.insert(t->captured.end(), s, s + len / 2);
    }
    // Root mean square of what is heard during the next `seconds`.
    double Listen(double seconds) {
        // Counts single values, two per stereo frame: 0.05 seconds is 2205 frames, or 4410 values.
        // This relies on an output of 44100 Hz in stereo.
        size_t from, want = static_cast<size_t>(seconds * 44100) * 2;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Measuring starts at the present end of the capture, so what was mixed before the
            // call doesn't count.
            from = captured.size();
        }
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            {
                // Held for one look at the buffer and let go before the sleep, so that the mixer's
                // thread can go on appending.
                std::lock_guard<std::mutex> lock(mutex);
                if (captured.size() >= from + want) {
                    double sum = 0.0;
                    for (size_t i = from; i < from + want; ++i)
                        sum += static_cast<double>(captured[i]) * captured[i];
                    return std::sqrt(sum / want);
                }
            }
            // If the mixer stops delivering, the wait ends after ten seconds with -1, which is
            // below any level the tests accept as heard.
            if (std::chrono::steady_clock::now() > deadline)
                return -1.0;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    TempDirectory start; // the test's own current directory, given back after
    cSoundManager manager;
    int window = 0;
    std::mutex mutex;
    std::vector<int16_t> captured;
};

TEST_F(GameSoundDataTest, EverySoundOfTheGameLoadsAndIsHeard) {
    ASSERT_TRUE(manager.Init("music.dat", &window));
    manager.enabled = true;
    manager.SetSoundVolume(100);
    StartCapture();
    for (const char* id : kSoundIds) {
        cSound* sound = manager.FindSound(id);
        ASSERT_NE(sound, nullptr) << id;
        EXPECT_NE(sound->sample, 0u) << id;
        manager.PlaySound(id, false);
        EXPECT_GT(Listen(0.05), 300.0) << id;
        // Without this the tail of one sound could make a silent one after it pass.
        manager.StopAllSounds();
    }
}

TEST_F(GameSoundDataTest, TheMenuAndLevelMusicPlay) {
    ASSERT_TRUE(manager.Init("music.dat", &window));
    manager.enabled = true;
    manager.SetMusicVolume(100);
    for (const char* id : kMusicIds)
        ASSERT_EQ(manager.music.count(id), 1u) << id;
    // Tracks that share a module start at orders of their own.
    EXPECT_EQ(manager.music["music001"]->handle, manager.music["music002"]->handle);
    // The low 16 bits of start hold the order, so music002 begins further into the module it
    // shares with music001.
    EXPECT_NE(manager.music["music002"]->start & 0xFFFF, 0);
    StartCapture();
    for (const char* id : kMusicIds) {
        manager.PlayMusic(id, true);
        EXPECT_GT(Listen(1.0), 500.0) << id;
    }
    manager.StopMusic();
    // This result is dropped on purpose: it lets 0.1 seconds pass after the stop, so that the
    // silence is measured on later output.
    Listen(0.1);
    EXPECT_LT(Listen(0.2), 1.0);
}

TEST_F(GameSoundDataTest, EveryModuleIsAFourChannelModuleOfSeveralOrders) {
    ASSERT_TRUE(manager.Init("music.dat", &window));
    ASSERT_FALSE(manager.modules.empty());
    // The map is keyed by file, so a module shared by several tracks is checked once.
    for (const auto& [file, handle] : manager.modules) {
        std::string bytes =
            TempDirectory::ReadFile(std::string(GLIMBAR_GAME_DIR) + "/data/sound/" + file);
        // The header is 20 bytes of title and 31 sample entries of 30 bytes, which puts the number
        // of orders at 950. Two single bytes and the 128-byte order table bring the tag to 1080,
        // and pattern data starts at 1084.
        ASSERT_GT(bytes.size(), 1084u) << file;
        EXPECT_EQ(bytes.substr(1080, 4), "M.K.") << file;
        // The cast keeps a count above 127 from turning negative where char is signed.
        EXPECT_GE(static_cast<unsigned char>(bytes[950]), 4) << file;
    }
}

TEST_F(GameSoundDataTest, WithoutAnAudioDeviceTheGameIsSilent) {
    // Replaces the value SetUp chose; the next test's SetUp writes "dummy" over it again.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(manager.Init("music.dat", &window));
    EXPECT_EQ(manager.state, SOUND_FAILED);
    // Even with sound switched on, the calls below must leave no current track once Init has
    // failed.
    manager.enabled = true;
    manager.SetSoundVolume(80);
    manager.PlaySound("sound010", false);
    manager.PlayMusic("music000", true);
    manager.StopMusic();
    EXPECT_EQ(manager.current, nullptr);
    // Nothing was opened, so there is nothing to close and the result is false. TearDown calls
    // Free once more after this.
    EXPECT_FALSE(manager.Free());
}

} // namespace
