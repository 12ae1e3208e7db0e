#pragma once

#include "sound/AudioLayer.h"
#include "sound/OggSample.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

// The audio layer on SDL2_mixer.  Every playback of a sample takes a mixer
// channel of its own; a sample plays at most its given number of times at
// once.  Music plays through the mixer's one music stream and starts at its
// module order by a jump right after the play call.
class cMixerAudio : public cAudioBackend {
public:
    ~cMixerAudio() override;
    bool Init(int device, int frequency, uint32_t flags, void* window) override;
    bool Free() override;
    bool Start() override;
    bool SetConfig(int option, int value) override;
    AudioHandle SampleLoad(const char* file, int maxPlaybacks, uint32_t flags) override;
    void SamplesPreload(const std::vector<std::string>& files) override;
    void SamplesPreloadEnd() override;
    bool SampleFree(AudioHandle sample) override;
    AudioHandle SampleGetChannel(AudioHandle sample, bool onlyNew) override;
    bool SampleStop(AudioHandle sample) override;
    AudioHandle MusicLoad(const char* file, uint32_t flags, int frequency) override;
    bool MusicFree(AudioHandle music) override;
    bool ChannelPlay(AudioHandle channel, bool restart) override;
    bool ChannelStop(AudioHandle channel) override;
    bool ChannelSetPosition(AudioHandle channel, uint64_t position) override;
    bool ChannelGetInfo(AudioHandle channel, AudioChannelInfo* info) override;
    bool ChannelSetFlags(AudioHandle channel, uint32_t flags) override;

private:
    struct SampleSlot {
        Mix_Chunk* chunk = nullptr;
        int maxPlaybacks = 1;
        uint32_t flags = 0;
    };
    // One per mixer channel: which sample it plays for whom.
    struct Voice {
        int sample = -1;
        uint32_t generation = 0;
        uint64_t started = 0; // play order; the smallest is the oldest
        uint32_t flags = 0;
        bool reserved = false; // handed out, not yet played
    };
    struct MusicSlot {
        Mix_Music* music = nullptr;
        uint32_t flags = 0;
        int order = 0;
        bool positionSet = false;
    };

    // A sample decoded ahead on a worker thread.
    struct Preload {
        std::string path; // as resolved when it was named
        Mix_Chunk* chunk = nullptr;
        bool begun = false; // a worker decodes it
        bool done = false;
        bool taken = false;
    };

    Mix_Chunk* TakePreloaded(const std::string& path);
    void PreloadWork();

    std::vector<Preload> preloads;
    std::vector<size_t> preloadOrder; // the order the workers take them in
    size_t nextPreload = 0;           // in preloadOrder
    std::mutex preloadMutex;
    std::condition_variable preloadDone;
    std::vector<std::thread> preloadWorkers;

    SampleSlot* FindSample(AudioHandle handle);
    Voice* FindVoice(AudioHandle handle, int* mixerChannel);
    MusicSlot* FindMusic(AudioHandle handle, int* index);
    bool VoiceBusy(int mixerChannel) const;
    int FreeMixerChannel();
    AudioHandle TakeVoice(int mixerChannel, int sample);
    void StopVoices(int sample);
    int Level(int value, int top) const;
    void ApplyVolumes();

    bool open = false;
    MixerFormat format;
    int volumeScale = 100;
    int sampleVolume = 100;
    int musicVolume = 100;
    uint64_t playCounter = 0;
    int currentMusic = -1;
    std::vector<SampleSlot> samples;
    std::vector<Voice> voices;
    std::vector<MusicSlot> musics;
};
