// The game's music: four-channel tracker modules composed from code.  Each
// track is a section of orders that loops on itself (a position jump at its
// end), so that several tracks can share one module and start at their own
// order.  Channels: 1 drums, 2 bass, 3 chord arpeggios, 4 melody.
#include "datagen/Generator.h"
#include "datagen/MusicModule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

namespace datagen {
namespace {

using mod::Cell;
using mod::Module;
using mod::Pattern;
using mod::Sample;

constexpr float kTwoPi = 6.2831853f;

// Sample numbers as stored in a cell. They start at 1 because 0 keeps the channel's sample, and
// they must follow the order in which Instruments pushes its samples.
enum Slot { kKick = 1, kSnare, kHat, kBass, kLead, kChord, kBell, kPad };
enum Channel { kDrums = 0, kBassCh, kChordCh, kLeadCh };

int8_t ToByte(float v) {
    return static_cast<int8_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 120));
}

// A looped instrument: `cycles` single cycles of `period` bytes whose
// waveform goes from bright to mellow, looping on the last cycle.
Sample Looped(const char* name, int period, int cycles, float (*wave)(float phase, float bright),
              int volume) {
    Sample s{name, {}, volume, 0, 0};
    for (int c = 0; c < cycles; ++c) {
        // Brightness falls evenly from 1 in the first cycle to 0 in the last, the one that loops.
        // The max avoids dividing by zero for a single cycle, which then stays fully bright.
        float bright = 1.0f - static_cast<float>(c) / std::max(1, cycles - 1);
        for (int i = 0; i < period; ++i)
            s.data.push_back(ToByte(wave(static_cast<float>(i) / period, bright)));
    }
    // For the bass, 24 cycles of 64 bytes, the loop starts at 1472 and is 64 bytes long. The
    // period must be even, since the module stores both values in words.
    s.loopStart = period * (cycles - 1);
    s.loopLength = period;
    return s;
}

// Sums the first harmonics of a sawtooth. Brightness sets how many: 10 at 1, down to 2 at 0, so a
// note loses its edge as it sounds.
float SoftSaw(float p, float bright) {
    float v = 0.0f;
    int harmonics = 2 + static_cast<int>(bright * 8);
    for (int h = 1; h <= harmonics; ++h)
        v += std::sin(kTwoPi * h * p) / h;
    return 0.6f * v;
}

// The harmonic weights are those of a pulse that is high for a quarter of the cycle, which makes
// the fourth and eighth harmonics vanish. Brightness changes just the level, from 0.9 to 1.
float Pulse(float p, float bright) {
    float v = 0.0f;
    for (int h = 1; h <= 9; ++h)
        v += std::sin(kTwoPi * h * p) * std::sin(3.14159f * h * 0.25f) / h;
    return (0.9f + 0.1f * bright) * v;
}

// The triangle runs from -1 at p = 0 to 1 at p = 0.5 and back; a second harmonic is added for
// colour. Brightness is ignored, so the cycles are identical.
float Triangleish(float p, float) {
    float tri = p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
    return 0.7f * tri + 0.25f * std::sin(kTwoPi * 2 * p);
}

float Warm(float p, float) {
    return 0.7f * std::sin(kTwoPi * p) + 0.2f * std::sin(kTwoPi * 2 * p);
}

// A one-shot sample of n bytes from a function of time in seconds (at the
// rate it plays at C-2).
template <typename F> Sample OneShot(const char* name, int n, int volume, F f) {
    // The loop fields stay 0, so the sample plays once. f is called in order of rising time, which
    // lets it keep state such as a noise generator; 2400 bytes last about 0.29 seconds at C-2.
    Sample s{name, {}, volume, 0, 0};
    for (int i = 0; i < n; ++i)
        s.data.push_back(ToByte(f(static_cast<float>(i) / mod::kC2Rate)));
    return s;
}

