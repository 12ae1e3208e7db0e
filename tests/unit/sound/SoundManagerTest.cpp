/*
 * Runs the sound manager on a fake audio backend that keeps its calls as lines of text, so what is
 * heard becomes a list to compare. The fixture makes a temporary start directory and points the
 * game's base directory at it, since Init reads the samples and the music list from the data/sound
 * folder below. Start fills that folder, calls Init, switches sound on and empties the log, so a
 * test sees just the calls it causes itself. Taking the log also clears it, which makes the order
 * of actions and TakeLog calls part of each test. Cases that need an untouched manager or a
 * failing device build their own backend and manager.
 */
#include "sound/SoundManager.h"

#include "game/control/Game.h"
#include "support/TempDirectory.h"
#include "unit/sound/FakeAudioBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

namespace {

using Log = std::vector<std::string>;

// A start directory with data/sound holding the given files (empty ones do
// for the fake backend) and the music list, entered for the test.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        base.Enter();
        g_Game.baseDir = base.Path().string();
    }

    void AddFiles(const std::vector<std::string>& names) {
        for (const auto& name : names)
            base.Write("data/sound/" + name, "");
    }

    // Init with the given sample files and music list text.
    bool Start(const std::vector<std::string>& files, const std::string& musicList) {
        // The files must exist before Init, which takes its samples from the folder's listing.
        AddFiles(files);
        base.Write("data/sound/music.dat", musicList);
        bool ok = manager.Init("music.dat", &window);
        // PlaySound and PlayMusic reach the backend only while this is set, so without it the play
        // tests would see an empty log.
        manager.enabled = true;
        // Drops the calls made by Init. What Init set can still be read from the fake's own
        // records, such as samples and config.
        audio.TakeLog();
        return ok;
    }

    // Members are destroyed in reverse order, so the manager goes before the backend it calls, and
    // the directory goes last.
    TempDirectory base;
    FakeAudioBackend audio;
    cSoundManager manager;
    // Init is only given the address, as a window that is not null, so an int is enough.
    int window = 0;
};

