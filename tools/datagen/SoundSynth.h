#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Small synthesis kit for the game's sound effects: mono float signals at
// 44100 Hz, built from oscillators, noise and envelopes, mixed and written as
// Ogg Vorbis.
namespace datagen::synth {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265f;

using Signal = std::vector<float>;

// Deterministic noise source, so that every build writes the same files.
class Noise {
public:
    explicit Noise(uint32_t seed) : state(seed ? seed : 1u) {}
    float Next(); // -1 .. 1
private:
    uint32_t state;
};

int Frames(float seconds);

// An oscillator whose frequency glides exponentially from f0 to f1 over the
// signal.  shape: 0 sine, 1 square, 2 saw, 3 triangle.
Signal Tone(float seconds, float f0, float f1, int shape = 0, float amp = 1.0f);

// White noise through a one-pole low-pass whose cutoff glides from c0 to c1 Hz.
Signal NoiseBurst(float seconds, float c0, float c1, uint32_t seed, float amp = 1.0f);

// Noise that repeats exactly after its length: a sum of sines on harmonics
// of 1/length with random phases, band-limited to lo..hi Hz.  Loops without
// a click.
Signal LoopNoise(float seconds, float lo, float hi, uint32_t seed, float amp = 1.0f);

// Attack-decay envelope: linear rise over attack seconds, then exponential
// decay with the given time constant.
void Envelope(Signal& s, float attack, float decay);
// Linear fade-in and fade-out at both ends (removes clicks).
void Fade(Signal& s, float in, float out);
// Sine amplitude modulation (tremolo) of the given depth 0..1.
void Tremolo(Signal& s, float hz, float depth);

// Adds b into a starting at the given time (a grows when needed).
void MixAt(Signal& a, const Signal& b, float atSeconds, float gain = 1.0f);
Signal Concat(const std::vector<Signal>& parts);
// Scales the signal so that its peak is the given level.
void Normalize(Signal& s, float peak);

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float NoteHz(int midi);

// Writes the signal as a mono Ogg Vorbis file; false (after printing why)
// on failure.
bool WriteOgg(const std::string& path, const Signal& s);

} // namespace datagen::synth
