// The sample decoder against the mixer's own loader, on the generated
// samples and on small files encoded here: the same bytes, and for damaged
// input nothing, so that the mixer decides as it always did.
#include "sound/OggSample.h"
#include "sound/AudioLayer.h"

#include "support/TempDirectory.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the last page claims as the stream's length.
enum class Claim { kTrue, kZero, kHuge };

void AppendPages(std::string& out, ogg_stream_state& os, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
        out.append(reinterpret_cast<const char*>(page.header), page.header_len);
        out.append(reinterpret_cast<const char*>(page.body), page.body_len);
    }
}

// An Ogg Vorbis file of the given frames, a chord a little different on
// every channel.
std::string EncodeOgg(int channels, int rate, int frames, Claim claim = Claim::kTrue,
                      int serial = 7) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    EXPECT_EQ(vorbis_encode_init_vbr(&vi, channels, rate, 0.3f), 0);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    std::string out;
    AppendPages(out, os, true);

    int written = 0;
    bool eos = false;
    while (!eos) {
        const int n = std::min(1000, frames - written);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, n);
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < n; ++i) {
                    const double t = static_cast<double>(written + i) / rate;
                    buffer[c][i] = static_cast<float>(0.4 * std::sin(t * 2200.0 * (c + 1)) +
                                                      0.3 * std::sin(t * 7000.0 + c));
                }
            written += n;
        }
        vorbis_analysis_wrote(&vd, n);
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                if (op.e_o_s) {
                    eos = true;
                    if (claim == Claim::kZero)
                        op.granulepos = 0;
                    else if (claim == Claim::kHuge)
                        op.granulepos = ogg_int64_t(1) << 60;
                }
                ogg_stream_packetin(&os, &op);
                AppendPages(out, os, false);
            }
        }
    }
    AppendPages(out, os, true);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using Chunk = std::unique_ptr<Mix_Chunk, ChunkFree>;

class OggSampleTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir.Enter();
        ASSERT_TRUE(AudioInit(1, 44100, 0, nullptr));
        ASSERT_TRUE(Mix_QuerySpec(&format.frequency, &format.format, &format.channels));
    }
    void TearDown() override { AudioFree(); }

    Chunk Decode(const std::string& path) {
        SDL_RWops* source = SDL_RWFromFile(path.c_str(), "rb");
        if (!source)
            return nullptr;
        Chunk chunk(DecodeOggSample(source, format));
        SDL_RWclose(source);
        return chunk;
    }
    static Chunk MixerLoad(const std::string& path) {
        SDL_RWops* source = SDL_RWFromFile(path.c_str(), "rb");
        if (!source)
            return nullptr;
        Chunk chunk(Mix_LoadWAV_RW(source, 0));
        SDL_RWclose(source);
        return chunk;
    }

    // The decoder's chunk holds the mixer's bytes, or the decoder gives
    // nothing and the mixer gets the file as before.
    void ExpectAsTheMixer(const std::string& path, bool mustDecode) {
        Chunk ours = Decode(path);
        Chunk mixers = MixerLoad(path);
        if (mustDecode) {
            ASSERT_TRUE(ours) << path;
        }
        if (!ours)
            return;
        ASSERT_TRUE(mixers) << path;
        EXPECT_EQ(ours->allocated, 1);
        EXPECT_EQ(ours->volume, MIX_MAX_VOLUME);
        ASSERT_EQ(ours->alen, mixers->alen) << path;
        EXPECT_EQ(std::memcmp(ours->abuf, mixers->abuf, ours->alen), 0) << path;
    }

    TempDirectory dir;
    MixerFormat format;
};

TEST_F(OggSampleTest, TheMixerOpensInTheFormatTheSamplesAreComparedIn) {
    EXPECT_EQ(format.frequency, 44100);
    EXPECT_EQ(format.format, AUDIO_S16SYS);
    EXPECT_EQ(format.channels, 2);
}

TEST_F(OggSampleTest, GeneratedSamplesDecodeToTheMixersBytes) {
    int n = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(GLIMBAR_GAME_DIR) + "/data/sound")) {
        if (entry.path().extension() != ".ogg")
            continue;
        ++n;
        ExpectAsTheMixer(entry.path().string(), true);
    }
    EXPECT_GT(n, 0);
}

// Mono and stereo, lengths that end inside a block, one frame, and rates the
// device does not play, which are resampled.
TEST_F(OggSampleTest, EncodedSamplesDecodeToTheMixersBytes) {
    const struct {
        int channels, rate, frames;
    } cases[] = {
        {1, 44100, 12345}, {2, 44100, 12345}, {2, 44100, 1},    {1, 44100, 2048},
        {2, 44100, 70001}, {1, 22050, 5003},  {2, 48000, 9999}, {2, 11025, 777},
    };
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.channels) + "-" + std::to_string(c.rate) + "-" +
                                 std::to_string(c.frames) + ".ogg";
        dir.Write(name, EncodeOgg(c.channels, c.rate, c.frames));
        ExpectAsTheMixer(dir.File(name), true);
        if (c.rate == format.frequency) {
            Chunk chunk = Decode(dir.File(name));
            ASSERT_TRUE(chunk);
            EXPECT_EQ(chunk->alen, static_cast<Uint32>(c.frames) * 4) << name;
        }
    }
}

// Damaged input, through the decoder and through the audio layer: nothing
// crashes or leaks, and the layer gives a sample exactly when the mixer
// would have.  The decoder takes only streams it reads to their end without
// a fault; a claimed length means nothing to it.
TEST_F(OggSampleTest, DamagedFilesEndAsTheyDidWithTheMixer) {
    const std::string good = EncodeOgg(2, 44100, 30000);
    struct Case {
        std::string what, bytes;
        bool decoded;
    };
    std::vector<Case> cases = {
        {"empty", "", false},
        {"garbage", std::string(4096, '\x5a'), false},
        {"page header only", "OggS" + std::string(60, '\0'), false},
        {"a wav", "RIFF", false},
        {"zero length claimed", EncodeOgg(1, 44100, 20000, Claim::kZero), true},
        {"huge length claimed", EncodeOgg(2, 44100, 20000, Claim::kHuge), true},
        // Links are left to the mixer, which reads them all.
        {"two links of one format",
         EncodeOgg(1, 44100, 5000) + EncodeOgg(1, 44100, 7000, Claim::kTrue, 8), false},
        {"two links of two formats",
         EncodeOgg(1, 44100, 5000) + EncodeOgg(2, 22050, 7000, Claim::kTrue, 8), false},
    };
    for (size_t cut : {size_t(30), size_t(200), good.size() / 3, good.size() - 100})
        cases.push_back({"cut at " + std::to_string(cut), good.substr(0, cut), false});
    std::string flipped = good;
    for (size_t i = flipped.size() / 2; i < flipped.size() / 2 + 64; ++i)
        flipped[i] = static_cast<char>(flipped[i] ^ 0xA5);
    cases.push_back({"damaged in the middle", flipped, false});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("bad.ogg", c.bytes);
        EXPECT_EQ(Decode(dir.File("bad.ogg")) != nullptr, c.decoded);
        ExpectAsTheMixer(dir.File("bad.ogg"), c.decoded);
        const bool mixerLoads = MixerLoad(dir.File("bad.ogg")) != nullptr;
        const AudioHandle sample = AudioSampleLoad("bad.ogg", 3, 0);
        EXPECT_EQ(sample != 0, mixerLoads);
        if (sample)
            AudioSampleFree(sample);
    }
}

} // namespace
