#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What every fuzz target shares.  A target is one file, NameFuzz.cpp, that
// defines LLVMFuzzerTestOneInput and names its seed files on a line
//     // Seeds: PATTERN...
// with patterns relative to the built game directory (or to the source tree
// when they start with "tests/"); "PATTERN>bmp" and "PATTERN>raw" convert the
// pictures into those formats first, "PATTERN>inverted" complements every
// byte (scripts/fuzz reads the line).

// Makes a private scratch directory the current one (once per process), puts
// a texture driver without GL and a silent audio backend in place, and
// returns the directory.
const std::string& FuzzDirectory();

// Writes bytes to a file in the scratch directory (relative name).
void WriteFuzzFile(const std::string& name, const uint8_t* data, size_t size);
void WriteFuzzFile(const std::string& name, const std::string& text);

// Splits an input into `count` parts at the first count - 1 occurrences of
// the separator "\n--\n"; missing parts are empty.
std::vector<std::string> SplitFuzzInput(const uint8_t* data, size_t size, size_t count);

// Uses the SDL2_mixer backend (with SDL's dummy audio driver) instead of the
// silent one, started once.
void UseMixerAudio();

// The generated game directory scripts/fuzz names in GLIMBAR_FUZZ_GAME_DIR;
// empty when it is not set.
const std::string& FuzzGameDirectory();

// Loads the game's resource lists (models, pictures, theme 0 and its theme
// file) from the game directory into the resource tables, once, as the game
// does at start.  False without a game directory: the tables stay empty.
bool LoadGameResources();

// Builds the game's GUI (g_Game.gui) once, at 1024 x 768, from a resource
// list holding the game's font line and no pictures.
void UseGameGui();

// A start directory of the game, FuzzDirectory()/name, whose data/ links to
// every entry of the game directory's data except the left-out names (the
// target writes its own), and holds an empty save directory.  Made once per
// name; without a game directory its data/ holds only the save directory.
std::string MakeStartDirectory(const std::string& name, const std::vector<std::string>& leftOut);

// The game clock, stepped by the target: StartFuzzClock puts it at 0 s (and
// the game's generator at a fixed seed), so that each input plays the same
// way; AdvanceFuzzClock moves it on.
void StartFuzzClock();
void AdvanceFuzzClock(double seconds);
