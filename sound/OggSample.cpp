#include "sound/OggSample.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

namespace {

// Far beyond any sound effect, and well inside a chunk's 32-bit length.
constexpr Sint64 kMaxChunkBytes = Sint64(1) << 30;

size_t ReadSource(void* buffer, size_t size, size_t count, void* source) {
    return SDL_RWread(static_cast<SDL_RWops*>(source), buffer, size, count);
}

// The file is read front to back only: without seeking the decoder does not
// hunt through the whole file for its end before it starts, and a claimed
// length counts for nothing.
const ov_callbacks kSourceCallbacks = {ReadSource, nullptr, nullptr, nullptr};

class VorbisSource {
public:
    explicit VorbisSource(SDL_RWops* source)
        : open(ov_open_callbacks(source, &file, nullptr, 0, kSourceCallbacks) == 0) {}
    ~VorbisSource() {
        if (open)
            ov_clear(&file);
    }
    VorbisSource(const VorbisSource&) = delete;
    VorbisSource& operator=(const VorbisSource&) = delete;

    bool Open() const { return open; }
    OggVorbis_File* File() { return &file; }

private:
    OggVorbis_File file;
    bool open;
};

class Converter {
public:
    Converter(const vorbis_info& in, const MixerFormat& out)
        : stream(SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(in.channels),
                                    static_cast<int>(in.rate), out.format,
                                    static_cast<Uint8>(out.channels), out.frequency)) {}
    ~Converter() {
        if (stream)
            SDL_FreeAudioStream(stream);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    SDL_AudioStream* Stream() const { return stream; }

private:
    SDL_AudioStream* stream;
};

bool SameFormat(const vorbis_info* a, const vorbis_info& b) {
    return a && a->channels == b.channels && a->rate == b.rate;
}

} // namespace

Mix_Chunk* DecodeOggSample(SDL_RWops* source, const MixerFormat& out) {
    if (!source || out.frequency <= 0 || out.channels <= 0)
        return nullptr;
    VorbisSource vorbis(source);
    if (!vorbis.Open())
        return nullptr;
    const vorbis_info* info = ov_info(vorbis.File(), -1);
    if (!info || info->channels < 1 || info->channels > 8 || info->rate < 1 || info->rate > 384000)
        return nullptr;
    const vorbis_info first = *info;
    Converter converter(first, out);
    if (!converter.Stream())
        return nullptr;
    // What the input grows to once converted, to stop a stream that never
    // ends long before its output could.
    const int outFrameBytes = SDL_AUDIO_BITSIZE(out.format) / 8 * out.channels;
    const double growth = static_cast<double>(outFrameBytes) * out.frequency /
                          (2.0 * first.channels * static_cast<double>(first.rate));
    double converted = 0.0;
    char buffer[16384];
    const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    for (;;) {
        int section = 0;
        long got = ov_read(vorbis.File(), buffer, sizeof buffer, bigEndian, 2, 1, &section);
        if (got == 0)
            break;
        // A gap, a bad link or any other fault: the sample is not ours to judge.
        if (got < 0)
            return nullptr;
        // A chained stream may change its format from one link to the next.
        if (!SameFormat(ov_info(vorbis.File(), -1), first))
            return nullptr;
        converted += got * growth;
        if (converted > static_cast<double>(kMaxChunkBytes))
            return nullptr;
        if (SDL_AudioStreamPut(converter.Stream(), buffer, static_cast<int>(got)) != 0)
            return nullptr;
    }
    if (SDL_AudioStreamFlush(converter.Stream()) != 0)
        return nullptr;
    const int length = SDL_AudioStreamAvailable(converter.Stream());
    if (length <= 0)
        return nullptr;
    auto* pcm = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(length)));
    if (!pcm)
        return nullptr;
    const int taken = SDL_AudioStreamGet(converter.Stream(), pcm, length);
    Mix_Chunk* chunk =
        taken == length ? Mix_QuickLoad_RAW(pcm, static_cast<Uint32>(length)) : nullptr;
    if (!chunk) {
        SDL_free(pcm);
        return nullptr;
    }
    // The chunk owns its samples now: freeing the chunk frees them too.
    chunk->allocated = 1;
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}
