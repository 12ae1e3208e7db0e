#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct ImageData;

// Pictures decoded ahead on worker threads while the main thread goes on
// loading.  While the object lives, LoadImageFile of one of its files takes
// the decoded picture (waiting for it when needed) and prints the log lines
// its decoding wrote; the uploads therefore stay on the main thread, in the
// order it asks for them, and the log reads as if it had decoded them itself.
// Pictures nobody asked for are dropped with the object.
class cImagePrefetch {
public:
    // Files as LoadImageFile takes them, relative to the current directory;
    // ".ifl" lists stand for their frames.  Repeated files are decoded once.
    explicit cImagePrefetch(const std::vector<std::string>& files);
    // Files that will be asked for with a folder (relative to the current
    // directory) as the current directory: pairs of folder and file.
    explicit cImagePrefetch(const std::vector<std::pair<std::string, std::string>>& files);
    ~cImagePrefetch();

    cImagePrefetch(const cImagePrefetch&) = delete;
    cImagePrefetch& operator=(const cImagePrefetch&) = delete;

    // The picture of a file named relative to the current directory, when it
    // is one of this object's and not taken yet: true, with the decoder's
    // result in ok.  False leaves the decoding to the caller.
    bool Take(const std::string& name, ImageData& image, bool& ok);
    // The prefetch that was active when this one began.
    cImagePrefetch* Previous() const { return m_Previous; }

private:
    enum class State { Waiting, Decoding, Done, Taken };
    struct Slot;

    void Add(const std::string& directory, const std::string& name);
    void Start();
    void Work();

    std::vector<Slot*> m_Slots;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    size_t m_Next = 0;
    bool m_Stop = false;
    std::vector<std::thread> m_Workers;
    cImagePrefetch* m_Previous = nullptr;
};

// The picture of a file from the prefetches alive, the latest first (see
// cImagePrefetch::Take); false when none holds it.
bool TakePrefetchedImage(const std::string& name, ImageData& image, bool& ok);