TEST_F(SoundManagerTest, ReadsTheMusicListGrammar) {
    struct Track {
        std::string id, file;
        int start;
    };
    // Tracks are listed by id, the order in which the manager's music is walked, not in the order
    // of the list's lines: boss comes before title although title is read first.
    struct Case {
        const char* name;
        std::string text;
        std::vector<Track> tracks;
        std::vector<std::string> modulesLoaded; // MusicLoad calls in order
    };
    // Numbers in the list are hexadecimal, so 10 becomes 16 and 1F becomes 31, while 2g stops
    // after the 2. A module that loaded is shared by later tracks and asked for once. One that
    // failed is not remembered, so the two lines naming bad.mod give two MusicLoad calls. A
    // replaced track's module has still been loaded, which is why menu.xm stays in the calls of
    // the replacing case.
    const Case cases[] = {
        {"a module alone starts at order 0",
         "[music]\ntitle menu.xm\n",
         {{"title", "menu.xm", 0}},
         {"menu.xm"}},
        {"start and end in hexadecimal, one module for both tracks",
         "[music]\ntitle menu.xm\nboss menu.xm|10|20\n",
         {{"boss", "menu.xm", 16}, {"title", "menu.xm", 0}},
         {"menu.xm"}},
        {"a start without an end is no track",
         "[music]\nshort menu.xm|5\nok a.mod\n",
         {{"ok", "a.mod", 0}},
         {"a.mod"}},
        {"no blank, empty id or nothing after the blank: ignored",
         "[music]\nlonely\n nameless a.mod\nnoname \nok b.mod\n",
         {{"ok", "b.mod", 0}},
         {"b.mod"}},
        {"a later line replaces the track",
         "[music]\ntitle menu.xm\ntitle other.xm\n",
         {{"title", "other.xm", 0}},
         {"menu.xm", "other.xm"}},
        {"lines before [music] and after [end] are not read",
         "title before.xm\n[music]\nx a.mod\n[end]\ny b.mod\n",
         {{"x", "a.mod", 0}},
         {"a.mod"}},
        {"comments and empty lines are skipped, the list runs to the end without [end]",
         "; list\n\n[music]\n;x c.mod\n\nx a.mod\ny a.mod|0x1F|0\n",
         {{"x", "a.mod", 0}, {"y", "a.mod", 31}},
         {"a.mod"}},
        {"parsing stops at the first non-hex character, nothing parsable is 0",
         "[music]\nx a.mod|2g|1\ny a.mod|zz|1\nz a.mod||\n",
         {{"x", "a.mod", 2}, {"y", "a.mod", 0}, {"z", "a.mod", 0}},
         {"a.mod"}},
        {"a start beyond FFFF is kept whole",
         "[music]\nbig a.mod|12345|0\n",
         {{"big", "a.mod", 0x12345}},
         {"a.mod"}},
        {"the module text is not trimmed and only the first blank splits",
         "[music]\nx two words.mod\n",
         {{"x", "two words.mod", 0}},
         {"two words.mod"}},
        {"module file names compare case-sensitively",
         "[music]\nx a.mod\ny A.mod\nz a.mod|1|0\n",
         {{"x", "a.mod", 0}, {"y", "A.mod", 0}, {"z", "a.mod", 1}},
         {"a.mod", "A.mod"}},
        {"windows line ends",
         "[music]\r\nx a.mod\r\n[end]\r\ny b.mod\r\n",
         {{"x", "a.mod", 0}},
         {"a.mod"}},
        {"a track whose module does not load is dropped, the earlier one stays",
         "[music]\nx a.mod\nx bad.mod\nbad2 bad.mod|1|2\n",
         {{"x", "a.mod", 0}},
         {"a.mod", "bad.mod", "bad.mod"}},
    };
    for (const Case& c : cases) {
        // A backend and manager for each case, so that neither modules nor log lines carry over
        // from the case before.
        FakeAudioBackend fresh;
        cSoundManager m;
        // One sample has to be there, because Init also fails without samples and the state
        // checked below would then say nothing about the tracks.
        base.Write("data/sound/sound000.ogg", "");
        base.Write("data/sound/music.dat", c.text);
        m.Init("music.dat", &window);
        std::vector<Track> got;
        for (const auto& [id, track] : m.music)
            got.push_back({id, track->file, track->start});
        // Stops the test on a different count, since the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(got.size(), c.tracks.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].id, c.tracks[i].id) << c.name;
            EXPECT_EQ(got[i].file, c.tracks[i].file) << c.name;
            EXPECT_EQ(got[i].start, c.tracks[i].start) << c.name;
        }
        Log calls;
        // Keeps the module loads only and cuts the ten characters of the prefix: "MusicLoad
        // menu.xm" gives "menu.xm".
        for (const auto& line : fresh.log)
            if (line.rfind("MusicLoad ", 0) == 0)
                calls.push_back(line.substr(10));
        EXPECT_EQ(calls, c.modulesLoaded) << c.name;
        EXPECT_EQ(m.state, c.tracks.empty() ? SOUND_FAILED : SOUND_READY) << c.name;
        m.Free();
    }
}