std::vector<Sample> Instruments() {
    // The fixed seed gives the same noise on each run. Snare and hat draw from this one state in
    // turn, so changing the snare's length also changes the hat.
    uint32_t noise = 12345;
    auto rnd = [&noise] {
        noise = noise * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly and are scaled to the range from -1 up to just
        // under 1.
        return static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
    };
    std::vector<Sample> s;
    s.push_back(OneShot("kick", 2400, 64, [](float t) {
        // The pitch is the slope of this phase: it starts at 45 + 9 * 30 = 315 Hz and drops
        // quickly towards 45 Hz.
        float phase = kTwoPi * (45.0f * t + 9.0f * (1.0f - std::exp(-t * 30.0f)));
        return std::sin(phase) * std::exp(-t * 9.0f);
    }));
    s.push_back(OneShot("snare", 2200, 50, [&rnd](float t) {
        return (0.7f * rnd() + 0.4f * std::sin(kTwoPi * 190.0f * t)) * std::exp(-t * 14.0f);
    }));
    s.push_back(OneShot("hat", 700, 30, [&rnd](float t) { return rnd() * std::exp(-t * 60.0f); }));
    s.push_back(Looped("bass", 64, 24, SoftSaw, 56));
    s.push_back(Looped("lead", 32, 2, Pulse, 40));
    s.push_back(Looped("chord", 32, 2, Triangleish, 34));
    s.push_back(OneShot("bell", 6000, 40, [](float t) {
        // This is the pitch of a 32-byte cycle, so the bell is in tune with the lead and chord
        // samples at the same note number. The 64-byte bass and pad sound an octave lower.
        float f = mod::kC2Rate / 32.0f;
        return (0.6f * std::sin(kTwoPi * f * t) + 0.3f * std::sin(kTwoPi * f * 2.76f * t)) *
               std::exp(-t * 3.0f);
    }));
    s.push_back(Looped("pad", 64, 2, Warm, 36));
    return s;
}

// What one pattern of a track plays.
enum class Part { Intro, Verse, Chorus, Break };

struct TrackStyle {
    const char* title;
    int key; // 0..11, C..B
    bool minor;
    std::vector<int> verseChords;  // four scale degrees
    std::vector<int> chorusChords; // four scale degrees
    int speed, bpm;
    unsigned seed;
    std::vector<Part> parts; // the section, in order; the loop skips an Intro
};

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// Turns scale degrees, counted from 0, into semitones. In A minor (key 9) the degrees 0, 5, 2, 6
// have the roots 9, 5, 0, 7, that is A, F, C, G. It keeps a reference, so the style must outlive
// it.
struct Harmony {
    const TrackStyle& style;
    int Scale(int degree) const {
        const int* scale = style.minor ? kMinor : kMajor;
        // Division truncates towards zero, so negative degrees are shifted by 6 to round down.
        // Degree 7 gives 12, and degree -1 in major gives 11 - 12 = -1.
        int oct = degree >= 0 ? degree / 7 : (degree - 6) / 7;
        return scale[degree - oct * 7] + 12 * oct;
    }
    // Semitone of a chord's root above the key (0..11).
    int Root(int degree) const { return (style.key + Scale(degree)) % 12; }
    // Packs the semitones to the third and the fifth into the two digits of an arpeggio parameter:
    // 0x47 for a major chord, 0x37 for a minor one.
    int ArpParam(int degree) const {
        int third = Scale(degree + 2) - Scale(degree);
        int fifth = Scale(degree + 4) - Scale(degree);
        return (third << 4) | fifth;
    }
    // Every note of the scale (and chord tones) within the melody's range.
    bool InScale(int note) const {
        // The second modulo keeps the result in 0..11 when the note lies below the key, where %
        // alone gives a negative number.
        int rel = ((note - style.key) % 12 + 12) % 12;
        const int* scale = style.minor ? kMinor : kMajor;
        return std::find(scale, scale + 7, rel) != scale + 7;
    }
    bool InChord(int note, int degree) const {
        int rel = ((note - style.key) % 12 + 12) % 12;
        for (int k : {0, 2, 4})
            if (((Scale(degree + k) % 12) + 12) % 12 == rel)
                return true;
        return false;
    }
};

// With effect and param both 0 the cell's existing effect survives, while sample and note are
// replaced. Effect does the reverse, so the two can be combined on one cell.
void Put(Pattern& p, int row, int ch, int sample, int note, int effect = 0, int param = 0) {
    Cell& c = p.cells[row][ch];
    c.sample = sample;
    c.note = note;
    if (effect || param) {
        c.effect = effect;
        c.param = param;
    }
}

