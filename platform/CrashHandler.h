#pragma once

// The crash reporter.  Fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGTRAP) are caught on an alternate stack, described as an exception record
// with the classic exception codes and handed to the installed filter, which
// writes its report.  Afterwards the handler that was installed before runs,
// or the signal is raised again with the default action.
//
// The filter runs inside a signal handler: it may only format into
// cCrashText and write it to a file descriptor (no allocation, no stdio, no
// locks).

#include <csignal>
#include <cstddef>
#include <cstdint>

enum : unsigned {
    EXCEPTION_ACCESS_VIOLATION = 0xC0000005,
    EXCEPTION_DATATYPE_MISALIGNMENT = 0x80000002,
    EXCEPTION_BREAKPOINT = 0x80000003,
    EXCEPTION_SINGLE_STEP = 0x80000004,
    EXCEPTION_ARRAY_BOUNDS_EXCEEDED = 0xC000008C,
    EXCEPTION_FLT_DENORMAL_OPERAND = 0xC000008D,
    EXCEPTION_FLT_DIVIDE_BY_ZERO = 0xC000008E,
    EXCEPTION_FLT_INEXACT_RESULT = 0xC000008F,
    EXCEPTION_FLT_INVALID_OPERATION = 0xC0000090,
    EXCEPTION_FLT_OVERFLOW = 0xC0000091,
    EXCEPTION_FLT_STACK_CHECK = 0xC0000092,
    EXCEPTION_FLT_UNDERFLOW = 0xC0000093,
    EXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094,
    EXCEPTION_INT_OVERFLOW = 0xC0000095,
    EXCEPTION_PRIV_INSTRUCTION = 0xC0000096,
    EXCEPTION_IN_PAGE_ERROR = 0xC0000006,
    EXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001D,
    EXCEPTION_NONCONTINUABLE_EXCEPTION = 0xC0000025,
    EXCEPTION_STACK_OVERFLOW = 0xC00000FD,
    EXCEPTION_INVALID_DISPOSITION = 0xC0000026,
};

// Flag of a record after which execution cannot go on.
constexpr unsigned EXCEPTION_NONCONTINUABLE = 1;

constexpr int kMaxExceptionParameters = 15;

// What went wrong.  Access violations and in-page errors carry two
// parameters: 0 for a read, 1 for a write, 8 for an execution; then the
// faulting data address.  Every other record has none.
struct ExceptionRecord {
    unsigned code = 0;
    unsigned flags = 0;
    std::uintptr_t address = 0; // the instruction that failed (or the fault address where unknown)
    int numberParameters = 0;
    std::uintptr_t parameters[kMaxExceptionParameters] = {};
};

using CrashFilter = long (*)(const ExceptionRecord& record);

// Installs `filter` for the fatal signals and returns the filter installed
// before (null the first time).  Null uninstalls the signal handlers again.
CrashFilter SetCrashFilter(CrashFilter filter);

// The record of a caught signal; `context` is the handler's ucontext (may be
// null).
ExceptionRecord ExceptionRecordFromSignal(int signal, const siginfo_t* info, const void* context);

// Text built in a fixed buffer, safe inside a signal handler.  What does not
// fit is cut off.
class cCrashText {
public:
    cCrashText& Add(const char* text);
    cCrashText& AddInt(long value);            // "%i"
    cCrashText& AddHex8(std::uintptr_t value); // "%08X" (more digits when needed)
    const char* Text() const { return m_text; }
    std::size_t Length() const { return m_length; }
    void Clear();
    // Writes the text to `fd` with write(); false when it could not all be
    // written.
    bool WriteTo(int fd) const;

private:
    char m_text[1024] = {};
    std::size_t m_length = 0;
};
