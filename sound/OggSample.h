#pragma once

#include <cstdint>

struct Mix_Chunk;
struct SDL_RWops;

// The format the mixer plays: what a decoded sample is converted to.
struct MixerFormat {
    int frequency = 0;
    uint16_t format = 0;
    int channels = 0;
};

// Decodes an Ogg Vorbis sample from its start into a chunk in the mixer's
// format, without the mixer's audio lock, so that several samples decode at
// once.  Gives nothing for anything it does not decode completely (another
// format, a damaged or empty stream, a stream whose format changes on the
// way, or one too long for a chunk); the source is then at an unknown
// position.  The chunk is freed with Mix_FreeChunk like any other.
Mix_Chunk* DecodeOggSample(SDL_RWops* source, const MixerFormat& out);
