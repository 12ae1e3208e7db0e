/*
 * Runs the real game once per test with an SDL audio driver chosen through the environment, and
 * judges the sound from outside, by the log and, where a recording is made, by its loudness.
 */
#include "game/harness/GameRun.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

const char kGameReady[] = "GAME:    Game init - ok";

cGameRun::Options WithAudio(const std::vector<std::string>& environment) {
    cGameRun::Options options;
    options.environment = environment;
    return options;
}

TEST(SoundTest, TheMenuMusicPlaysAfterStartUp) {
    // The disk driver writes everything it mixes to the recording file; the
    // game changes its current directory, so the path is absolute.
    TempDirectory recordings;
    std::string recording = recordings.File("audio.raw");
    cGameRun run(WithAudio({"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + recording}));
    pid_t game = run.Start();
    ASSERT_TRUE(run.WaitForLogLine(kGameReady));
    // Must stay longer than the three seconds of audio that the size check and the loudness window
    // below need.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    run.Signal(game, SIGTERM);
    EXPECT_NE(run.WaitForExit(game), -1);
    std::vector<std::string> lines = run.LogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SOUND: Init finished - ok"), lines.end());
    // After the start it holds the menu music at the default music level.
    std::ifstream in(recording, std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 3 * 44100 * 4 = 529200 bytes, three seconds at 4 bytes per frame; a shorter recording stops
    // the test here, before the window from 1.0 to 3.0 could run past its end.
    ASSERT_GT(raw.size(), 3u * 44100 * 4);
    EXPECT_GT(RecordingRms(raw, 1.0, 3.0), 300.0);
}

TEST(SoundTest, WithoutAnAudioDeviceTheGameRunsSilentAndSaysSoOnce) {
    cGameRun run(WithAudio({"SDL_AUDIODRIVER=no-such-driver"}));
    pid_t game = run.Start();
    ASSERT_TRUE(run.WaitForLogLine("MAIN: Starting Main Loop"));
    std::vector<std::string> lines = run.LogLines();
    // The lines were taken once the main loop had started, so a repeat during start-up fails this,
    // but a later one goes unnoticed.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "SOUND: DirectSound create - failed"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "SOUND: Init finished - ok"), 0);
    EXPECT_TRUE(run.IsRunning(game));
    run.Signal(game, SIGTERM);
    EXPECT_NE(run.WaitForExit(game), -1);
}

} // namespace
