#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A four-channel ProTracker module ("M.K."): 31 sample slots, patterns of 64
// rows, an order list of up to 128 entries.
namespace datagen::mod {

constexpr int kRows = 64;
constexpr int kChannels = 4;
// Notes are indexes into the period table: 0 is C-1, 12 C-2, 24 C-3, 35 B-3.
constexpr int kNotes = 36;
// Playback rate of a sample at C-2 (period 428) on a PAL machine.
constexpr float kC2Rate = 7093789.2f / (2 * 428);

struct Sample {
    std::string name;
    std::vector<int8_t> data; // signed 8-bit; an odd length is padded
    int volume = 64;
    int loopStart = 0;  // in bytes, even
    int loopLength = 0; // in bytes, even; 0 means no loop
};

struct Cell {
    int sample = 0; // 1..31, 0 keeps the channel's sample
    int note = -1;  // -1 none
    int effect = 0;
    int param = 0;
};

struct Pattern {
    Cell cells[kRows][kChannels];
};

struct Module {
    std::string title;
    std::vector<Sample> samples; // slot 1 first
    std::vector<Pattern> patterns;
    std::vector<int> orders;
};

int Period(int note);
std::vector<uint8_t> Encode(const Module& m);
bool Write(const std::string& path, const Module& m);

} // namespace datagen::mod
