// The audio layer on SDL's dummy driver, which mixes in real time: what the
// mixer puts out is captured after mixing and measured.
#include "sound/AudioLayer.h"

#include "support/TempDirectory.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kRate = 44100;

int Frames(double seconds) {
    return static_cast<int>(seconds * kRate);
}

void PutLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit WAV file holding one constant level: mixed playbacks add up
// exactly, so the output level counts them.
std::string ConstantWav(double seconds, int level) {
    int n = Frames(seconds);
    std::string w = "RIFF";
    PutLe(w, 36 + 2 * n, 4);
    w += "WAVEfmt ";
    PutLe(w, 16, 4);
    PutLe(w, 1, 2);
    PutLe(w, 1, 2);
    PutLe(w, kRate, 4);
    PutLe(w, kRate * 2, 4);
    PutLe(w, 2, 2);
    PutLe(w, 16, 2);
    w += "data";
    PutLe(w, 2 * n, 4);
    for (int i = 0; i < n; ++i)
        PutLe(w, static_cast<uint16_t>(level), 2);
    return w;
}

void PutBe(std::string& out, int value) {
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
    out.push_back(static_cast<char>(value & 0xFF));
}

// A four-channel module with one looped square-wave sample; pattern k (at
// order k) holds one long note of the k-th period, so the pitch tells which
// order plays.  Each pattern lasts about 7.7 seconds.
std::string SquareModule(const std::vector<int>& periods) {
    std::string m(20, '\0');
    const int cycle = 32;
    for (int slot = 0; slot < 31; ++slot) {
        m.append(22, '\0');
        PutBe(m, slot == 0 ? cycle / 2 : 0);
        m.push_back(0);
        m.push_back(slot == 0 ? 64 : 0);
        PutBe(m, 0);
        PutBe(m, slot == 0 ? cycle / 2 : 1);
    }
    m.push_back(static_cast<char>(periods.size()));
    m.push_back(127);
    for (int i = 0; i < 128; ++i)
        m.push_back(static_cast<char>(i < static_cast<int>(periods.size()) ? i : 0));
    m += "M.K.";
    for (int period : periods)
        for (int row = 0; row < 64; ++row)
            for (int ch = 0; ch < 4; ++ch) {
                bool note = row == 0 && ch == 0;
                m.push_back(static_cast<char>(note ? (period >> 8) & 0x0F : 0));
                m.push_back(static_cast<char>(note ? period & 0xFF : 0));
                m.push_back(static_cast<char>(note ? 0x10 : 0));
                m.push_back(0);
            }
    for (int i = 0; i < cycle; ++i)
        m.push_back(static_cast<char>(i < cycle / 2 ? 100 : -100));
    return m;
}