TEST_F(SoundManagerTest, SampleIdsAreFileNamesUpToTheFirstDot) {
    // A directory whose name ends in .ogg must not become a sample.
    std::filesystem::create_directories(base.Path() / "data/sound/dir.ogg");
    // The extension counts whatever its case, but it must be the last one and exact, so c.ogg.txt
    // and x.oggx are left out. The name .ogg has nothing before its first dot and gives no id.
    ASSERT_TRUE(Start({"Sound010.OGG", "a.b.ogg", "E.Ogg", "c.ogg.txt", "d.wav", "noext", ".ogg",
                       "bad.ogg", "x.oggx"},
                      "[music]\nm a.mod\n"));
    Log ids;
    for (const auto& [id, sound] : manager.sounds)
        ids.push_back(id);
    EXPECT_EQ(ids, (Log{"a", "bad", "e", "sound010"}));
    // Names come lower-cased from the listing; the layer finds the file
    // whatever its case.
    Log loaded;
    for (const auto& s : audio.samples)
        loaded.push_back(s.file);
    // Sorted so that the check does not depend on the order in which the directory lists its
    // files.
    std::sort(loaded.begin(), loaded.end());
    EXPECT_EQ(loaded, (Log{"a.b.ogg", "e.ogg", "sound010.ogg"}));
    for (const auto& s : audio.samples) {
        EXPECT_EQ(s.maxPlaybacks, 3);
        EXPECT_EQ(s.flags, AUDIO_SAMPLE_OVER_POS);
    }
    // The sample that failed to load stays, silent.
    ASSERT_NE(manager.FindSound("bad"), nullptr);
    // Handle 0 marks a sample that did not load. The entry can still be found, but playing or
    // stopping it makes no call to the layer.
    EXPECT_EQ(manager.FindSound("bad")->sample, 0u);
    manager.PlaySound("bad", false);
    manager.StopSound("bad");
    EXPECT_EQ(audio.TakeLog(), Log{});
    // Lookup is by id, so the full file name finds nothing.
    EXPECT_EQ(manager.FindSound("sound010.ogg"), nullptr);
}

TEST_F(SoundManagerTest, ALaterFileOfTheSameIdReplacesTheEarlierSample) {
    // Both names give the id twin, because the id ends at the first dot.
    ASSERT_TRUE(Start({"twin.ogg", "twin.b.ogg"}, "[music]\nm a.mod\n"));
    EXPECT_EQ(manager.sounds.size(), 1u);
    ASSERT_EQ(audio.samples.size(), 2u);
    // The earlier of the two (in listing order) was freed, the kept one not.
    EXPECT_TRUE(audio.samples[0].freed);
    EXPECT_FALSE(audio.samples[1].freed);
    // The entry must hold the handle of the second load, not that of the freed sample.
    EXPECT_EQ(manager.FindSound("twin")->sample, 0x1002u);
}

TEST_F(SoundManagerTest, PlaysSamplesWithTheLoopFlagOfEachPlay) {
    // Looping is chosen per play: the flag is added to the channel's flags and does not stick to
    // the sample, so the second play is without it. The unknown id opens no channel, which leaves
    // two channels for three calls.
    ASSERT_TRUE(Start({"sound010.ogg"}, "[music]\nm a.mod\n"));
    manager.PlaySound("sound010", true);
    manager.PlaySound("sound010", false);
    manager.PlaySound("unknown", true);
    ASSERT_EQ(audio.channels.size(), 2u);
    EXPECT_EQ(audio.channels[0].flags, AUDIO_SAMPLE_OVER_POS | AUDIO_SAMPLE_LOOP);
    EXPECT_EQ(audio.channels[1].flags, AUDIO_SAMPLE_OVER_POS);
    EXPECT_TRUE(audio.channels[0].playing && audio.channels[0].restart);
    // The entry's own loop value follows the latest play, which was made without looping.
    EXPECT_FALSE(manager.FindSound("sound010")->loop);
    EXPECT_EQ(audio.TakeLog(),
              (Log{"SampleGetChannel sound010.ogg", "ChannelPlay channel 1 restart",
                   "SampleGetChannel sound010.ogg", "ChannelPlay channel 2 restart"}));
    manager.StopSound("sound010");
    manager.StopSound("unknown");
    manager.StopAllSounds();
    // One stop comes from StopSound and one from StopAllSounds; the unknown id adds none.
    EXPECT_EQ(audio.TakeLog(), (Log{"SampleStop sound010.ogg", "SampleStop sound010.ogg"}));
}

