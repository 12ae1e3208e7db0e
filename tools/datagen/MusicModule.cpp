/*
 * Serialises a tracker module into the bytes of a .mod file and writes them to disk. Encode lays
 * down the title, 31 sample headers, the order list, the pattern cells and finally the sample
 * data, with nothing but this sequence telling a player where a part begins. Write encodes the
 * whole module before it opens the file.
 */
#include "datagen/MusicModule.h"

#include <algorithm>
#include <cstdio>

namespace datagen::mod {

// A smaller period is a higher pitch: note 12 gives 428 and note 24, an octave up, 214.
// Out-of-range notes are clamped, so "no note" (-1) must be handled by the caller.
int Period(int note) {
    static const int periods[kNotes] = {
        856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453, // octave 1
        428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226, // octave 2
        214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113, // octave 3
    };
    return periods[std::clamp(note, 0, kNotes - 1)];
}

namespace {

void PutText(std::vector<uint8_t>& out, const std::string& text, size_t width) {
    for (size_t i = 0; i < width; ++i)
        out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

// Words in a module are big-endian.
void PutWord(std::vector<uint8_t>& out, int value) {
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    out.push_back(static_cast<uint8_t>(value & 0xFF));
}

} // namespace

std::vector<uint8_t> Encode(const Module& m) {
    std::vector<uint8_t> out;
    PutText(out, m.title, 20);
    for (int slot = 0; slot < 31; ++slot) {
        if (slot < static_cast<int>(m.samples.size())) {
            const Sample& s = m.samples[slot];
            // Lengths and loop points are counted in 16-bit words, so 2401 bytes become 1201 words
            // and the data gets a padding byte below. A loop length of one word means no loop.
            int words = static_cast<int>((s.data.size() + 1) / 2);
            PutText(out, s.name, 22);
            PutWord(out, words);
            out.push_back(0);
            out.push_back(static_cast<uint8_t>(std::clamp(s.volume, 0, 64)));
            PutWord(out, s.loopLength > 0 ? s.loopStart / 2 : 0);
            PutWord(out, s.loopLength > 0 ? s.loopLength / 2 : 1);
        } else {
            PutText(out, "", 22);
            PutWord(out, 0);
            out.push_back(0);
            out.push_back(0);
            PutWord(out, 0);
            PutWord(out, 1);
        }
    }
    out.push_back(static_cast<uint8_t>(m.orders.size()));
    out.push_back(127);
    for (int i = 0; i < 128; ++i)
        out.push_back(i < static_cast<int>(m.orders.size()) ? static_cast<uint8_t>(m.orders[i])
                                                            : 0);
    PutText(out, "M.K.", 4);
    for (const Pattern& p : m.patterns)
        for (int row = 0; row < kRows; ++row)
            for (int ch = 0; ch < kChannels; ++ch) {
                const Cell& c = p.cells[row][ch];
                int period = c.note >= 0 ? Period(c.note) : 0;
                // The sample number is split over two bytes around the 12-bit period. Sample 3,
                // note 24 (period 0x0D6), effect 0xC and param 0x30 become 00 D6 3C 30.
                out.push_back(static_cast<uint8_t>((c.sample & 0xF0) | ((period >> 8) & 0x0F)));
                out.push_back(static_cast<uint8_t>(period & 0xFF));
                out.push_back(static_cast<uint8_t>(((c.sample & 0x0F) << 4) | (c.effect & 0x0F)));
                out.push_back(static_cast<uint8_t>(c.param & 0xFF));
            }
    for (const Sample& s : m.samples) {
        for (int8_t v : s.data)
            out.push_back(static_cast<uint8_t>(v));
        if (s.data.size() % 2)
            out.push_back(0);
    }
    return out;
}

bool Write(const std::string& path, const Module& m) {
    std::vector<uint8_t> bytes = Encode(m);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose flushes buffered bytes and can fail itself; it stands before ok so that the file is
    // closed even after a short write.
    ok = std::fclose(f) == 0 && ok;
    if (!ok)
        std::fprintf(stderr, "%s: writing failed\n", path.c_str());
    return ok;
}

} // namespace datagen::mod
