#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

// The game's one log file.  Every subsystem writes through g_Log.Print; each
// call is flushed at once, so the log is complete up to the last call even
// when the process dies.
class cLog {
public:
    // Opens "glimbar.log" in the current directory and writes the start line.
    cLog();
    // Opens the given file the same way; nullptr keeps the log closed, so every
    // Print does nothing (test binaries use that).
    explicit cLog(const char* fileName);
    ~cLog();

    cLog(const cLog&) = delete;
    cLog& operator=(const cLog&) = delete;

    // printf-style.  The text is cut at 1023 characters and every '^' is
    // dropped together with the character after it.
    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void PrintV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));

    // The descriptor of the open log, or -1.  The crash handler writes its
    // report straight into it with write(); every Print has been flushed, so
    // such lines land after the last printed text.  Safe to call from a
    // signal handler: it only reads a field.
    int GetFileDescriptor() const { return m_Descriptor; }

    // While a list is set, each Print on the calling thread appends its
    // formatted text there instead of writing it; nullptr writes again.  Work
    // done ahead on another thread prints its texts when the main thread
    // uses the work, so the log keeps its order.  Returns the list set
    // before.
    static std::vector<std::string>* CaptureThisThread(std::vector<std::string>* texts);

private:
    void PrintTimeLine(const char* format);

    std::FILE* m_Stream = nullptr;
    int m_Descriptor = -1;
};

extern cLog g_Log;
