#include "sound/MixerAudio.h"

#include "platform/Directory.h"
#include "sound/OggSample.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <numeric>

namespace {

// Handles carry their kind in the top four bits.
constexpr uint32_t kKindShift = 28;
constexpr uint32_t kValueMask = (1u << kKindShift) - 1;
constexpr uint32_t kSampleKind = 1;
constexpr uint32_t kChannelKind = 2;
constexpr uint32_t kMusicKind = 3;
// A channel handle: mixer channel in the low 12 bits, the voice's generation
// above it, so a handle of a playback that was taken over matches nothing.
constexpr uint32_t kChannelBits = 12;
constexpr uint32_t kChannelMask = (1u << kChannelBits) - 1;
constexpr uint32_t kGenerationMask = kValueMask >> kChannelBits;

constexpr int kFirstMixerChannels = 32;
// The module player grows louder only half as fast above half of the
// mixer's music volume; below it the level is proportional, so full volume
// is set there.
constexpr int kTopMusicVolume = MIX_MAX_VOLUME / 2;

AudioHandle MakeHandle(uint32_t kind, uint32_t value) {
    return (kind << kKindShift) | (value & kValueMask);
}
uint32_t KindOf(AudioHandle h) {
    return h >> kKindShift;
}
uint32_t ValueOf(AudioHandle h) {
    return h & kValueMask;
}

// SDL chooses its sample-format converters the first time any thread
// converts, without a lock: threads that get there together can find none
// and refuse every sample they decode ("No conversion from source format to
// float available").  One conversion set up when the mixer opens makes the
// choice before any worker decodes.
void PrepareConverters() {
    SDL_AudioCVT cvt;
    SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, 44100, AUDIO_F32SYS, 2, 44100);
}

} // namespace

cMixerAudio::~cMixerAudio() {
    Free();
}

bool cMixerAudio::Init(int, int frequency, uint32_t, void*) {
    if (open)
        return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MOD);
    if (Mix_OpenAudio(frequency > 0 ? frequency : 44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    PrepareConverters();
    voices.assign(Mix_AllocateChannels(kFirstMixerChannels), Voice{});
    // The device may have opened in another format than asked for.
    if (!Mix_QuerySpec(&format.frequency, &format.format, &format.channels))
        format = MixerFormat{};
    open = true;
    ApplyVolumes();
    return true;
}

bool cMixerAudio::Free() {
    SamplesPreloadEnd();
    if (!open)
        return false;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (SampleSlot& s : samples)
        if (s.chunk)
            Mix_FreeChunk(s.chunk);
    for (MusicSlot& m : musics)
        if (m.music)
            Mix_FreeMusic(m.music);
    samples.clear();
    musics.clear();
    voices.clear();
    currentMusic = -1;
    volumeScale = sampleVolume = musicVolume = 100;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
    return true;
}

// Output runs from Init on; starting it again only confirms it runs.
bool cMixerAudio::Start() {
    return open;
}

bool cMixerAudio::SetConfig(int option, int value) {
    switch (option) {
    case AUDIO_CONFIG_VOLUME_SCALE:
        if (value <= 0)
            return false;
        volumeScale = value;
        break;
    case AUDIO_CONFIG_SAMPLE_VOLUME:
        sampleVolume = value;
        break;
    case AUDIO_CONFIG_MUSIC_VOLUME:
        musicVolume = value;
        break;
    default:
        return false;
    }
    ApplyVolumes();
    return true;
}

int cMixerAudio::Level(int value, int top) const {
    return std::clamp(value * top / volumeScale, 0, top);
}

void cMixerAudio::ApplyVolumes() {
    if (!open)
        return;
    Mix_MasterVolume(Level(sampleVolume, MIX_MAX_VOLUME));
    Mix_VolumeMusic(Level(musicVolume, kTopMusicVolume));
}

namespace {

// The decoding of samples is spread over as many threads as there are cores,
// up to eight: the game's samples load about five times as fast on eight as
// on one, and hardly faster on more.
constexpr unsigned kMaxPreloadWorkers = 8;

// Where a sample file lies, independent of later changes of directory.
std::string SamplePath(const std::string& file) {
    std::string path = ResolveDataFilePath(file);
    return !path.empty() && path[0] == '/' ? path : GetCurrentDirectoryPath() + "/" + path;
}

// Ogg Vorbis samples are decoded here; the mixer's own loader holds the
// audio lock while it decodes, so samples on several threads would load one
// after another.  Whatever is not decoded here goes to the mixer from the
// start of the file, as every sample did before.
Mix_Chunk* DecodeSample(const std::string& path, const MixerFormat& format) {
    SDL_RWops* source = SDL_RWFromFile(path.c_str(), "rb");
    if (!source)
        return nullptr;
    Mix_Chunk* chunk = DecodeOggSample(source, format);
    // The mixer leaks the source (and its descriptor) on some unrecognised
    // input when asked to close it, so it is closed here in every case.
    if (!chunk && SDL_RWseek(source, 0, RW_SEEK_SET) == 0)
        chunk = Mix_LoadWAV_RW(source, 0);
    SDL_RWclose(source);
    return chunk;
}

} // namespace

void cMixerAudio::SamplesPreload(const std::vector<std::string>& files) {
    SamplesPreloadEnd();
    if (!open || files.empty())
        return;
    for (const std::string& file : files)
        preloads.push_back({SamplePath(file)});
    // The longest samples are decoded first: one begun last would otherwise
    // keep the loading waiting while the other workers have nothing left.
    // A file's size stands for its length.
    std::vector<std::uintmax_t> sizes;
    for (const Preload& p : preloads) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(p.path, error);
        sizes.push_back(error ? 0 : size);
    }
    preloadOrder.resize(preloads.size());
    std::iota(preloadOrder.begin(), preloadOrder.end(), size_t{0});
    std::stable_sort(preloadOrder.begin(), preloadOrder.end(),
                     [&](size_t a, size_t b) { return sizes[a] > sizes[b]; });
    const unsigned workers = std::min<unsigned>(
        std::max(1u, std::min(kMaxPreloadWorkers, std::thread::hardware_concurrency())),
        static_cast<unsigned>(preloads.size()));
    for (unsigned i = 0; i < workers; ++i)
        preloadWorkers.emplace_back([this] {
            PreloadWork();
            // SDL keeps per-thread state (its error text) for threads it did
            // not start; it is freed only when the thread asks.
            SDL_TLSCleanup();
        });
}

