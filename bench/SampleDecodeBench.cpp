// Wall time to decode every sample of the generated data set, spread over a
// number of threads the way the audio layer spreads them: with the mixer's
// own loader and with the game's Ogg decoder; and the audio layer's preload
// itself, as the sound manager drives it at start.
#include <benchmark/benchmark.h>

#include "sound/AudioLayer.h"
#include "sound/OggSample.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> SampleFiles() {
    std::vector<std::string> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(GLIMBAR_GAME_DIR) + "/data/sound"))
        if (entry.path().extension() == ".ogg")
            files.push_back(entry.path().string());
    return files;
}

// The mixer on SDL's dummy driver, as the tests run it.
class OpenMixer {
public:
    OpenMixer() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ok = AudioInit(1, 44100, 0, nullptr) &&
             Mix_QuerySpec(&format.frequency, &format.format, &format.channels);
    }
    ~OpenMixer() { AudioFree(); }
    bool ok = false;
    MixerFormat format;
};

template <typename Decode> void DecodeAll(benchmark::State& state, Decode decode) {
    OpenMixer mixer;
    if (!mixer.ok) {
        state.SkipWithError("no audio device");
        return;
    }
    const std::vector<std::string> files = SampleFiles();
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::atomic<size_t> next{0};
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&] {
                for (size_t i; (i = next++) < files.size();) {
                    SDL_RWops* source = SDL_RWFromFile(files[i].c_str(), "rb");
                    Mix_Chunk* chunk = decode(source, mixer.format);
                    SDL_RWclose(source);
                    if (!chunk)
                        std::abort();
                    Mix_FreeChunk(chunk);
                }
                SDL_TLSCleanup();
            });
        for (std::thread& worker : workers)
            worker.join();
    }
    state.counters["samples"] = static_cast<double>(files.size());
}

// Both decoders on 1, 2, 4 and 8 threads, timed by the clock on the wall.
void OnThreadCounts(benchmark::internal::Benchmark* b) {
    for (int threads : {1, 2, 4, 8})
        b->Arg(threads);
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}

void BM_MixerLoader(benchmark::State& state) {
    DecodeAll(state,
              [](SDL_RWops* source, const MixerFormat&) { return Mix_LoadWAV_RW(source, 0); });
}
BENCHMARK(BM_MixerLoader)->Apply(OnThreadCounts);

void BM_OggDecoder(benchmark::State& state) {
    DecodeAll(state, DecodeOggSample);
}
BENCHMARK(BM_OggDecoder)->Apply(OnThreadCounts);

// The audio layer as the sound manager uses it: name them all, then load
// them one by one in the listing's order.
void BM_LayerPreload(benchmark::State& state) {
    OpenMixer mixer;
    if (!mixer.ok) {
        state.SkipWithError("no audio device");
        return;
    }
    const std::vector<std::string> files = SampleFiles();
    for (auto _ : state) {
        AudioSamplesPreload(files);
        std::vector<AudioHandle> handles;
        for (const std::string& file : files)
            handles.push_back(AudioSampleLoad(file.c_str(), 3, AUDIO_SAMPLE_OVER_POS));
        AudioSamplesPreloadEnd();
        for (AudioHandle handle : handles)
            AudioSampleFree(handle);
    }
}
BENCHMARK(BM_LayerPreload)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
