#pragma once

#include <cstddef>
#include <string>
#include <vector>

class cTexture;
struct TextureDriver;

// One background picture on the driver, decoded and mipmapped once.
struct BackgroundPicture {
    std::string key;                       // the file's folded path and the compression asked for
    cTexture* texture = nullptr;           // owned by the cache
    const TextureDriver* driver = nullptr; // the driver that made it
    int created = 0;                       // what cTexture::Create returned
    bool reusable = false;                 // read whole without a word in the log
    bool wrapped = false;                  // its wrap mode is no longer the driver's default
};

// The background pictures the levels have shown lately, kept on the driver
// so that a level whose background names one of them takes it as it is
// instead of decoding and mipmapping the file again.  The levels of a set
// share a handful of pictures; the cache keeps the few most recent ones, and
// every one while a hold is alive (the thumbnail pass runs through all
// levels).
class cBackgroundPictures {
public:
    ~cBackgroundPictures();

    // The picture of a file named relative to the current directory, made
    // now unless a reusable one of the same file and compression is kept.
    // A reused texture is set back to what a new one starts with (first
    // frame, animation stopped, the driver's default wrap mode); its filter
    // is the caller's to set.  What making a picture logs is logged as it
    // would be without the cache, and such a picture is made again when
    // asked for next time.  The reference lives until the next call.
    BackgroundPicture& Get(const std::string& file, bool compress);
    // Releases every picture.
    void Free();

    // While at least one hold is alive no picture is dropped; when the last
    // one ends, the cache is trimmed to its usual size again.
    void Hold();
    void Release();

    std::size_t Count() const { return m_Pictures.size(); }

    // How many pictures are kept besides holds: the one shown and the two
    // shown before it.
    static constexpr std::size_t kKept = 3;

private:
    void Trim();

    std::vector<BackgroundPicture> m_Pictures; // the most recently used first
    int m_Holds = 0;
};

// Keeps every background picture of the one cache of the game while alive.
class cBackgroundPictureHold {
public:
    cBackgroundPictureHold();
    ~cBackgroundPictureHold();
    cBackgroundPictureHold(const cBackgroundPictureHold&) = delete;
    cBackgroundPictureHold& operator=(const cBackgroundPictureHold&) = delete;
};

// The cache the level background takes its pictures from.
extern cBackgroundPictures g_BackgroundPictures;
