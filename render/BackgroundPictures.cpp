#include "render/BackgroundPictures.h"

#include "app/Log.h"
#include "platform/Directory.h"
#include "render/Texture.h"

#include <GL/gl.h>

#include <algorithm>
#include <cctype>

cBackgroundPictures g_BackgroundPictures;

namespace {

// The file's path from the current directory, its separators made one and
// its letters folded, as the game finds files whatever their case.
std::string KeyOf(const std::string& file, bool compress) {
    const std::string path = GetCurrentDirectoryPath() + "/" + file;
    std::string key;
    for (char c : path) {
        if (c == '\\')
            c = '/';
        if (c == '/' && !key.empty() && key.back() == '/')
            continue;
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key + (compress ? "|compressed" : "|plain");
}

void FreePicture(BackgroundPicture& picture) {
    if (picture.texture) {
        picture.texture->Free();
        delete picture.texture;
        picture.texture = nullptr;
    }
}

} // namespace

cBackgroundPictures::~cBackgroundPictures() {
    Free();
}

BackgroundPicture& cBackgroundPictures::Get(const std::string& file, bool compress) {
    // Names another driver gave mean nothing to this one, nor may it delete
    // them (they could name its own textures).
    const TextureDriver* driver = CurrentTextureDriver();
    m_Pictures.erase(std::remove_if(m_Pictures.begin(), m_Pictures.end(),
                                    [driver](BackgroundPicture& p) {
                                        if (p.driver == driver)
                                            return false;
                                        delete p.texture;
                                        return true;
                                    }),
                     m_Pictures.end());
    const std::string key = KeyOf(file, compress);
    auto found = std::find_if(m_Pictures.begin(), m_Pictures.end(),
                              [&](const BackgroundPicture& p) { return p.key == key; });
    if (found != m_Pictures.end() && found->reusable) {
        std::rotate(m_Pictures.begin(), found, found + 1);
        BackgroundPicture& picture = m_Pictures.front();
        cTexture& texture = *picture.texture;
        texture.update = true;
        texture.advanceOnce = false;
        texture.running = false;
        texture.frame = texture.frameTime = texture.timer = 0;
        texture.loop = true;
        if (picture.wrapped) {
            texture.SetWrap(-1, GL_REPEAT);
            picture.wrapped = false;
        }
        return picture;
    }
    if (found != m_Pictures.end()) {
        FreePicture(*found);
        m_Pictures.erase(found);
    }

    BackgroundPicture picture;
    picture.key = key;
    picture.driver = driver;
    picture.texture = new cTexture();
    // A picture that made the decoder or the list reader say something is
    // not kept: the next level asking for it reads it again and the log
    // says it again, as it always has.
    std::vector<std::string> said;
    std::vector<std::string>* outer = cLog::CaptureThisThread(&said);
    picture.created = picture.texture->Create(file, true, compress);
    cLog::CaptureThisThread(outer);
    for (const std::string& text : said)
        g_Log.Print("%s", text.c_str());
    picture.reusable = picture.created == 0 && said.empty() && picture.texture->frames > 0 &&
                       picture.texture->height > 0;
    m_Pictures.insert(m_Pictures.begin(), std::move(picture));
    Trim();
    return m_Pictures.front();
}

void cBackgroundPictures::Free() {
    for (BackgroundPicture& picture : m_Pictures)
        FreePicture(picture);
    m_Pictures.clear();
}

void cBackgroundPictures::Hold() {
    ++m_Holds;
}

void cBackgroundPictures::Release() {
    if (m_Holds > 0 && --m_Holds == 0)
        Trim();
}

void cBackgroundPictures::Trim() {
    if (m_Holds > 0)
        return;
    while (m_Pictures.size() > kKept) {
        FreePicture(m_Pictures.back());
        m_Pictures.pop_back();
    }
}

cBackgroundPictureHold::cBackgroundPictureHold() {
    g_BackgroundPictures.Hold();
}

cBackgroundPictureHold::~cBackgroundPictureHold() {
    g_BackgroundPictures.Release();
}
