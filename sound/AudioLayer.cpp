#include "sound/AudioLayer.h"

#include "sound/MixerAudio.h"

namespace {

cAudioBackend* g_AudioBackend = nullptr;

// Never destroyed: objects that outlive static destruction (the game's own
// sound manager among them) may still release their samples through it.
cAudioBackend& MixerBackend() {
    static cMixerAudio* mixer = new cMixerAudio;
    return *mixer;
}

} // namespace

cAudioBackend& AudioBackend() {
    return g_AudioBackend ? *g_AudioBackend : MixerBackend();
}

cAudioBackend* SetAudioBackend(cAudioBackend* backend) {
    cAudioBackend* previous = &AudioBackend();
    g_AudioBackend = backend;
    return previous;
}