TEST_F(SoundManagerTest, OneTrackPlaysAtATimeFromItsStartOrder) {
    ASSERT_TRUE(Start({"s.ogg"}, "[music]\ntitle menu.xm\nboss menu.xm|10|20\n"
                                 "big other.xm|12345|0\n"));
    manager.PlayMusic("boss", true);
    // The position is set before the channel plays, so the track is heard from its start order,
    // hexadecimal 10, from the first moment.
    EXPECT_EQ(audio.TakeLog(), (Log{"ChannelSetPosition menu.xm 16", "ChannelPlay menu.xm"}));
    EXPECT_TRUE(manager.music["boss"]->loop);
    manager.PlayMusic("big", false);
    // The track keeps the whole 0x12345, but only the low 16 bits arrive at the channel: 0x2345,
    // which is 9029. The old module is stopped before the new one is positioned.
    EXPECT_EQ(audio.TakeLog(), (Log{"ChannelStop menu.xm", "ChannelSetPosition other.xm 9029",
                                    "ChannelPlay other.xm"}));
    EXPECT_FALSE(manager.music["big"]->loop);
    // An unknown id stops the music and leaves silence.
    manager.PlayMusic("nothing", true);
    EXPECT_EQ(audio.TakeLog(), (Log{"ChannelStop other.xm"}));
    EXPECT_EQ(manager.current, nullptr);
    manager.StopMusic();
    // With no current track there is nothing to stop, so no call is made.
    EXPECT_EQ(audio.TakeLog(), Log{});
    manager.PlayMusic("title", true);
    manager.StopMusic();
    EXPECT_EQ(audio.TakeLog(),
              (Log{"ChannelSetPosition menu.xm 0", "ChannelPlay menu.xm", "ChannelStop menu.xm"}));
}

TEST_F(SoundManagerTest, DisabledSoundPlaysNothingButVolumesStillReachTheLayer) {
    ASSERT_TRUE(Start({"s.ogg"}, "[music]\nm a.mod\n"));
    // Music is started first, so that the StopMusic below would have something to stop if the
    // switch were ignored.
    manager.PlayMusic("m", true);
    audio.TakeLog();
    manager.enabled = false;
    manager.PlaySound("s", false);
    manager.StopSound("s");
    manager.StopAllSounds();
    manager.PlayMusic("m", true);
    manager.StopMusic();
    manager.SetSoundVolume(70);
    manager.SetMusicVolume(20);
    EXPECT_EQ(audio.TakeLog(), (Log{"SetConfig 4 70", "SetConfig 6 20"}));
    // StopMusic did nothing while disabled, so the track is still the current one.
    EXPECT_NE(manager.current, nullptr);
}

TEST_F(SoundManagerTest, VolumesAreSentWhenTheyChangeAndOnceAfterInit) {
    // Set before Init, this level is sent at once. Init makes the manager forget what it sent, so
    // the same 50 goes out again in the first case below.
    manager.SetSoundVolume(50);
    EXPECT_EQ(audio.TakeLog(), (Log{"SetConfig 4 50"}));
    ASSERT_TRUE(Start({"s.ogg"}, "[music]\nm a.mod\n"));
    EXPECT_EQ(audio.config[AUDIO_CONFIG_VOLUME_SCALE], 100);
    struct Case {
        int sound, music;
        Log expected;
    };
    // The rows run in order on one manager, each building on the levels left by the row before.
    // Levels from 0 to 100 are taken, 101 and -1 are dropped without a call, and a level equal to
    // the last one is not sent again, as with the music's second 100.
    const Case cases[] = {
        {50, 50, {"SetConfig 4 50", "SetConfig 6 50"}}, // equal to the initial level
        {50, 50, {}},
        {101, -1, {}},
        {0, 100, {"SetConfig 4 0", "SetConfig 6 100"}},
        {80, 100, {"SetConfig 4 80"}},
    };
    for (const Case& c : cases) {
        manager.SetSoundVolume(c.sound);
        manager.SetMusicVolume(c.music);
        EXPECT_EQ(audio.TakeLog(), c.expected) << c.sound << " " << c.music;
    }
    EXPECT_EQ(manager.soundVolume, 80);
    EXPECT_EQ(manager.musicVolume, 100);
}