void Effect(Pattern& p, int row, int ch, int effect, int param) {
    p.cells[row][ch].effect = effect;
    p.cells[row][ch].param = param;
}

void Drums(Pattern& p, int bar, Part part, bool fill) {
    int r0 = bar * 16;
    auto hit = [&](int r, int slot, int note) { Put(p, r0 + r, kDrums, slot, note); };
    switch (part) {
    case Part::Intro:
    case Part::Break:
        hit(0, kKick, 12);
        for (int r : {4, 8, 12})
            hit(r, kHat, 24);
        break;
    case Part::Verse:
        hit(0, kKick, 12);
        hit(8, kSnare, 12);
        for (int r : {2, 4, 6, 10, 12, 14})
            hit(r, kHat, 24);
        hit(11, kKick, 12);
        break;
    case Part::Chorus:
        // Hats go down first on the even rows, and the kicks and snares after them replace some,
        // as a channel holds one note per row. The fill below relies on the same overwriting.
        for (int r = 0; r < 16; r += 2)
            hit(r, kHat, 24);
        hit(0, kKick, 12);
        hit(4, kSnare, 12);
        hit(8, kKick, 12);
        hit(10, kKick, 12);
        hit(12, kSnare, 12);
        break;
    }
    if (fill)
        for (int r : {12, 13, 14, 15})
            hit(r, kSnare, r == 15 ? 14 : 12);
}

void Bass(Pattern& p, int bar, Part part, const Harmony& h, int degree, int nextDegree) {
    int r0 = bar * 16;
    int root = h.Root(degree);
    // The wrap keeps the fifth in the lowest octave: root 9 gives 16 % 12 = 4.
    int fifth = (root + 7) % 12;
    auto note = [&](int r, int n) { Put(p, r0 + r, kBassCh, kBass, n); };
    switch (part) {
    case Part::Intro:
        note(0, root);
        break;
    case Part::Break:
        note(0, root);
        note(8, root + 12);
        break;
    case Part::Verse:
        note(0, root);
        note(6, root);
        note(8, fifth);
        note(12, root + 12);
        // Leads into the next bar from a semitone below its root. Adding 11 modulo 12 turns root 9
        // into 8 and root 0 into 11, where a plain subtraction would give -1, the mark for no
        // note.
        note(14, (h.Root(nextDegree) + 11) % 12);
        break;
    case Part::Chorus:
        for (int r = 0; r < 16; r += 2)
            note(r, (r / 2) % 2 ? root + 12 : root);
        break;
    }
}

void Chords(Pattern& p, int bar, Part part, const Harmony& h, int degree) {
    int r0 = bar * 16;
    int root = 12 + h.Root(degree);
    int param = h.ArpParam(degree);
    if (part == Part::Intro) {
        // A held pad instead of the arpeggio.
        Put(p, r0, kChordCh, kPad, root);
        return;
    }
    // An arpeggio lasts only for the row that carries it, so the effect is repeated on all 16 rows
    // to keep the chord sounding between the struck notes.
    for (int r = 0; r < 16; ++r)
        Effect(p, r0 + r, kChordCh, 0x0, param);
    Put(p, r0, kChordCh, kChord, root, 0x0, param);
    if (part != Part::Break)
        Put(p, r0 + 8, kChordCh, kChord, root, 0x0, param);
}

// Rhythms of one bar of melody: rows that start a note.
const std::vector<std::vector<int>> kRhythms = {
    {0, 4, 6, 8, 12}, {0, 3, 6, 8, 10, 12}, {0, 8, 10, 12, 14},
    {0, 2, 4, 8, 12}, {0, 6, 8, 14},        {0, 4, 8, 11, 12, 14},
};

struct Phrase {
    std::vector<std::pair<int, int>> notes; // (row within four bars, note)
};

