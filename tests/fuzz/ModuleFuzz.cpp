// Seeds: data/sound/*.mod
#include "FuzzSupport.h"

#include "sound/AudioLayer.h"

// A tracker module through the SDL2_mixer audio layer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseMixerAudio();
    WriteFuzzFile("in.mod", data, size);
    AudioHandle music = AudioMusicLoad("in.mod", AUDIO_MUSIC_LOOP | AUDIO_MUSIC_RAMPS, 0);
    if (music) {
        AudioChannelSetPosition(music, 3);
        AudioChannelPlay(music, false);
        AudioChannelStop(music);
        AudioMusicFree(music);
    }
    return 0;
}
