/*
 * Fills tables of samples and music tracks by string id, and plays, stops and frees them through
 * the audio layer. Init starts the layer, loads the samples and then the music list, and only at
 * its end sets the ready state that the play and stop calls test. Several tracks can share one
 * module, so the module table owns the handles and the tracks only borrow them. One music track is
 * current at a time, and Free or the destructor tears everything down.
 */
#include "sound/SoundManager.h"

#include "app/DirectoryList.h"
#include "app/Log.h"
#include "app/TextInput.h"
#include "game/control/Game.h"
#include "platform/Directory.h"

#include <cstdlib>
#include <vector>

cSoundManager::~cSoundManager() {
    FreeAll();
}

bool cSoundManager::Init(const std::string& musicList, void* gameWindow) {
    g_Log.Print("\n");
    g_Log.Print("SOUND: Init started - ok\n");
    // Failed until the last step succeeds, so each early return below leaves playback gated off.
    state = SOUND_FAILED;
    // With these cleared, the next volume call reaches the layer even when its level equals the
    // stored one.
    soundVolumeGiven = false;
    musicVolumeGiven = false;
    if (!gameWindow || musicList.empty())
        return false;

    window = gameWindow;
    if (!AudioInit(1, 44100, 0, window)) {
        g_Log.Print("SOUND: DirectSound create - failed\n");
        return false;
    }
    // Set before any loading, so that FreeAll also shuts the layer down when a later step fails.
    started = true;
    g_Log.Print("SOUND:     DirectSound create - ok\n");

    SetCurrentDirectoryPath(g_Game.baseDir);
    SetCurrentDirectoryPath("data//sound");
    LoadSounds();

    std::FILE* list = OpenDataFile(musicList, "rb");
    if (!list) {
        g_Log.Print("SOUND:     Data file opening - failed\n");
        return false;
    }
    ReadMusicList(list);
    std::fclose(list);
    SetCurrentDirectoryPath(g_Game.baseDir);
    SetCurrentDirectoryPath("data");

    // Samples that failed to load still count here, since AddSound keeps them; tracks count only
    // if their module loaded.
    if (sounds.empty() || music.empty()) {
        g_Log.Print("SOUND:     Wav files loading - failed\n");
        return false;
    }
    g_Log.Print("SOUND:     Sounds create - ok\n");
    AudioSetConfig(AUDIO_CONFIG_VOLUME_SCALE, 100);
    state = SOUND_READY;
    g_Log.Print("SOUND: Init finished - ok\n");
    g_Log.Print("\n");
    return true;
}

void cSoundManager::LoadSounds() {
    std::vector<std::string> names;
    ListFiles("", names);
    std::vector<std::string> samples;
    for (const std::string& name : names) {
        size_t dot = name.rfind('.');
        if (dot != std::string::npos && name.compare(dot + 1, std::string::npos, "ogg") == 0)
            samples.push_back(name);
    }
    // Decoded side by side, loaded one by one in the listing's order.
    AudioSamplesPreload(samples);
    for (const std::string& name : samples)
        AddSound(name);
    AudioSamplesPreloadEnd();
}

void cSoundManager::AddSound(const std::string& fileName) {
    // The id ends at the first dot, while the listing checks the text after the last:
    // "hit.old.ogg" becomes "hit" and replaces an earlier "hit". A name like ".ogg" gives an empty
    // id and is dropped.
    std::string id = fileName.substr(0, fileName.find('.'));
    if (id.empty())
        return;
    auto sound = std::make_unique<cSound>();
    // A sample that does not load stays, silent, under its id.
    if (!sound->Load(fileName))
        g_Log.Print("SOUND:     sample %s damaged or unreadable - skipped\n", fileName.c_str());
    sounds[id] = std::move(sound);
}

void cSoundManager::ReadMusicList(std::FILE* file) {
    std::string line;
    bool inList = false;
    while (ReadLine(file, line)) {
        if (line.empty() || line[0] == ';')
            continue;
        if (!inList) {
            // Lines before an exact "[music]" are passed over, the header itself included.
            inList = line == "[music]";
            continue;
        }
        if (line == "[end]")
            return;
        // Splits at the first blank only: "boss tune one.xm" gives id "boss" and source "tune
        // one.xm".
        size_t blank = line.find(' ');
        if (blank == std::string::npos || blank == 0 || blank + 1 == line.size())
            continue;
        AddMusic(line.substr(0, blank), line.substr(blank + 1));
    }
}

