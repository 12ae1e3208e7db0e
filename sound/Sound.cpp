/*
 * Loads one sample with up to three playbacks and starts each on a channel taken from it; the
 * destructor frees the sample.
 */
#include "sound/Sound.h"

cSound::~cSound() {
    if (sample)
        AudioSampleFree(sample);
}

bool cSound::Load(const std::string& file) {
    sample = AudioSampleLoad(file.c_str(), 3, AUDIO_SAMPLE_OVER_POS);
    if (!sample)
        return false;
    // Ramping and surround mean nothing to a sample; the layer may refuse them.
    AudioChannelSetFlags(sample, AUDIO_MUSIC_RAMPS | AUDIO_MUSIC_SURROUND2);
    return true;
}

void cSound::Play(bool loopIt) {
    if (!sample)
        return;
    AudioHandle channel = AudioSampleGetChannel(sample, false);
    if (!channel)
        return;
    loop = loopIt;
    // Flags are read first and written back, so that only the loop bit changes.
    AudioChannelInfo info;
    AudioChannelGetInfo(channel, &info);
    if (loop)
        info.flags |= AUDIO_SAMPLE_LOOP;
    else
        info.flags &= ~AUDIO_SAMPLE_LOOP;
    AudioChannelSetFlags(channel, info.flags);
    AudioChannelPlay(channel, true);
}
