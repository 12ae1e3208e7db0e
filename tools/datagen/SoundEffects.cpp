// The game's sound effects, one Ogg Vorbis file per sound id in data/sound.
#include "datagen/Generator.h"
#include "datagen/SoundSynth.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <system_error>

namespace datagen {
namespace {

using namespace synth;

// A note with a struck envelope: fundamental plus a few partials.
Signal Struck(float seconds, float hz, int shape, float decay, float amp = 1.0f) {
    Signal s = Tone(seconds, hz, hz, shape, amp);
    Envelope(s, 0.004f, decay);
    Fade(s, 0.0f, 0.01f);
    return s;
}

// A run of notes, each starting `step` seconds after the last.
Signal Arpeggio(const std::vector<int>& notes, float step, float length, int shape, float decay) {
    Signal s;
    for (size_t i = 0; i < notes.size(); ++i)
        MixAt(s, Struck(length, NoteHz(notes[i]), shape, decay), step * i, 0.6f);
    return s;
}

// Dialog button: a short bright click.
Signal ButtonClick() {
    Signal s = Tone(0.05f, 1800.0f, 1200.0f, 0);
    Envelope(s, 0.001f, 0.012f);
    MixAt(s, NoiseBurst(0.01f, 6000.0f, 3000.0f, 3, 0.3f), 0.0f);
    return s;
}

// Brick destroyed: a glassy crash over a falling tone.
Signal BrickBreak() {
    Signal s = NoiseBurst(0.35f, 9000.0f, 1500.0f, 11, 0.8f);
    Envelope(s, 0.002f, 0.08f);
    for (int k : {0, 1, 2}) {
        Signal shard = Tone(0.3f, 2400.0f + 700.0f * k, 900.0f + 300.0f * k, 3, 0.35f);
        Envelope(shard, 0.001f, 0.05f + 0.02f * k);
        MixAt(s, shard, 0.01f * k);
    }
    return s;
}

// Ball on the bat: a round, springy thump.
Signal BatHit() {
    Signal s = Tone(0.16f, 330.0f, 180.0f, 0);
    Envelope(s, 0.002f, 0.05f);
    Signal click = Tone(0.02f, 1400.0f, 1000.0f, 3, 0.3f);
    Envelope(click, 0.001f, 0.005f);
    MixAt(s, click, 0.0f);
    return s;
}

// Brick hit without breaking: a metallic ping of inharmonic partials.
Signal BrickPing() {
    Signal s;
    const float partials[] = {1.0f, 2.76f, 5.40f};
    for (int i = 0; i < 3; ++i) {
        Signal p = Tone(0.25f, 880.0f * partials[i], 880.0f * partials[i], 0, 1.0f / (i + 1));
        Envelope(p, 0.001f, 0.07f / (i + 1));
        MixAt(s, p, 0.0f);
    }
    return s;
}

// A plain bounce off a wall: a short wooden tick.
Signal Bounce() {
    Signal s = Tone(0.07f, 700.0f, 500.0f, 3);
    Envelope(s, 0.001f, 0.015f);
    MixAt(s, NoiseBurst(0.015f, 3000.0f, 1000.0f, 5, 0.25f), 0.0f);
    return s;
}

// Prize caught: a bright rising major arpeggio.
Signal PrizeA() {
    return Arpeggio({72, 76, 79, 84}, 0.05f, 0.25f, 3, 0.08f);
}
// Second prize sound: a coin-like two-note chime.
Signal PrizeB() {
    return Arpeggio({83, 88}, 0.07f, 0.35f, 0, 0.12f);
}

// Bat's main weapon: a descending laser zap.
Signal Laser() {
    Signal s = Tone(0.2f, 2200.0f, 250.0f, 1, 0.6f);
    Envelope(s, 0.002f, 0.07f);
    return s;
}

// Flame thrower, looped while it burns: a roaring band of noise that
// repeats without a seam.
Signal FlameLoop() {
    Signal s = LoopNoise(1.0f, 80.0f, 2500.0f, 24, 0.7f);
    Signal crackle = LoopNoise(1.0f, 2500.0f, 6000.0f, 25, 0.15f);
    MixAt(s, crackle, 0.0f);
    return s;
}

// Balls slowed down: a long falling "wah".
Signal SlowDown() {
    Signal s = Tone(0.6f, 900.0f, 150.0f, 2, 0.5f);
    Tremolo(s, 6.0f, 0.5f);
    Fade(s, 0.01f, 0.2f);
    return s;
}

// Triple balls: three quick blips, one per new ball.
Signal TripleBlip() {
    return Arpeggio({79, 83, 86}, 0.08f, 0.09f, 1, 0.03f);
}

// Bat enlarged or shrunk: a stretching warble.
Signal Stretch() {
    Signal s = Tone(0.45f, 300.0f, 1200.0f, 3, 0.7f);
    Tremolo(s, 18.0f, 0.7f);
    Fade(s, 0.01f, 0.1f);
    return s;
}

// Gun shot: a dry crack with a low thump.
Signal GunShot() {
    Signal s = NoiseBurst(0.12f, 7000.0f, 800.0f, 29, 0.8f);
    Envelope(s, 0.0005f, 0.025f);
    Signal thump = Tone(0.1f, 160.0f, 60.0f, 0, 0.6f);
    Envelope(thump, 0.001f, 0.03f);
    MixAt(s, thump, 0.0f);
    return s;
}

// Explosion: a deep rumbling blast.
Signal Explosion() {
    Signal s = NoiseBurst(1.3f, 3000.0f, 120.0f, 30, 0.9f);
    Envelope(s, 0.003f, 0.35f);
    Signal boom = Tone(0.8f, 90.0f, 35.0f, 0, 0.8f);
    Envelope(boom, 0.003f, 0.25f);
    MixAt(s, boom, 0.0f);
    Fade(s, 0.0f, 0.2f);
    return s;
}

// Extra life: a rising fanfare.
Signal ExtraLife() {
    Signal s = Arpeggio({67, 72, 76, 79}, 0.09f, 0.2f, 1, 0.06f);
    MixAt(s, Struck(0.5f, NoteHz(84), 3, 0.18f, 0.7f), 0.36f);
    return s;
}

// A robot at work, looped while it repairs: a periodic motor buzz.
Signal RobotLoop() {
    // Whole cycles of every component fit in the one second, so it loops
    // without a seam.
    Signal s = Tone(1.0f, 110.0f, 110.0f, 2, 0.45f);
    Signal whine = Tone(1.0f, 660.0f, 660.0f, 1, 0.12f);
    MixAt(s, whine, 0.0f);
    Tremolo(s, 4.0f, 0.6f);
    return s;
}

// Life lost: a slow, falling minor phrase.
Signal LifeLost() {
    Signal s = Arpeggio({64, 63, 62}, 0.18f, 0.3f, 2, 0.12f);
    Signal tail = Tone(0.6f, NoteHz(61), NoteHz(49), 2, 0.5f);
    Envelope(tail, 0.01f, 0.25f);
    MixAt(s, tail, 0.54f);
    return s;
}

// Balls grow: a rising bubble.  Balls shrink: a falling one.
Signal Bubble(float f0, float f1) {
    Signal s = Tone(0.3f, f0, f1, 0, 0.8f);
    Tremolo(s, 25.0f, 0.4f);
    Fade(s, 0.005f, 0.08f);
    return s;
}

// Robots attack: a two-tone alarm.
Signal Alarm() {
    Signal s;
    for (int i = 0; i < 4; ++i) {
        Signal beep = Tone(0.15f, i % 2 ? 660.0f : 880.0f, i % 2 ? 660.0f : 880.0f, 1, 0.4f);
        Fade(beep, 0.005f, 0.01f);
        MixAt(s, beep, 0.15f * i);
    }
    return s;
}

// Bonus bricks: a sparkling chime cascade.
Signal Sparkle() {
    return Arpeggio({96, 91, 93, 88, 91, 84}, 0.04f, 0.3f, 0, 0.1f);
}

// Rocket launched, bomb dropped: a whoosh of rising noise.
Signal Whoosh() {
    Signal s = NoiseBurst(0.5f, 300.0f, 5000.0f, 131, 0.7f);
    Fade(s, 0.15f, 0.2f);
    Signal tone = Tone(0.5f, 200.0f, 500.0f, 2, 0.2f);
    Fade(tone, 0.1f, 0.2f);
    MixAt(s, tone, 0.0f);
    return s;
}

// Level won: a cheerful major jingle.  It is also the looped test sound of
// the settings dialog, so it ends quietly enough to loop.
Signal LevelWon() {
    Signal s = Arpeggio({72, 76, 79, 84, 79, 84, 88}, 0.14f, 0.35f, 3, 0.15f);
    Signal chord;
    for (int n : {72, 76, 79, 84})
        MixAt(chord, Struck(0.8f, NoteHz(n), 3, 0.3f, 0.3f), 0.0f);
    MixAt(s, chord, 0.98f);
    Fade(s, 0.0f, 0.15f);
    return s;
}

// Game over: a heavy descending minor jingle.
Signal GameOver() {
    Signal s = Arpeggio({69, 68, 67, 66}, 0.3f, 0.45f, 2, 0.2f);
    Signal low;
    for (int n : {45, 52, 57})
        MixAt(low, Struck(1.2f, NoteHz(n), 2, 0.5f, 0.3f), 0.0f);
    MixAt(s, low, 1.2f);
    Fade(s, 0.0f, 0.3f);
    return s;
}

// Teleport: a shimmering upward sweep.
Signal Teleport() {
    Signal s = Tone(0.5f, 400.0f, 3200.0f, 0, 0.6f);
    Signal t2 = Tone(0.5f, 600.0f, 4800.0f, 3, 0.25f);
    MixAt(s, t2, 0.0f);
    Tremolo(s, 30.0f, 0.8f);
    Fade(s, 0.02f, 0.15f);
    return s;
}

// Gravitator catch: a low, wobbling hum.
Signal Gravity() {
    Signal s = Tone(0.7f, 120.0f, 80.0f, 0, 0.8f);
    Signal o = Tone(0.7f, 240.0f, 160.0f, 3, 0.3f);
    MixAt(s, o, 0.0f);
    Tremolo(s, 7.0f, 0.9f);
    Fade(s, 0.03f, 0.2f);
    return s;
}

struct Effect {
    const char* id;
    std::function<Signal()> make;
};

bool WriteSoundEffects(const std::string& gameDir) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(gameDir) / "data" / "sound";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "%s: %s\n", dir.c_str(), ec.message().c_str());
        return false;
    }
    const Effect effects[] = {
        {"sound000", ButtonClick},
        {"sound010", BrickBreak},
        {"sound011", BatHit},
        {"sound013", BrickPing},
        {"sound014", Bounce},
        {"sound020", PrizeA},
        {"sound021", PrizeB},
        {"sound023", Laser},
        {"sound024", FlameLoop},
        {"sound025", SlowDown},
        {"sound026", TripleBlip},
        {"sound027", Stretch},
        {"sound029", GunShot},
        {"sound030", Explosion},
        {"sound040", ExtraLife},
        {"sound041", RobotLoop},
        {"sound042", LifeLost},
        {"sound121", [] { return Bubble(250.0f, 900.0f); }},
        {"sound122", [] { return Bubble(900.0f, 250.0f); }},
        {"sound124", Alarm},
        {"sound125", Sparkle},
        {"sound131", Whoosh},
        {"sound300", LevelWon},
        {"sound301", GameOver},
        {"sound302", Teleport},
        {"sound303", Gravity},
    };
    for (const auto& e : effects) {
        Signal s = e.make();
        Normalize(s, 0.8f);
        // Dense sounds (square waves, steady noise) would stand out at the
        // same peak: keep every effect within one loudness.
        double power = 0.0;
        for (float v : s)
            power += static_cast<double>(v) * v;
        float rms = static_cast<float>(std::sqrt(power / s.size()));
        if (rms > 0.3f)
            for (float& v : s)
                v *= 0.3f / rms;
        if (!WriteOgg((dir / (std::string(e.id) + ".ogg")).string(), s))
            return false;
    }
    return true;
}

} // namespace

DATAGEN_REGISTER("sound", WriteSoundEffects);

} // namespace datagen