void cSoundManager::AddMusic(const std::string& id, const std::string& source) {
    std::string file = source;
    unsigned long start = 0;
    size_t bar = source.find('|');
    if (bar != std::string::npos) {
        size_t secondBar = source.find('|', bar + 1);
        // A start without an end is not a track.
        if (secondBar == std::string::npos)
            return;
        file = source.substr(0, bar);
        // The start is hexadecimal: "tune.xm|1A|20" starts at 26. The text after the second bar is
        // not read, and a start without hex digits gives 0.
        start = std::strtoul(source.substr(bar + 1, secondBar - bar - 1).c_str(), nullptr, 16);
    }
    auto track = std::make_unique<cMusic>();
    if (track->Load(*this, file, static_cast<int>(start)))
        music[id] = std::move(track);
    else
        g_Log.Print("SOUND:     module %s damaged or unreadable - skipped\n", file.c_str());
}

cSound* cSoundManager::FindSound(const std::string& id) {
    auto found = sounds.find(id);
    return found == sounds.end() ? nullptr : found->second.get();
}

void cSoundManager::PlaySound(const std::string& id, bool loop) {
    if (!Gate())
        return;
    if (cSound* sound = FindSound(id))
        sound->Play(loop);
}

void cSoundManager::StopSound(const std::string& id) {
    if (!Gate())
        return;
    cSound* sound = FindSound(id);
    if (sound && sound->sample)
        AudioSampleStop(sound->sample);
}

void cSoundManager::StopAllSounds() {
    if (!Gate())
        return;
    for (auto& [id, sound] : sounds)
        if (sound->sample)
            AudioSampleStop(sound->sample);
}

void cSoundManager::PlayMusic(const std::string& id, bool loop) {
    if (!Gate())
        return;
    // The old track stops before the lookup, so an unknown id leaves silence, and asking for the
    // current track again starts it over.
    if (current) {
        AudioChannelStop(current->handle);
        current = nullptr;
    }
    auto found = music.find(id);
    if (found == music.end())
        return;
    cMusic* track = found->second.get();
    if (!track->handle)
        return;
    track->loop = loop;
    // Only the low 16 bits go to the layer: a start of 0x1001A becomes order 26.
    AudioChannelSetPosition(track->handle, static_cast<uint64_t>(track->start & 0xFFFF));
    AudioChannelPlay(track->handle, false);
    current = track;
}

void cSoundManager::StopMusic() {
    if (!Gate())
        return;
    if (current) {
        AudioChannelStop(current->handle);
        current = nullptr;
    }
}

void cSoundManager::SetSoundVolume(int level) {
    if (level < 0 || level > 100 || (level == soundVolume && soundVolumeGiven))
        return;
    soundVolume = level;
    soundVolumeGiven = true;
    AudioSetConfig(AUDIO_CONFIG_SAMPLE_VOLUME, level);
}

void cSoundManager::SetMusicVolume(int level) {
    if (level < 0 || level > 100 || (level == musicVolume && musicVolumeGiven))
        return;
    musicVolume = level;
    musicVolumeGiven = true;
    AudioSetConfig(AUDIO_CONFIG_MUSIC_VOLUME, level);
}

void cSoundManager::FreeAll() {
    // Points into the music table, so it is reset before the tracks go. Modules are freed while
    // the layer still runs, and a second call finds nothing left to free.
    current = nullptr;
    sounds.clear();
    music.clear();
    for (auto& [file, handle] : modules)
        AudioMusicFree(handle);
    modules.clear();
    if (started)
        AudioFree();
    started = false;
}

bool cSoundManager::Free() {
    if (state != SOUND_READY) {
        // A start that failed half-way still leaves the layer and the samples
        // loaded; they go now, but the answer stays "not started".
        FreeAll();
        return false;
    }
    // Both stops pass the gate only while the state is ready, so they come before it changes.
    StopAllSounds();
    StopMusic();
    FreeAll();
    state = SOUND_NOT_INITIALISED;
    return true;
}
