#include "app/Log.h"

#include "platform/LockedFile.h"

#include <ctime>

namespace {

constexpr std::size_t kBufferSize = 1024;

thread_local std::vector<std::string>* t_Capture = nullptr;

} // namespace

cLog::cLog() : cLog("glimbar.log") {}

cLog::cLog(const char* fileName) {
    if (!fileName)
        return;
    // The exclusive lock stands in for the deny-write share mode: a second
    // instance fails to open the log and leaves the running copy's file alone.
    m_Stream = OpenLockedForWriting(fileName);
    m_Descriptor = GetLockedFileDescriptor(m_Stream);
    PrintTimeLine("LOG: Log started at %s");
}

cLog::~cLog() {
    PrintTimeLine("LOG: Log stoped at %s");
    if (m_Stream) {
        std::fclose(m_Stream);
        m_Stream = nullptr;
        m_Descriptor = -1;
    }
}

void cLog::PrintTimeLine(const char* format) {
    if (!m_Stream)
        return;
    std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    // asctime's text ends with its own "\n".
    Print(format, local ? std::asctime(local) : "?\n");
}

void cLog::Print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    PrintV(format, args);
    va_end(args);
}

std::vector<std::string>* cLog::CaptureThisThread(std::vector<std::string>* texts) {
    std::vector<std::string>* previous = t_Capture;
    t_Capture = texts;
    return previous;
}

void cLog::PrintV(const char* format, va_list args) {
    if (!m_Stream && !t_Capture)
        return;
    char text[kBufferSize];
    if (std::vsnprintf(text, sizeof text, format, args) < 0)
        text[0] = '\0';
    if (t_Capture) {
        t_Capture->push_back(text);
        return;
    }
    // '^' and the character after it are markup of the GUI's text drawing and
    // take no room in the log either.
    char copy[kBufferSize];
    std::size_t out = 0;
    for (std::size_t in = 0; text[in] != '\0'; ++in) {
        if (text[in] == '^') {
            if (text[in + 1] == '\0')
                break;
            ++in;
            continue;
        }
        copy[out++] = text[in];
    }
    copy[out] = '\0';
    std::fputs(copy, m_Stream);
    std::fflush(m_Stream);
}