// A four-bar phrase over the chords: chord tones on the bar starts, steps of
// the scale between them, kept within the lead's range.
Phrase Compose(const Harmony& h, const std::vector<int>& chords, std::mt19937& rng, int start) {
    Phrase ph;
    int note = start;
    for (int bar = 0; bar < 4; ++bar) {
        // The rhythms all start at row 0, so each bar opens with the chord-tone branch below.
        // Taking raw generator output modulo the size gives the same tune with any standard
        // library, which the standard distributions do not promise.
        const auto& rhythm = kRhythms[rng() % kRhythms.size()];
        for (int r : rhythm) {
            int target = note;
            if (r == 0) {
                // Nearest chord tone to where the melody is.
                for (int d = 0; d < 12; ++d) {
                    // The upward candidate is tested first and wins ties, and a note already in
                    // the chord stays put at d = 0. Over the chord F A C, a melody at D (26) moves
                    // to C (24).
                    if (h.InChord(note + d, chords[bar])) {
                        target = note + d;
                        break;
                    }
                    if (h.InChord(note - d, chords[bar])) {
                        target = note - d;
                        break;
                    }
                }
            } else {
                int dir = (rng() % 3) - 1;
                // Near the ends of the range the random direction is overruled, so the line turns
                // back towards the middle.
                if (note > 30)
                    dir = -1;
                if (note < 19)
                    dir = 1;
                int steps = 1 + static_cast<int>(rng() % 2);
                target = note;
                for (int s = 0; s < steps; ++s) {
                    target += dir == 0 ? 0 : dir;
                    // One step moves on to the next scale note. In C major two steps up from 24
                    // pass over 25 to 26, then over 27 to 28. Direction 0 repeats a note that is
                    // in the scale.
                    while (!h.InScale(target))
                        target += dir >= 0 ? 1 : -1;
                }
            }
            note = std::clamp(target, 17, 33);
            ph.notes.push_back({bar * 16 + r, note});
        }
    }
    return ph;
}

// Plays the phrase, optionally taking its last bar (rows 48 to 63) from another one. The phrase's
// own notes there are left out first, because the two rhythms may differ and would otherwise mix.
// Effect 0xC sets the volume, louder on the first row of a bar.
void Melody(Pattern& p, const Phrase& ph, bool lastBarDiffers, const Phrase& other) {
    for (const auto& [row, note] : ph.notes) {
        if (lastBarDiffers && row >= 48)
            continue;
        Put(p, row, kLeadCh, kLead, note, 0xC, row % 16 == 0 ? 48 : 36);
    }
    if (lastBarDiffers)
        for (const auto& [row, note] : other.notes)
            if (row >= 48)
                Put(p, row, kLeadCh, kLead, note, 0xC, row % 16 == 0 ? 48 : 36);
}

void Sparkles(Pattern& p, const Harmony& h, const std::vector<int>& chords) {
    for (int bar = 0; bar < 4; ++bar)
        for (int k = 0; k < 3; ++k) {
            // Root, third and fifth of the bar's chord, folded into the octave 24..35 so that they
            // stay inside the period table. In A minor, degree 5 gives 29, 33 and 24.
            int tone = h.Root(chords[bar]) + h.Scale(chords[bar] + 2 * k) - h.Scale(chords[bar]);
            Put(p, bar * 16 + 4 + k * 4, kLeadCh, kBell, 24 + tone % 12);
        }
}

// Appends the track's patterns and orders to the module and returns the order
// the track starts at.
int AddTrack(Module& m, const TrackStyle& style) {
    Harmony h{style};
    // The four phrases share one generator, so adding, removing or reordering a Compose call
    // changes the phrases after it for the same seed.
    std::mt19937 rng(style.seed);
    Phrase verse = Compose(h, style.verseChords, rng, 24);
    Phrase verseEnd = Compose(h, style.verseChords, rng, 26);
    Phrase chorus = Compose(h, style.chorusChords, rng, 28);
    Phrase chorusEnd = Compose(h, style.chorusChords, rng, 29);

    int start = static_cast<int>(m.orders.size());
    int loopTo = start;
    int verseCount = 0, chorusCount = 0;
    for (size_t i = 0; i < style.parts.size(); ++i) {
        Part part = style.parts[i];
        bool last = i + 1 == style.parts.size();
        const auto& chords = part == Part::Chorus ? style.chorusChords : style.verseChords;
        Pattern p;
        for (int bar = 0; bar < 4; ++bar) {
            Drums(p, bar, part, bar == 3 && (last || part == Part::Chorus));
            Bass(p, bar, part, h, chords[bar], chords[(bar + 1) % 4]);
            Chords(p, bar, part, h, chords[bar]);
        }
        switch (part) {
        case Part::Intro:
            // Position jumps take an order number counted from the start of the module, hence the
            // added start. A track that begins at order 5 with an Intro loops back to order 6.
            loopTo = start + static_cast<int>(i) + 1;
            break;
        case Part::Verse:
            // The second, fourth and later even-numbered verses end on the alternative last bar;
            // the chorus works the same way with its own counter.
            Melody(p, verse, verseCount++ % 2 == 1, verseEnd);
            break;
        case Part::Chorus:
            Melody(p, chorus, chorusCount++ % 2 == 1, chorusEnd);
            break;
        case Part::Break:
            Sparkles(p, h, chords);
            break;
        }
        // Every pattern sets the tempo, so a jump into any of them plays at
        // the track's own speed.
        Effect(p, 0, kDrums, 0xF, style.speed);
        Effect(p, 0, kBassCh, 0xF, style.bpm);
        // The jump sits on the last row and takes hold once that row has played. Effect leaves the
        // fill's snare there in place.
        if (last)
            Effect(p, mod::kRows - 1, kDrums, 0xB, loopTo);
        // The size is read before the push, so it is the index of the pattern about to be added.
        m.orders.push_back(static_cast<int>(m.patterns.size()));
        m.patterns.push_back(p);
    }
    return start;
}