// The pitch a period plays at with the 32-byte cycle.
double PeriodHz(int period) {
    return 7093789.2 / (2.0 * period) / 32.0;
}

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir.Enter();
        ASSERT_TRUE(AudioInit(1, kRate, 0, nullptr));
        // The layer keeps levels set while it was closed (a test of a game
        // without sound leaves one behind); these tests measure at full ones.
        AudioSetConfig(AUDIO_CONFIG_VOLUME_SCALE, 100);
        AudioSetConfig(AUDIO_CONFIG_SAMPLE_VOLUME, 100);
        AudioSetConfig(AUDIO_CONFIG_MUSIC_VOLUME, 100);
        Mix_SetPostMix(&MixerAudioTest::Capture, this);
    }
    void TearDown() override {
        Mix_SetPostMix(nullptr, nullptr);
        AudioFree();
    }

    static void Capture(void* self, Uint8* stream, int len) {
        auto* t = static_cast<MixerAudioTest*>(self);
        const int16_t* s = reinterpret_cast<const int16_t*>(stream);
        std::lock_guard<std::mutex> lock(t->mutex);
        // Stereo frames, kept as the sum of both sides.
        for (int i = 0; i + 1 < len / 2; i += 2)
            t->captured.push_back(s[i] + s[i + 1]);
    }

    // Frames captured so far: the test's clock.
    int Now() {
        std::lock_guard<std::mutex> lock(mutex);
        return static_cast<int>(captured.size());
    }
    void WaitUntil(int frame) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Now() < frame && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_GE(Now(), frame) << "the mixer stopped mixing";
    }
    void Wait(double seconds) { WaitUntil(Now() + Frames(seconds)); }
    // The first frame at or after `from` that holds sound: on a loaded
    // machine the mixer's thread may run a few buffers behind the test, so a
    // short sample is measured from where it starts, not from when it was
    // asked to.
    int Onset(int from) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                for (int i = from; i < static_cast<int>(captured.size()); ++i)
                    if (captured[i] != 0)
                        return i;
            }
            if (std::chrono::steady_clock::now() >= deadline)
                return from;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Mean absolute level of the summed sides in [from, to), halved, so a
    // centred mono sample of level L reads L.
    double Level(int from, int to) {
        std::lock_guard<std::mutex> lock(mutex);
        double sum = 0.0;
        for (int i = from; i < to; ++i)
            sum += std::abs(captured.at(i));
        return sum / (to - from) / 2.0;
    }
    double Peak(int from, int to) {
        std::lock_guard<std::mutex> lock(mutex);
        int peak = 0;
        for (int i = from; i < to; ++i)
            peak = std::max(peak, std::abs(captured.at(i)));
        return peak / 2.0;
    }
    // Pitch of the output in [from, to) from its rising zero crossings.
    double Pitch(int from, int to) {
        std::lock_guard<std::mutex> lock(mutex);
        int rising = 0;
        for (int i = from + 1; i < to; ++i)
            if (captured.at(i - 1) < 0 && captured.at(i) >= 0)
                ++rising;
        return rising * static_cast<double>(kRate) / (to - from);
    }

    AudioHandle LoadConstant(const char* name, double seconds, int level, uint32_t flags = 0) {
        dir.Write(name, ConstantWav(seconds, level));
        return AudioSampleLoad(name, 3, flags);
    }
    AudioHandle Play(AudioHandle sample, bool loop = false) {
        AudioHandle channel = AudioSampleGetChannel(sample, false);
        AudioChannelInfo info;
        AudioChannelGetInfo(channel, &info);
        AudioChannelSetFlags(channel, loop ? info.flags | AUDIO_SAMPLE_LOOP
                                           : info.flags & ~AUDIO_SAMPLE_LOOP);
        EXPECT_TRUE(AudioChannelPlay(channel, true));
        return channel;
    }
    AudioHandle LoadModule(const std::vector<int>& periods) {
        dir.Write("square.mod", SquareModule(periods));
        return AudioMusicLoad("square.mod", AUDIO_MUSIC_LOOP | AUDIO_MUSIC_RAMPS, 0);
    }
    void PlayOrder(AudioHandle music, int order) {
        ASSERT_TRUE(AudioChannelSetPosition(music, static_cast<uint64_t>(order)));
        ASSERT_TRUE(AudioChannelPlay(music, false));
    }

    TempDirectory dir;
    std::mutex mutex;
    std::vector<int> captured;
};

TEST_F(MixerAudioTest, AGeneratedSampleIsAudibleAndFoundWhateverTheCaseOfItsName) {
    std::filesystem::copy_file(std::string(GLIMBAR_GAME_DIR) + "/data/sound/sound010.ogg",
                               dir.Path() / "Sound010.OGG");
    AudioHandle sample = AudioSampleLoad("sound010.ogg", 3, AUDIO_SAMPLE_OVER_POS);
    ASSERT_NE(sample, 0u);
    EXPECT_EQ(AudioSampleLoad("missing.ogg", 3, 0), 0u);
    int start = Now();
    Play(sample);
    Wait(0.8);
    EXPECT_GT(Peak(start, start + Frames(0.4)), 5000.0);
    // It is 0.35 seconds long and not looped.
    EXPECT_LT(Peak(start + Frames(0.5), start + Frames(0.8)), 1.0);
}

TEST_F(MixerAudioTest, AFourthPlaybackOfASampleTakesOverTheOldest) {
    AudioHandle sample = LoadConstant("level.wav", 1.0, 2000, AUDIO_SAMPLE_OVER_POS);
    ASSERT_NE(sample, 0u);
    int start = Now();
    AudioHandle first = Play(sample);
    for (int i = 1; i < 4; ++i) {
        WaitUntil(start + Frames(0.2 * i));
        Play(sample);
    }
    WaitUntil(start + Frames(1.9));
    const double m = 0.08;
    // Three at once at most, the first one cut at 0.6 s: three still sound
    // after it would have ended at 1.0 s; then they end one by one.
    struct Window {
        double from, to, playbacks;
    };
    const Window windows[] = {
        {0.0 + m, 0.2 - m, 1}, {0.4 + m, 0.6 - m, 3}, {0.6 + m, 1.2 - m, 3},
        {1.2 + m, 1.4 - m, 2}, {1.4 + m, 1.6 - m, 1}, {1.6 + m, 1.9, 0},
    };
    for (const Window& w : windows)
        EXPECT_NEAR(Level(start + Frames(w.from), start + Frames(w.to)), 2000 * w.playbacks, 60)
            << w.from << " to " << w.to;
    // The first playback's handle now names nothing.
    EXPECT_FALSE(AudioChannelPlay(first, true));
}

