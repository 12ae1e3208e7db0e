/*
 * Decodes a list of pictures on worker threads and hands each one over when it is asked for. The
 * constructors fill the slots and then start the workers; a slot's state, guarded by the mutex,
 * decides whether a worker or the caller of Take decodes it. The slot list and the names in it
 * stay fixed once the workers run, so they can be read without the lock. Live objects form a chain
 * through g_Active and m_Previous, so they must be destroyed in the reverse order of their
 * creation.
 */
#include "render/ImagePrefetch.h"

#include "app/Log.h"
#include "platform/Directory.h"
#include "render/ImageFile.h"

#include <algorithm>
#include <cctype>

namespace {

// The newest live prefetch, head of the chain. No lock guards it, so creating, destroying and
// searching prefetches belong on one thread.
cImagePrefetch* g_Active = nullptr;

// The decoding of the game's pictures is spread over up to half the cores;
// the renderer has threads of its own.
constexpr unsigned kMaxWorkers = 6;

// Spellings of one path must give one key: "/Data" with "Tex\Wall.PNG" and "/data/" with
// "tex//wall.png" both become "/data/tex/wall.png".
std::string KeyOf(const std::string& directory, const std::string& name) {
    std::string key = directory + "/" + name;
    std::replace(key.begin(), key.end(), '\\', '/');
    std::string folded;
    for (char c : key) {
        if (c == '/' && !folded.empty() && folded.back() == '/')
            continue;
        folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return folded;
}

} // namespace

struct cImagePrefetch::Slot {
    std::string directory; // the current directory when the file was named
    std::string name;
    std::string key;
    State state = State::Waiting;
    bool ok = false;
    ImageData image;
    std::vector<std::string> log;
};

cImagePrefetch::cImagePrefetch(const std::vector<std::string>& files) {
    const std::string directory = GetCurrentDirectoryPath();
    for (const std::string& file : files)
        Add(directory, file);
    Start();
}

cImagePrefetch::cImagePrefetch(const std::vector<std::pair<std::string, std::string>>& files) {
    const std::string home = GetCurrentDirectoryPath();
    // The directory has to match, as text, what Take gets as the current directory once the caller
    // has changed into the folder.
    for (const auto& [folder, file] : files)
        Add(folder.empty() ? home : home + "/" + ResolveDataFilePath(folder), file);
    Start();
}

void cImagePrefetch::Add(const std::string& directory, const std::string& name) {
    if (EqualsIgnoringCase(FileExtension(name), ".ifl")) {
        // The list is read again when the texture loads; its lines name the
        // frames relative to the same directory.  What reading it logs is
        // logged then.
        std::vector<std::string> lines;
        std::vector<std::string>* previous = cLog::CaptureThisThread(&lines);
        SetThreadDataDirectory(directory);
        std::vector<std::string> frames = ReadImageList(name);
        SetThreadDataDirectory("");
        cLog::CaptureThisThread(previous);
        for (const std::string& frame : frames)
            Add(directory, frame);
        return;
    }
    std::string key = KeyOf(directory, name);
    for (const Slot* slot : m_Slots) {
        if (slot->key == key)
            return;
    }
    Slot* slot = new Slot;
    slot->directory = directory;
    slot->name = name;
    slot->key = key;
    m_Slots.push_back(slot);
}

void cImagePrefetch::Start() {
    m_Previous = g_Active;
    g_Active = this;
    // hardware_concurrency may return 0, hence the minimum of 1. With 8 cores there are 4 workers,
    // with 16 the cap gives 6, and there are never more workers than slots.
    unsigned workers = std::max(1u, std::min(kMaxWorkers, std::thread::hardware_concurrency() / 2));
    workers = std::min<unsigned>(workers, static_cast<unsigned>(m_Slots.size()));
    for (unsigned i = 0; i < workers; ++i)
        m_Workers.emplace_back([this] { Work(); });
}

// A worker looks at m_Stop only between pictures, so the join waits for decodings under way. The
// slots are deleted after it because workers write into them.
cImagePrefetch::~cImagePrefetch() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stop = true;
    }
    for (std::thread& worker : m_Workers)
        worker.join();
    g_Active = m_Previous;
    for (Slot* slot : m_Slots)
        delete slot;
}

void cImagePrefetch::Work() {
    std::vector<std::string> log;
    cLog::CaptureThisThread(&log);
    for (;;) {
        Slot* slot = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // Passes over slots that Take has claimed for its caller.
            while (m_Next < m_Slots.size() && m_Slots[m_Next]->state != State::Waiting)
                ++m_Next;
            if (m_Stop || m_Next >= m_Slots.size())
                break;
            slot = m_Slots[m_Next++];
            slot->state = State::Decoding;
        }
        SetThreadDataDirectory(slot->directory);
        ImageData image;
        log.clear();
        // Decoded without the lock, so other workers and Take can go on. LoadImageFile would not
        // do here: it looks in the prefetches first and could wait for the very slot this thread
        // is decoding.
        const bool ok = DecodeImageFile(slot->name, image);
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            slot->ok = ok;
            slot->image = std::move(image);
            slot->log.swap(log);
            slot->state = State::Done;
        }
        m_Changed.notify_all();
    }
    SetThreadDataDirectory("");
    cLog::CaptureThisThread(nullptr);
}

bool cImagePrefetch::Take(const std::string& name, ImageData& image, bool& ok) {
    const std::string key = KeyOf(GetCurrentDirectoryPath(), name);
    std::unique_lock<std::mutex> lock(m_Mutex);
    auto found = std::find_if(m_Slots.begin(), m_Slots.end(),
                              [&](const Slot* slot) { return slot->key == key; });
    if (found == m_Slots.end())
        return false;
    Slot* slot = *found;
    // Marking the slot Taken keeps the workers off it. A picture already handed over also ends
    // here, so a second request for it is decoded by the caller.
    if (slot->state == State::Waiting || slot->state == State::Taken) {
        // Not begun yet: quicker to decode it here than to wait in line.
        slot->state = State::Taken;
        return false;
    }
    // The wait releases the mutex, which the worker needs to store its result.
    m_Changed.wait(lock, [&] { return slot->state == State::Done; });
    slot->state = State::Taken;
    image = std::move(slot->image);
    ok = slot->ok;
    std::vector<std::string> log;
    log.swap(slot->log);
    // The slot's lines are in a local list by now, so printing them need not hold up the workers.
    lock.unlock();
    for (const std::string& text : log)
        g_Log.Print("%s", text.c_str());
    return true;
}

bool TakePrefetchedImage(const std::string& name, ImageData& image, bool& ok) {
    for (cImagePrefetch* prefetch = g_Active; prefetch; prefetch = prefetch->Previous()) {
        if (prefetch->Take(name, image, ok))
            return true;
    }
    return false;
}