// The tracks share one set of instruments and lie one after another in the order list, so a track
// starts at the total number of parts before it. The list must not be empty, as the first track
// names the module.
bool WriteModule(const std::filesystem::path& dir, const char* file,
                 const std::vector<TrackStyle>& tracks) {
    Module m;
    m.title = tracks.front().title;
    m.samples = Instruments();
    for (const auto& t : tracks)
        AddTrack(m, t);
    return mod::Write((dir / file).string(), m);
}

using P = Part;

bool WriteMusic(const std::string& gameDir) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(gameDir) / "data" / "sound";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "%s: %s\n", dir.c_str(), ec.message().c_str());
        return false;
    }
    // The start orders here must match music.dat.
    const TrackStyle menu{"glimbar menu",
                          9,
                          true,
                          {0, 5, 2, 6},
                          {3, 0, 4, 4},
                          6,
                          112,
                          7,
                          {P::Intro, P::Verse, P::Verse, P::Chorus, P::Chorus, P::Break}};
    const TrackStyle level1{"glimbar level 1",
                            0,
                            false,
                            {0, 4, 5, 3},
                            {3, 4, 0, 5},
                            5,
                            125,
                            11,
                            {P::Verse, P::Verse, P::Chorus, P::Chorus, P::Break}};
    // Second in its module after the five parts of level 1, so it starts at order 5; changing the
    // number of parts there moves it.
    const TrackStyle level2{"glimbar level 2",
                            2,
                            true,
                            {0, 6, 5, 4},
                            {5, 6, 0, 4},
                            5,
                            132,
                            23,
                            {P::Intro, P::Verse, P::Chorus, P::Verse, P::Chorus}};
    const TrackStyle level3{"glimbar level 3",
                            7,
                            false,
                            {0, 3, 4, 0},
                            {5, 3, 1, 4},
                            6,
                            140,
                            31,
                            {P::Verse, P::Chorus, P::Verse, P::Chorus, P::Break}};
    // Starts at order 5 as well, behind the five parts of level 3, and loops to order 6, past its
    // Intro.
    const TrackStyle level4{"glimbar level 4",
                            4,
                            true,
                            {0, 3, 0, 4},
                            {5, 3, 6, 4},
                            4,
                            118,
                            43,
                            {P::Intro, P::Verse, P::Verse, P::Chorus, P::Chorus}};
    // Without an Intro, the loop returns to the track's very first pattern.
    const TrackStyle boss{"glimbar boss",
                          5,
                          true,
                          {0, 1, 0, 6},
                          {5, 6, 0, 0},
                          4,
                          150,
                          57,
                          {P::Chorus, P::Verse, P::Chorus, P::Chorus}};
    // Writing stops at the first failure, and modules written before it stay on disk.
    return WriteModule(dir, "menu.mod", {menu}) &&
           WriteModule(dir, "level1.mod", {level1, level2}) &&
           WriteModule(dir, "level2.mod", {level3, level4}) && WriteModule(dir, "boss.mod", {boss});
}

} // namespace

DATAGEN_REGISTER("music", WriteMusic);

} // namespace datagen