TEST_F(SoundManagerTest, AFailedStartLeavesTheGameSilent) {
    // Each row takes away one thing that Init needs. layerStarted tells whether the audio layer
    // was already running when Init gave up, in which case Free still has to close it.
    struct Case {
        const char* name;
        bool window, deviceWorks;
        std::vector<std::string> files;
        const char* musicList; // null: no list file
        bool layerStarted;
    };
    const Case cases[] = {
        {"no window", false, true, {"s.ogg"}, "[music]\nm a.mod\n", false},
        {"no audio device", true, false, {"s.ogg"}, "[music]\nm a.mod\n", false},
        {"no music list", true, true, {"s.ogg"}, nullptr, true},
        {"no samples", true, true, {}, "[music]\nm a.mod\n", true},
        {"no tracks", true, true, {"s.ogg"}, "[music]\nm bad.mod\n", true},
    };
    for (const Case& c : cases) {
        TempDirectory dir;
        dir.Enter();
        g_Game.baseDir = dir.Path().string();
        // Made even when the row has no files, so that the row without samples fails on an empty
        // folder and not on a missing one.
        std::filesystem::create_directories(dir.Path() / "data/sound");
        for (const auto& f : c.files)
            dir.Write("data/sound/" + f, "");
        if (c.musicList)
            dir.Write("data/sound/music.dat", c.musicList);
        FakeAudioBackend fake;
        fake.initSucceeds = c.deviceWorks;
        cSoundManager m;
        EXPECT_FALSE(m.Init("music.dat", c.window ? &window : nullptr)) << c.name;
        EXPECT_EQ(m.state, SOUND_FAILED) << c.name;
        // Switched on so that the silence below comes from the failed state and not from the
        // switch.
        m.enabled = true;
        fake.TakeLog();
        m.PlaySound("s", true);
        m.PlayMusic("m", true);
        m.StopSound("s");
        m.StopAllSounds();
        m.StopMusic();
        EXPECT_EQ(fake.TakeLog(), Log{}) << c.name;
        // Free reports false after a failed start, yet it closes a layer that was started, as the
        // count of Free calls shows.
        EXPECT_FALSE(m.Free()) << c.name;
        EXPECT_EQ(fake.open, false) << c.name;
        Log log = fake.TakeLog();
        EXPECT_EQ(std::count(log.begin(), log.end(), "Free"), c.layerStarted ? 1 : 0) << c.name;
    }
}

TEST_F(SoundManagerTest, InitLeavesTheDataDirectoryCurrent) {
    ASSERT_TRUE(Start({"s.ogg"}, "[music]\nm a.mod\n"));
    // The expected path is made canonical because the current path comes back with symbolic links
    // resolved, which a temporary directory may contain.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(base.Path() / "data"));
}

TEST_F(SoundManagerTest, FreeReleasesEverySampleAndModuleOnce) {
    // t1 and t2 share one.mod, so freeing by track instead of by module would release it twice.
    ASSERT_TRUE(Start({"a.ogg", "b.ogg"}, "[music]\nt1 one.mod\nt2 one.mod|4|8\nt3 two.mod\n"));
    manager.PlayMusic("t2", true);
    audio.TakeLog();
    EXPECT_TRUE(manager.Free());
    Log log = audio.TakeLog();
    for (const char* call : {"MusicFree one.mod", "MusicFree two.mod", "SampleFree a.ogg",
                             "SampleFree b.ogg", "Free", "SampleStop a.ogg", "ChannelStop one.mod"})
        EXPECT_EQ(std::count(log.begin(), log.end(), call), 1) << call;
    // The layer closes last, after the samples and modules that were loaded through it.
    EXPECT_EQ(log.back(), "Free");
    EXPECT_EQ(manager.state, SOUND_NOT_INITIALISED);
    EXPECT_TRUE(manager.sounds.empty() && manager.music.empty() && manager.modules.empty());
    // A second Free finds nothing initialised: it returns false and does not touch the layer.
    EXPECT_FALSE(manager.Free());
    EXPECT_EQ(audio.TakeLog(), Log{});
}

} // namespace