TEST_F(MixerAudioTest, WithoutTakingOverAFullSampleGivesNoChannel) {
    AudioHandle sample = LoadConstant("level.wav", 1.0, 1000);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(AudioSampleGetChannel(sample, false), 0u);
    EXPECT_EQ(AudioSampleGetChannel(sample, false), 0u);
}

TEST_F(MixerAudioTest, ALoopedSampleRepeatsUntilStoppingEndsEveryPlayback) {
    AudioHandle sample = LoadConstant("short.wav", 0.1, 1500, AUDIO_SAMPLE_OVER_POS);
    AudioHandle other = LoadConstant("other.wav", 2.0, 500);
    int start = Now();
    Play(sample, true);
    Play(sample, true);
    Play(other);
    WaitUntil(start + Frames(0.6));
    EXPECT_NEAR(Level(start + Frames(0.3), start + Frames(0.55)), 3500, 60);
    ASSERT_TRUE(AudioSampleStop(sample));
    int stopped = Now();
    Wait(0.3);
    // Only the other sample is left.
    EXPECT_NEAR(Level(stopped + Frames(0.1), stopped + Frames(0.3)), 500, 30);
}

TEST_F(MixerAudioTest, TheGlobalSampleVolumeScalesEveryPlayback) {
    AudioHandle sample = LoadConstant("level.wav", 5.0, 4000);
    AudioSetConfig(AUDIO_CONFIG_VOLUME_SCALE, 100);
    Play(sample);
    struct Case {
        int volume;
        double level;
    };
    for (const Case& c : {Case{100, 4000}, Case{50, 2000}, Case{25, 1000}, Case{0, 0}}) {
        AudioSetConfig(AUDIO_CONFIG_SAMPLE_VOLUME, c.volume);
        Wait(0.1);
        int from = Now();
        Wait(0.15);
        EXPECT_NEAR(Level(from, from + Frames(0.15)), c.level, 40) << c.volume;
    }
}

TEST_F(MixerAudioTest, MusicStartsAtTheOrderItIsAskedFor) {
    const std::vector<int> periods = {428, 214, 143};
    AudioHandle music = LoadModule(periods);
    ASSERT_NE(music, 0u);
    for (int order : {2, 0, 1}) {
        AudioChannelStop(music);
        PlayOrder(music, order);
        Wait(0.1);
        int from = Now();
        Wait(0.4);
        EXPECT_NEAR(Pitch(from, from + Frames(0.4)), PeriodHz(periods[order]), 8) << order;
    }
}

TEST_F(MixerAudioTest, MusicVolumeScalesTheMusicAndStoppingSilencesIt) {
    AudioHandle music = LoadModule({214});
    ASSERT_NE(music, 0u);
    AudioSetConfig(AUDIO_CONFIG_MUSIC_VOLUME, 100);
    PlayOrder(music, 0);
    Wait(0.2);
    int from = Now();
    Wait(0.2);
    double full = Level(from, from + Frames(0.2));
    EXPECT_GT(full, 1000.0);
    for (int volume : {50, 25, 0, 80}) {
        AudioSetConfig(AUDIO_CONFIG_MUSIC_VOLUME, volume);
        Wait(0.1);
        from = Now();
        Wait(0.2);
        EXPECT_NEAR(Level(from, from + Frames(0.2)) / full, volume / 100.0, 0.03) << volume;
    }
    ASSERT_TRUE(AudioChannelStop(music));
    Wait(0.1);
    from = Now();
    Wait(0.2);
    EXPECT_LT(Peak(from, from + Frames(0.2)), 1.0);
}

