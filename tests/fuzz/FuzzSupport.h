#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What every fuzz target shares.  A target is one file, NameFuzz.cpp, that
// defines LLVMFuzzerTestOneInput and names its seed files on a line
//     // Seeds: PATTERN...
// with patterns relative to the built game directory; "PATTERN>bmp" and
// "PATTERN>raw" convert the pictures into those formats first (scripts/fuzz
// reads the line).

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