void cMixerAudio::PreloadWork() {
    for (;;) {
        size_t index;
        {
            std::lock_guard<std::mutex> lock(preloadMutex);
            while (nextPreload < preloadOrder.size() && preloads[preloadOrder[nextPreload]].taken)
                ++nextPreload;
            if (nextPreload >= preloadOrder.size())
                return;
            index = preloadOrder[nextPreload++];
            preloads[index].begun = true;
        }
        Mix_Chunk* chunk = DecodeSample(preloads[index].path, format);
        {
            std::lock_guard<std::mutex> lock(preloadMutex);
            preloads[index].chunk = chunk;
            preloads[index].done = true;
        }
        preloadDone.notify_all();
    }
}

Mix_Chunk* cMixerAudio::TakePreloaded(const std::string& path) {
    std::unique_lock<std::mutex> lock(preloadMutex);
    for (size_t i = 0; i < preloads.size(); ++i) {
        Preload& p = preloads[i];
        if (p.taken || p.path != path)
            continue;
        p.taken = true;
        // Not begun yet: quicker to decode it here than to wait in line.
        if (!p.begun) {
            lock.unlock();
            return DecodeSample(path, format);
        }
        preloadDone.wait(lock, [&] { return p.done; });
        Mix_Chunk* chunk = p.chunk;
        p.chunk = nullptr;
        return chunk;
    }
    lock.unlock();
    return DecodeSample(path, format);
}

void cMixerAudio::SamplesPreloadEnd() {
    {
        std::lock_guard<std::mutex> lock(preloadMutex);
        for (Preload& p : preloads)
            p.taken = true;
    }
    for (std::thread& worker : preloadWorkers)
        worker.join();
    preloadWorkers.clear();
    for (Preload& p : preloads) {
        if (p.chunk)
            Mix_FreeChunk(p.chunk);
    }
    preloads.clear();
    preloadOrder.clear();
    nextPreload = 0;
}

