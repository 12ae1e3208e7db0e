// Seeds: data/sound/*.ogg
#include "FuzzSupport.h"

#include "sound/AudioLayer.h"

// A sample file through the SDL2_mixer audio layer: the game's own Ogg
// decoder first, the mixer's loader for whatever that does not take.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseMixerAudio();
    WriteFuzzFile("in.ogg", data, size);
    AudioHandle sample = AudioSampleLoad("in.ogg", 3, AUDIO_SAMPLE_OVER_POS);
    if (sample) {
        AudioHandle channel = AudioSampleGetChannel(sample, false);
        if (channel)
            AudioChannelPlay(channel, true);
        AudioSampleStop(sample);
        AudioSampleFree(sample);
    }
    return 0;
}