// The settings' 0..100 levels reach the mixer as its own volumes: samples
// through the master volume (100 is its top, 128), music through the music
// volume, whose top is 64.
TEST_F(MixerAudioTest, SettingsLevelsBecomeTheMixersVolumes) {
    AudioSetConfig(AUDIO_CONFIG_VOLUME_SCALE, 100);
    const struct {
        int level, master, music;
    } cases[] = {{100, 128, 64}, {50, 64, 32}, {1, 1, 0}, {0, 0, 0}, {80, 102, 51}};
    for (const auto& c : cases) {
        AudioSetConfig(AUDIO_CONFIG_SAMPLE_VOLUME, c.level);
        AudioSetConfig(AUDIO_CONFIG_MUSIC_VOLUME, c.level);
        EXPECT_EQ(Mix_MasterVolume(-1), c.master) << c.level;
        EXPECT_EQ(Mix_VolumeMusic(-1), c.music) << c.level;
    }
}

// Damaged samples are refused and leave no file open behind them, however
// often the game tries them.
TEST_F(MixerAudioTest, DamagedSamplesAreRefusedWithoutKeepingTheirFilesOpen) {
    auto openFiles = [] {
        std::size_t n = 0;
        for (auto it = std::filesystem::directory_iterator("/proc/self/fd");
             it != std::filesystem::directory_iterator(); ++it)
            ++n;
        return n;
    };
    const std::string wav = ConstantWav(0.1, 1000);
    const std::string damaged[] = {
        "",
        "RIFF",
        wav.substr(0, 44), // a header and no samples
        "RIFF\xff\xff\xff\x7fWAVEfmt " + std::string(16, '\xff'),
        "OggS" + std::string(60, '\0'), // a page header without a stream
        std::string("FORM\0\0\0\x10"
                    "AIFFCOMM",
                    16),
        std::string(512, '\x55'), // nothing the mixer knows
    };
    const std::size_t before = openFiles();
    for (const std::string& bytes : damaged) {
        dir.Write("bad.ogg", bytes);
        for (int i = 0; i < 20; ++i) {
            const AudioHandle sample = AudioSampleLoad("bad.ogg", 3, 0);
            if (sample)
                AudioSampleFree(sample);
        }
    }
    EXPECT_EQ(openFiles(), before);
    dir.Write("bad.ogg", std::string(512, '\x55'));
    EXPECT_EQ(AudioSampleLoad("bad.ogg", 3, 0), 0u);
}

TEST_F(MixerAudioTest, OnlyTrackerModulesLoadAsMusic) {
    dir.Write("tone.wav", ConstantWav(0.1, 1000));
    EXPECT_EQ(AudioMusicLoad("tone.wav", AUDIO_MUSIC_LOOP, 0), 0u);
    EXPECT_EQ(AudioMusicLoad("missing.mod", AUDIO_MUSIC_LOOP, 0), 0u);
}

} // namespace

// Samples decoded ahead load in the order asked for, with the handles and
// sounds a plain load gives; one that is missing loads as nothing.
TEST_F(MixerAudioTest, PreloadedSamplesKeepTheirOrderHandlesAndSound) {
    dir.Write("quiet.wav", ConstantWav(0.5, 1000));
    dir.Write("loud.wav", ConstantWav(0.5, 4000));
    std::filesystem::copy_file(std::string(GLIMBAR_GAME_DIR) + "/data/sound/sound010.ogg",
                               dir.Path() / "sound010.ogg");
    AudioSamplesPreload({"quiet.wav", "missing.wav", "sound010.ogg", "loud.wav"});
    // Time enough to decode them: a file gone now was read ahead.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::filesystem::remove(dir.Path() / "quiet.wav");
    AudioHandle quiet = AudioSampleLoad("quiet.wav", 3, 0);
    EXPECT_EQ(AudioSampleLoad("missing.wav", 3, 0), 0u);
    AudioHandle ogg = AudioSampleLoad("sound010.ogg", 3, 0);
    AudioHandle loud = AudioSampleLoad("loud.wav", 3, 0);
    AudioSamplesPreloadEnd();
    ASSERT_NE(quiet, 0u);
    ASSERT_NE(ogg, 0u);
    ASSERT_NE(loud, 0u);
    // Handles count up in load order, as without preloading.
    EXPECT_LT(quiet, ogg);
    EXPECT_LT(ogg, loud);

    int start = Now();
    Play(quiet);
    start = Onset(start);
    WaitUntil(start + Frames(0.3));
    EXPECT_NEAR(Level(start + Frames(0.05), start + Frames(0.3)), 1000.0, 100.0);
    AudioSampleStop(quiet);
    Wait(0.05);
    start = Now();
    Play(loud);
    start = Onset(start);
    WaitUntil(start + Frames(0.3));
    EXPECT_NEAR(Level(start + Frames(0.05), start + Frames(0.3)), 4000.0, 400.0);
}
