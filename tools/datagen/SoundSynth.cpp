/*
 * Builds mono sound signals from oscillators and filtered noise and encodes them as Ogg Vorbis.
 * Tone, NoiseBurst and LoopNoise create a signal, Envelope, Fade and Tremolo reshape it in place,
 * and MixAt layers signals into one. Sums can go beyond full scale, so a finished mix should pass
 * through Normalize before WriteOgg, which clips whatever exceeds -1 to 1. Noise depends only on
 * its seed, so the same calls give the same samples.
 */
#include "datagen/SoundSynth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace datagen::synth {

float Noise::Next() {
    state = state * 1664525u + 1013904223u;
    // The low 8 bits of this kind of generator are the least random, so only the top 24 are used;
    // dividing by 2^23 maps them to 0..2 before the shift down.
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
}

int Frames(float seconds) {
    // The minimum of one frame lets callers divide by the result even for a duration of zero.
    return std::max(1, static_cast<int>(seconds * kRate));
}

static float Shape(int shape, float phase) {
    float p = phase - std::floor(phase);
    switch (shape) {
    case 1:
        return p < 0.5f ? 1.0f : -1.0f;
    case 2:
        return 2.0f * p - 1.0f;
    case 3:
        return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
    default:
        return std::sin(2.0f * kPi * p);
    }
}

Signal Tone(float seconds, float f0, float f1, int shape, float amp) {
    int n = Frames(seconds);
    Signal s(n);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / n;
        // Equal times give equal pitch ratios: 300 to 1200 Hz passes 600 Hz at the midpoint. f0
        // must not be zero, and both ends need the same sign.
        float f = f0 * std::pow(f1 / f0, t);
        s[i] = amp * Shape(shape, static_cast<float>(phase));
        // Phase is summed in cycles, step by step, so the changing frequency never makes the
        // waveform jump.
        phase += f / kRate;
    }
    return s;
}

Signal NoiseBurst(float seconds, float c0, float c1, uint32_t seed, float amp) {
    int n = Frames(seconds);
    Signal s(n);
    Noise noise(seed);
    float y = 0.0f;
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / n;
        float cutoff = c0 * std::pow(c1 / c0, t);
        // Turns the cutoff into the filter's step: 9000 Hz gives about 0.72, 1500 Hz about 0.19,
        // so a lower cutoff follows the noise more slowly.
        float a = 1.0f - std::exp(-2.0f * kPi * cutoff / kRate);
        y += a * (noise.Next() - y);
        s[i] = y;
    }
    Normalize(s, amp);
    return s;
}

Signal LoopNoise(float seconds, float lo, float hi, uint32_t seed, float amp) {
    int n = Frames(seconds);
    Signal s(n, 0.0f);
    Noise noise(seed);
    float base = static_cast<float>(kRate) / n;
    int k0 = std::max(1, static_cast<int>(lo / base));
    int k1 = std::max(k0, static_cast<int>(hi / base));
    // Few enough partials to stay fast, spread evenly over the band.
    int step = std::max(1, (k1 - k0) / 300);
    // Each k is a whole number of cycles in n samples, which makes the end meet the start. For one
    // second and 80 to 2500 Hz the step is 8, giving 303 partials instead of 2421.
    for (int k = k0; k <= k1; k += step) {
        float phase = noise.Next() * kPi;
        float gain = 1.0f / std::sqrt(static_cast<float>(k));
        double w = 2.0 * 3.14159265358979 * k / n;
        for (int i = 0; i < n; ++i)
            s[i] += gain * static_cast<float>(std::sin(w * i + phase));
    }
    Normalize(s, amp);
    return s;
}

void Envelope(Signal& s, float attack, float decay) {
    int na = Frames(attack);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float e =
            static_cast<int>(i) < na ? static_cast<float>(i) / na : std::exp(-(t - attack) / decay);
        s[i] *= e;
    }
}

// Frames never returns 0, so even a fade of zero seconds silences the first or last sample. Where
// the two ramps overlap, both apply.
void Fade(Signal& s, float in, float out) {
    int ni = Frames(in), no = Frames(out), n = static_cast<int>(s.size());
    for (int i = 0; i < n; ++i) {
        if (i < ni)
            s[i] *= static_cast<float>(i) / ni;
        if (n - 1 - i < no)
            s[i] *= static_cast<float>(n - 1 - i) / no;
    }
}

void Tremolo(Signal& s, float hz, float depth) {
    for (size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        s[i] *= 1.0f - depth * 0.5f * (1.0f - std::cos(2.0f * kPi * hz * t));
    }
}

void MixAt(Signal& a, const Signal& b, float atSeconds, float gain) {
    size_t start = static_cast<size_t>(std::max(0.0f, atSeconds) * kRate);
    if (a.size() < start + b.size())
        a.resize(start + b.size(), 0.0f);
    for (size_t i = 0; i < b.size(); ++i)
        a[start + i] += gain * b[i];
}

Signal Concat(const std::vector<Signal>& parts) {
    Signal out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

void Normalize(Signal& s, float peak) {
    float m = 0.0f;
    for (float v : s)
        m = std::max(m, std::fabs(v));
    if (m > 0.0f)
        for (float& v : s)
            v *= peak / m;
}

float NoteHz(int midi) {
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

namespace {

bool WritePages(FILE* f, ogg_stream_state& os, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
        if (std::fwrite(page.header, 1, page.header_len, f) !=
                static_cast<size_t>(page.header_len) ||
            std::fwrite(page.body, 1, page.body_len, f) != static_cast<size_t>(page.body_len))
            return false;
    }
    return true;
}

} // namespace

bool WriteOgg(const std::string& path, const Signal& s) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        return false;
    }
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, kRate, 0.5f) != 0) {
        std::fprintf(stderr, "%s: vorbis encoder setup failed\n", path.c_str());
        vorbis_info_clear(&vi);
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "glimbar_datagen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x476c6d62);

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Flushing here ends the page after the three headers, because Vorbis audio has to begin on a
    // fresh page.
    bool ok = WritePages(f, os, true);

    const int chunk = 1024;
    size_t pos = 0;
    bool eos = false;
    while (ok && !eos) {
        int n = static_cast<int>(std::min<size_t>(chunk, s.size() - pos));
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; ++i)
                buf[0][i] = std::clamp(s[pos + i], -1.0f, 1.0f);
            pos += n;
        }
        // Once the samples run out, n is 0, which tells the encoder that the stream has ended. It
        // then releases its remaining blocks, and the last packet carries the flag that stops the
        // loop.
        vorbis_analysis_wrote(&vd, n);
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                ok = ok && WritePages(f, os, false);
                if (op.e_o_s)
                    eos = true;
            }
        }
    }
    ok = ok && WritePages(f, os, true);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // Closing writes out buffered data, so a full disk may only show up here.
    if (std::fclose(f) != 0)
        ok = false;
    if (!ok)
        std::fprintf(stderr, "%s: writing failed\n", path.c_str());
    return ok;
}

} // namespace datagen::synth
