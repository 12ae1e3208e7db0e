/*
 * Puts itself in as the audio backend for as long as the object lives and answers with handles
 * made from vector positions. Samples count up from 0x1001, channels from 0x2001 and modules from
 * 0x3001, so a handle's range tells its kind and subtracting the base gives its record. Loading or
 * asking for a channel appends a record; freeing only marks it, so positions, handles and logged
 * names stay valid afterwards. A sample or module handle that was not given out makes at() throw.
 */
#pragma once

#include "sound/AudioLayer.h"

#include <map>
#include <string>
#include <vector>

// An audio backend that plays nothing and remembers what it was asked: the
// calls in order, what was loaded, the settings and every channel handed
// out.  File names that start with "bad" fail to load.
class FakeAudioBackend : public cAudioBackend {
public:
    // The backend in use before is kept and put back by the destructor, so nested fakes have to go
    // away in reverse order of their making.
    FakeAudioBackend() : previous(SetAudioBackend(this)) {}
    ~FakeAudioBackend() override { SetAudioBackend(previous); }

    struct Channel {
        AudioHandle sample = 0;
        uint32_t flags = 0;
        bool playing = false;
        bool restart = false;
    };
    struct Loaded {
        std::string file;
        uint32_t flags = 0;
        int maxPlaybacks = 0;
        bool freed = false;
    };

    bool Init(int, int, uint32_t, void*) override {
        log.push_back("Init");
        // A test sets initSucceeds to false beforehand to play a machine without sound; Start then
        // fails too, since it returns the same open flag.
        open = initSucceeds;
        return open;
    }
    bool Free() override {
        log.push_back("Free");
        // The result tells whether the backend was open, so a second Free in a row returns false.
        bool was = open;
        open = false;
        return was;
    }
    bool Start() override {
        log.push_back("Start");
        return open;
    }
    bool SetConfig(int option, int value) override {
        log.push_back("SetConfig " + std::to_string(option) + " " + std::to_string(value));
        config[option] = value;
        return true;
    }
    AudioHandle SampleLoad(const char* file, int maxPlaybacks, uint32_t flags) override {
        log.push_back(std::string("SampleLoad ") + file);
        // Looks at the very start of the string: "bad.ogg" fails, "sound/bad.ogg" loads. A failed
        // load is logged but adds no record, so it uses up no handle.
        if (std::string(file).rfind("bad", 0) == 0)
            return 0;
        samples.push_back({file, flags, maxPlaybacks, false});
        // The size is taken after the push, so the first sample, at index 0, gets 0x1001.
        return 0x1000 + static_cast<AudioHandle>(samples.size());
    }
    bool SampleFree(AudioHandle sample) override {
        log.push_back("SampleFree " + SampleName(sample));
        samples.at(sample - 0x1001).freed = true;
        return true;
    }
    AudioHandle SampleGetChannel(AudioHandle sample, bool) override {
        log.push_back("SampleGetChannel " + SampleName(sample));
        // The channel starts with a copy of the sample's load flags, and later changes stay its
        // own. maxPlaybacks is recorded but not enforced: each request gives a new channel.
        channels.push_back({sample, samples.at(sample - 0x1001).flags, false, false});
        return 0x2000 + static_cast<AudioHandle>(channels.size());
    }
    bool SampleStop(AudioHandle sample) override {
        log.push_back("SampleStop " + SampleName(sample));
        return true;
    }
    AudioHandle MusicLoad(const char* file, uint32_t flags, int) override {
        log.push_back(std::string("MusicLoad ") + file);
        if (std::string(file).rfind("bad", 0) == 0)
            return 0;
        modules.push_back({file, flags, 0, false});
        return 0x3000 + static_cast<AudioHandle>(modules.size());
    }
    bool MusicFree(AudioHandle music) override {
        log.push_back("MusicFree " + ModuleName(music));
        modules.at(music - 0x3001).freed = true;
        return true;
    }
    bool ChannelPlay(AudioHandle channel, bool restart) override {
        log.push_back("ChannelPlay " + Name(channel) + (restart ? " restart" : ""));
        // Music handles come through here as well; they are logged but have no Channel record to
        // update.
        if (channel > 0x2000 && channel < 0x3000) {
            channels.at(channel - 0x2001).playing = true;
            channels.at(channel - 0x2001).restart = restart;
        }
        return true;
    }
    bool ChannelStop(AudioHandle channel) override {
        log.push_back("ChannelStop " + Name(channel));
        return true;
    }
    bool ChannelSetPosition(AudioHandle channel, uint64_t position) override {
        log.push_back("ChannelSetPosition " + Name(channel) + " " + std::to_string(position));
        return true;
    }
    bool ChannelGetInfo(AudioHandle channel, AudioChannelInfo* info) override {
        // For a music handle the caller's info is left as it was, though the result is still true.
        // Neither this call nor ChannelSetFlags goes into the log.
        if (channel > 0x2000 && channel < 0x3000)
            info->flags = channels.at(channel - 0x2001).flags;
        return true;
    }
    bool ChannelSetFlags(AudioHandle channel, uint32_t flags) override {
        if (channel > 0x2000 && channel < 0x3000)
            channels.at(channel - 0x2001).flags = flags;
        return true;
    }

    // Readable names of handles for the call log: a sample's or module's
    // file, "channel N" for the Nth channel handed out.
    std::string SampleName(AudioHandle h) const { return samples.at(h - 0x1001).file; }
    std::string ModuleName(AudioHandle h) const { return modules.at(h - 0x3001).file; }
    std::string Name(AudioHandle h) const {
        // The highest range has to be tested first, because a module handle such as 0x3001 is also
        // above 0x2000.
        if (h > 0x3000)
            return ModuleName(h);
        if (h > 0x2000)
            return "channel " + std::to_string(h - 0x2000);
        return SampleName(h);
    }
    // The calls logged since the last TakeLog.
    std::vector<std::string> TakeLog() {
        std::vector<std::string> taken;
        // The swap leaves the log empty, so the next TakeLog returns just what came after this
        // one.
        taken.swap(log);
        return taken;
    }

    bool initSucceeds = true;
    bool open = false;
    std::vector<std::string> log;
    std::map<int, int> config;
    std::vector<Loaded> samples;
    std::vector<Loaded> modules;
    std::vector<Channel> channels;

private:
    cAudioBackend* previous;
};