AudioHandle cMixerAudio::SampleLoad(const char* file, int maxPlaybacks, uint32_t flags) {
    if (!open || !file || maxPlaybacks < 1)
        return 0;
    Mix_Chunk* chunk = TakePreloaded(SamplePath(file));
    if (!chunk)
        return 0;
    samples.push_back({chunk, maxPlaybacks, flags});
    return MakeHandle(kSampleKind, static_cast<uint32_t>(samples.size()));
}

cMixerAudio::SampleSlot* cMixerAudio::FindSample(AudioHandle handle) {
    if (KindOf(handle) != kSampleKind)
        return nullptr;
    uint32_t index = ValueOf(handle);
    if (index == 0 || index > samples.size() || !samples[index - 1].chunk)
        return nullptr;
    return &samples[index - 1];
}

bool cMixerAudio::SampleFree(AudioHandle sample) {
    SampleSlot* s = FindSample(sample);
    if (!s)
        return false;
    StopVoices(static_cast<int>(ValueOf(sample)) - 1);
    Mix_FreeChunk(s->chunk);
    s->chunk = nullptr;
    return true;
}

bool cMixerAudio::VoiceBusy(int mixerChannel) const {
    const Voice& v = voices[mixerChannel];
    return v.sample >= 0 && (v.reserved || Mix_Playing(mixerChannel));
}

int cMixerAudio::FreeMixerChannel() {
    for (size_t i = 0; i < voices.size(); ++i)
        if (!VoiceBusy(static_cast<int>(i)) && !Mix_Playing(static_cast<int>(i)))
            return static_cast<int>(i);
    size_t first = voices.size();
    if (first + 16 > kChannelMask)
        return -1;
    voices.resize(Mix_AllocateChannels(static_cast<int>(first + 16)), Voice{});
    return voices.size() > first ? static_cast<int>(first) : -1;
}

AudioHandle cMixerAudio::TakeVoice(int mixerChannel, int sample) {
    Voice& v = voices[mixerChannel];
    v.sample = sample;
    v.generation = (v.generation + 1) & kGenerationMask;
    v.started = 0;
    v.flags = samples[sample].flags;
    v.reserved = true;
    return MakeHandle(kChannelKind, (v.generation << kChannelBits) | mixerChannel);
}

AudioHandle cMixerAudio::SampleGetChannel(AudioHandle sample, bool) {
    SampleSlot* s = FindSample(sample);
    if (!s)
        return 0;
    int index = static_cast<int>(ValueOf(sample)) - 1;
    int busy = 0, oldest = -1;
    for (size_t i = 0; i < voices.size(); ++i) {
        int ch = static_cast<int>(i);
        if (voices[i].sample != index || !VoiceBusy(ch))
            continue;
        ++busy;
        // A channel handed out but never played is the newest of all.
        if (!voices[i].reserved && (oldest < 0 || voices[i].started < voices[oldest].started))
            oldest = ch;
    }
    if (busy < s->maxPlaybacks) {
        int ch = FreeMixerChannel();
        return ch < 0 ? 0 : TakeVoice(ch, index);
    }
    if (!(s->flags & AUDIO_SAMPLE_OVER_POS) || oldest < 0)
        return 0;
    Mix_HaltChannel(oldest);
    return TakeVoice(oldest, index);
}

void cMixerAudio::StopVoices(int sample) {
    for (size_t i = 0; i < voices.size(); ++i)
        if (voices[i].sample == sample) {
            Mix_HaltChannel(static_cast<int>(i));
            voices[i].reserved = false;
            voices[i].sample = -1;
        }
}

bool cMixerAudio::SampleStop(AudioHandle sample) {
    if (!FindSample(sample))
        return false;
    StopVoices(static_cast<int>(ValueOf(sample)) - 1);
    return true;
}

AudioHandle cMixerAudio::MusicLoad(const char* file, uint32_t flags, int) {
    if (!open || !file)
        return 0;
    Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromFile(ResolveDataFilePath(file).c_str(), "rb"), 1);
    if (!music)
        return 0;
    // Only tracker modules are music here; orders mean nothing to others.
    if (Mix_GetMusicType(music) != MUS_MOD) {
        Mix_FreeMusic(music);
        return 0;
    }
    musics.push_back({music, flags, 0, false});
    return MakeHandle(kMusicKind, static_cast<uint32_t>(musics.size()));
}

