#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The game's audio layer: the few calls the sound manager, the settings code
// and the robots and weapons make, behind a replaceable backend.  The game
// runs on the SDL2_mixer backend; tests install a fake one.

// A sample, a playback channel of a sample, or a music module; 0 is none.
using AudioHandle = uint32_t;

// Options of AudioSetConfig.
constexpr int AUDIO_CONFIG_VOLUME_SCALE = 3;  // the level that means full volume
constexpr int AUDIO_CONFIG_SAMPLE_VOLUME = 4; // global level of every sample
constexpr int AUDIO_CONFIG_MUSIC_VOLUME = 6;  // global level of the music

// Flags of samples, channels and music.
constexpr uint32_t AUDIO_SAMPLE_LOOP = 0x4;
constexpr uint32_t AUDIO_SAMPLE_OVER_POS = 0x20000; // a full sample takes over its oldest playback
constexpr uint32_t AUDIO_MUSIC_LOOP = 0x4;
constexpr uint32_t AUDIO_MUSIC_RAMPS = 0x400;      // accepted, no effect
constexpr uint32_t AUDIO_MUSIC_SURROUND2 = 0x1000; // accepted, no effect

struct AudioChannelInfo {
    uint32_t flags = 0;
};

class cAudioBackend {
public:
    virtual ~cAudioBackend() = default;
    virtual bool Init(int device, int frequency, uint32_t flags, void* window) = 0;
    virtual bool Free() = 0;
    virtual bool Start() = 0;
    virtual bool SetConfig(int option, int value) = 0;
    virtual AudioHandle SampleLoad(const char* file, int maxPlaybacks, uint32_t flags) = 0;
    // Files about to be loaded with SampleLoad, in that order: a backend may
    // decode them ahead, in parallel.  The handles and their order stay those
    // of the SampleLoad calls.  SamplesPreloadEnd drops what was not loaded.
    virtual void SamplesPreload(const std::vector<std::string>&) {}
    virtual void SamplesPreloadEnd() {}
    virtual bool SampleFree(AudioHandle sample) = 0;
    virtual AudioHandle SampleGetChannel(AudioHandle sample, bool onlyNew) = 0;
    virtual bool SampleStop(AudioHandle sample) = 0;
    virtual AudioHandle MusicLoad(const char* file, uint32_t flags, int frequency) = 0;
    virtual bool MusicFree(AudioHandle music) = 0;
    virtual bool ChannelPlay(AudioHandle channel, bool restart) = 0;
    virtual bool ChannelStop(AudioHandle channel) = 0;
    // For music: the low 16 bits are the order to start at, the next 16 the row.
    virtual bool ChannelSetPosition(AudioHandle channel, uint64_t position) = 0;
    virtual bool ChannelGetInfo(AudioHandle channel, AudioChannelInfo* info) = 0;
    virtual bool ChannelSetFlags(AudioHandle channel, uint32_t flags) = 0;
};

// The backend the calls below reach: the SDL2_mixer one unless a test has
// installed another.  SetAudioBackend returns the previous backend; null
// puts the SDL2_mixer one back.
cAudioBackend& AudioBackend();
cAudioBackend* SetAudioBackend(cAudioBackend* backend);

inline bool AudioInit(int device, int frequency, uint32_t flags, void* window) {
    return AudioBackend().Init(device, frequency, flags, window);
}
inline bool AudioFree() {
    return AudioBackend().Free();
}
inline bool AudioStart() {
    return AudioBackend().Start();
}
inline bool AudioSetConfig(int option, int value) {
    return AudioBackend().SetConfig(option, value);
}
inline AudioHandle AudioSampleLoad(const char* file, int maxPlaybacks, uint32_t flags) {
    return AudioBackend().SampleLoad(file, maxPlaybacks, flags);
}
inline void AudioSamplesPreload(const std::vector<std::string>& files) {
    AudioBackend().SamplesPreload(files);
}
inline void AudioSamplesPreloadEnd() {
    AudioBackend().SamplesPreloadEnd();
}
inline bool AudioSampleFree(AudioHandle sample) {
    return AudioBackend().SampleFree(sample);
}
inline AudioHandle AudioSampleGetChannel(AudioHandle sample, bool onlyNew) {
    return AudioBackend().SampleGetChannel(sample, onlyNew);
}
inline bool AudioSampleStop(AudioHandle sample) {
    return AudioBackend().SampleStop(sample);
}
inline AudioHandle AudioMusicLoad(const char* file, uint32_t flags, int frequency) {
    return AudioBackend().MusicLoad(file, flags, frequency);
}
inline bool AudioMusicFree(AudioHandle music) {
    return AudioBackend().MusicFree(music);
}
inline bool AudioChannelPlay(AudioHandle channel, bool restart) {
    return AudioBackend().ChannelPlay(channel, restart);
}
inline bool AudioChannelStop(AudioHandle channel) {
    return AudioBackend().ChannelStop(channel);
}
inline bool AudioChannelSetPosition(AudioHandle channel, uint64_t position) {
    return AudioBackend().ChannelSetPosition(channel, position);
}
inline bool AudioChannelGetInfo(AudioHandle channel, AudioChannelInfo* info) {
    return AudioBackend().ChannelGetInfo(channel, info);
}
inline bool AudioChannelSetFlags(AudioHandle channel, uint32_t flags) {
    return AudioBackend().ChannelSetFlags(channel, flags);
}