cMixerAudio::MusicSlot* cMixerAudio::FindMusic(AudioHandle handle, int* index) {
    if (KindOf(handle) != kMusicKind)
        return nullptr;
    uint32_t i = ValueOf(handle);
    if (i == 0 || i > musics.size() || !musics[i - 1].music)
        return nullptr;
    *index = static_cast<int>(i) - 1;
    return &musics[i - 1];
}

bool cMixerAudio::MusicFree(AudioHandle music) {
    int index;
    MusicSlot* m = FindMusic(music, &index);
    if (!m)
        return false;
    if (currentMusic == index) {
        Mix_HaltMusic();
        currentMusic = -1;
    }
    Mix_FreeMusic(m->music);
    m->music = nullptr;
    return true;
}

cMixerAudio::Voice* cMixerAudio::FindVoice(AudioHandle handle, int* mixerChannel) {
    if (KindOf(handle) != kChannelKind)
        return nullptr;
    uint32_t value = ValueOf(handle);
    uint32_t ch = value & kChannelMask;
    if (ch >= voices.size())
        return nullptr;
    Voice& v = voices[ch];
    if (v.sample < 0 || v.generation != (value >> kChannelBits))
        return nullptr;
    *mixerChannel = static_cast<int>(ch);
    return &v;
}

bool cMixerAudio::ChannelPlay(AudioHandle channel, bool restart) {
    int index;
    if (MusicSlot* m = FindMusic(channel, &index)) {
        if (currentMusic == index && Mix_PlayingMusic() && !restart && !m->positionSet)
            return true;
        // The jump must follow the play call; the stream stays silent until
        // it has reached its order, so nothing of order 0 is heard first.
        Mix_VolumeMusic(0);
        bool ok = Mix_PlayMusic(m->music, (m->flags & AUDIO_MUSIC_LOOP) ? -1 : 1) == 0;
        if (ok && m->order > 0)
            Mix_ModMusicJumpToOrder(m->order);
        Mix_VolumeMusic(Level(musicVolume, kTopMusicVolume));
        m->positionSet = false;
        currentMusic = ok ? index : -1;
        return ok;
    }
    int ch;
    Voice* v = FindVoice(channel, &ch);
    if (!v)
        return false;
    if (!restart && !v->reserved && Mix_Playing(ch))
        return true;
    int loops = (v->flags & AUDIO_SAMPLE_LOOP) ? -1 : 0;
    bool ok = Mix_PlayChannel(ch, samples[v->sample].chunk, loops) == ch;
    v->reserved = false;
    v->started = ++playCounter;
    return ok;
}

bool cMixerAudio::ChannelStop(AudioHandle channel) {
    int index;
    if (FindMusic(channel, &index)) {
        if (currentMusic == index) {
            Mix_HaltMusic();
            currentMusic = -1;
        }
        return true;
    }
    int ch;
    Voice* v = FindVoice(channel, &ch);
    if (!v)
        return false;
    Mix_HaltChannel(ch);
    v->reserved = false;
    return true;
}

bool cMixerAudio::ChannelSetPosition(AudioHandle channel, uint64_t position) {
    int index;
    MusicSlot* m = FindMusic(channel, &index);
    if (!m)
        return false;
    // The mixer can only jump to the start of an order; the row is dropped.
    m->order = static_cast<int>(position & 0xFFFF);
    m->positionSet = true;
    return true;
}

bool cMixerAudio::ChannelGetInfo(AudioHandle channel, AudioChannelInfo* info) {
    if (!info)
        return false;
    int index, ch;
    if (MusicSlot* m = FindMusic(channel, &index)) {
        info->flags = m->flags;
        return true;
    }
    if (Voice* v = FindVoice(channel, &ch)) {
        info->flags = v->flags;
        return true;
    }
    if (SampleSlot* s = FindSample(channel)) {
        info->flags = s->flags;
        return true;
    }
    return false;
}

bool cMixerAudio::ChannelSetFlags(AudioHandle channel, uint32_t flags) {
    int index, ch;
    if (MusicSlot* m = FindMusic(channel, &index)) {
        m->flags = flags;
        return true;
    }
    if (Voice* v = FindVoice(channel, &ch)) {
        // Takes effect at the next play of the channel.
        v->flags = flags;
        return true;
    }
    // A sample is not a channel.
    return false;
}
