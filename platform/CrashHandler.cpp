/*
 * Turns fatal signals into exception records for a filter, and supplies text building that works
 * inside a signal handler. SetCrashFilter records the stack range, registers the alternate stack
 * and saves the earlier signal actions. When a signal arrives, OnFatalSignal has
 * ExceptionRecordFromSignal describe it, calls the filter, then passes the signal on to the saved
 * action or the default one. The filter pointer, saved actions and stack range are globals shared
 * by these steps. cCrashText stands apart from them and formats into its own fixed buffer.
 */
#include "platform/CrashHandler.h"

#include <sys/resource.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The position of a signal in this list is also its index in g_Previous, so installing, restoring
// and SignalSlot all depend on the same order.
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);

CrashFilter g_Filter = nullptr;
struct sigaction g_Previous[kSignalCount];
bool g_Installed = false;

// The handler needs a stack of its own: a stack overflow leaves none.
alignas(16) char g_AltStack[64 * 1024];

// The main thread's stack, to tell a stack overflow from other bad accesses.
std::uintptr_t g_StackTop = 0;
// Lowest address still counted as stack. While g_StackTop is 0, the overflow check is skipped.
std::uintptr_t g_StackLimit = 0;

int SignalSlot(int signal) {
    for (int i = 0; i < kSignalCount; ++i) {
        if (kSignals[i] == signal)
            return i;
    }
    return -1;
}

// Takes the address of a local variable as the top of the stack, so it describes the thread that
// calls it. With a limit of 8 MiB the recorded range reaches 9 MiB down from there, slack
// included.
void RecordStack() {
    int marker = 0;
    g_StackTop = reinterpret_cast<std::uintptr_t>(&marker);
    rlimit limit{};
    // 8 MiB is used when the limit cannot be read or is unlimited.
    std::uintptr_t size = 8u << 20;
    if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        size = static_cast<std::uintptr_t>(limit.rlim_cur);
    // Some slack above the limit: the guard page lies just below it.
    size += 1u << 20;
    // Stops at 0 instead of wrapping round when the size exceeds the address.
    g_StackLimit = g_StackTop > size ? g_StackTop - size : 0;
}

// Runs on the alternate stack. The filter's return value is ignored, so a filter cannot ask for
// execution to continue.
void OnFatalSignal(int signal, siginfo_t* info, void* context) {
    const int saved = errno;
    const ExceptionRecord record = ExceptionRecordFromSignal(signal, info, context);
    if (g_Filter != nullptr)
        g_Filter(record);
    const int slot = SignalSlot(signal);
    if (slot >= 0) {
        const struct sigaction& previous = g_Previous[slot];
        // The earlier action goes back in place before its handler is called, so if that handler
        // returns and the instruction faults again, the signal no longer comes here.
        sigaction(signal, &previous, nullptr);
        // SA_SIGINFO tells which of the two handler members is valid. SIG_DFL and SIG_IGN are not
        // callable functions, so both fall through to the default action below.
        if (previous.sa_flags & SA_SIGINFO) {
            if (previous.sa_sigaction != nullptr) {
                errno = saved;
                previous.sa_sigaction(signal, info, context);
                return;
            }
        } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
            errno = saved;
            previous.sa_handler(signal);
            return;
        }
    }
    // The default action: the signal is delivered again once this handler
    // returns, and ends the process as it would have without us.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

// Reads the program counter from the saved registers. The fallback is returned without a context
// or on another processor.
std::uintptr_t InstructionAddress(const void* context, std::uintptr_t fallback) {
    if (context == nullptr)
        return fallback;
    const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__i386__)
    return static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_EIP]);
#elif defined(__aarch64__)
    return static_cast<std::uintptr_t>(uc->uc_mcontext.pc);
#else
    (void)uc;
    return fallback;
#endif
}

// 0 read, 1 write, 8 execute, as far as the processor tells.
std::uintptr_t AccessKind(const void* context, std::uintptr_t faultAddress,
                          std::uintptr_t instruction) {
#if defined(__x86_64__) || defined(__i386__)
    if (context != nullptr) {
        const auto* uc = static_cast<const ucontext_t*>(context);
        const auto error = static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_ERR]);
        // The fetch bit is tested before the write bit. An error value of 0x14 gives 8, 0x6 gives
        // 1 and 0x4 gives 0.
        if (error & 0x10)
            return 8;
        return (error & 0x2) ? 1 : 0;
    }
#else
    (void)context;
#endif
    // Without an error code, a fault address equal to the instruction address means the fetch
    // itself failed. Writes cannot be told apart here and are reported as 0.
    return faultAddress == instruction && faultAddress != 0 ? 8 : 0;
}

// An unlisted code, including the 0 used when there is no siginfo, becomes an invalid operation.
unsigned FpeCode(int code) {
    switch (code) {
    case FPE_INTDIV:
        return EXCEPTION_INT_DIVIDE_BY_ZERO;
    case FPE_INTOVF:
        return EXCEPTION_INT_OVERFLOW;
    case FPE_FLTDIV:
        return EXCEPTION_FLT_DIVIDE_BY_ZERO;
    case FPE_FLTOVF:
        return EXCEPTION_FLT_OVERFLOW;
    case FPE_FLTUND:
        return EXCEPTION_FLT_UNDERFLOW;
    case FPE_FLTRES:
        return EXCEPTION_FLT_INEXACT_RESULT;
    case FPE_FLTSUB:
        return EXCEPTION_ARRAY_BOUNDS_EXCEEDED;
    default:
        return EXCEPTION_FLT_INVALID_OPERATION;
    }
}

} // namespace

// Reads the recorded stack range but changes no state, so it can also be called outside a handler.
// An unknown signal yields code 0 with the address still filled in.
ExceptionRecord ExceptionRecordFromSignal(int signal, const siginfo_t* info, const void* context) {
    ExceptionRecord record;
    const int code = info != nullptr ? info->si_code : 0;
    // A signal sent by a process (kill, raise) carries no fault address.
    const auto faultAddress = info != nullptr && code > 0
                                  ? reinterpret_cast<std::uintptr_t>(info->si_addr)
                                  : std::uintptr_t(0);
    record.address = InstructionAddress(context, faultAddress);
    switch (signal) {
    case SIGSEGV:
        // Tested before the general case, because an overflow also arrives as SIGSEGV. Until a
        // filter has been installed there is no range, and such a fault is reported as an access
        // violation.
        if (g_StackTop != 0 && faultAddress <= g_StackTop && faultAddress >= g_StackLimit) {
            record.code = EXCEPTION_STACK_OVERFLOW;
            break;
        }
        record.code = EXCEPTION_ACCESS_VIOLATION;
        record.numberParameters = 2;
        record.parameters[0] = AccessKind(context, faultAddress, record.address);
        record.parameters[1] = faultAddress;
        break;
    case SIGBUS:
        if (code == BUS_ADRALN) {
            record.code = EXCEPTION_DATATYPE_MISALIGNMENT;
            break;
        }
        record.code = EXCEPTION_IN_PAGE_ERROR;
        record.numberParameters = 2;
        record.parameters[0] = AccessKind(context, faultAddress, record.address);
        record.parameters[1] = faultAddress;
        break;
    case SIGFPE:
        record.code = FpeCode(code);
        break;
    case SIGILL:
        record.code = (code == ILL_PRVOPC || code == ILL_PRVREG) ? EXCEPTION_PRIV_INSTRUCTION
                                                                 : EXCEPTION_ILLEGAL_INSTRUCTION;
        break;
    case SIGTRAP:
        record.code = code == TRAP_TRACE ? EXCEPTION_SINGLE_STEP : EXCEPTION_BREAKPOINT;
        break;
    default:
        record.code = 0;
        break;
    }
    return record;
}

// The signal actions change only when going from no filter to one or back; swapping one filter for
// another just replaces the pointer. The first installation belongs on the main thread, since both
// the stack range and the alternate stack are those of the calling thread.
CrashFilter SetCrashFilter(CrashFilter filter) {
    const CrashFilter previous = g_Filter;
    // Set before the handlers are installed, so that a signal arriving during installation already
    // finds the filter. On removal the handler may still run briefly with a null filter, which it
    // checks for.
    g_Filter = filter;
    if (filter != nullptr && !g_Installed) {
        RecordStack();
        stack_t stack{};
        stack.ss_sp = g_AltStack;
        stack.ss_size = sizeof(g_AltStack);
        sigaltstack(&stack, nullptr);
        struct sigaction action {};
        action.sa_sigaction = OnFatalSignal;
        // SA_ONSTACK selects the alternate stack registered above; without it a stack overflow
        // would leave the handler no room to run.
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        for (int i = 0; i < kSignalCount; ++i)
            sigaction(kSignals[i], &action, &g_Previous[i]);
        g_Installed = true;
    } else if (filter == nullptr && g_Installed) {
        // Puts the saved actions back. The alternate stack stays registered.
        for (int i = 0; i < kSignalCount; ++i)
            sigaction(kSignals[i], &g_Previous[i], nullptr);
        g_Installed = false;
    }
    return previous;
}

// Stops one character short of the buffer size, so the length is at most 1023 and the terminator
// fits. A null text adds nothing.
cCrashText& cCrashText::Add(const char* text) {
    while (text != nullptr && *text != '\0' && m_length + 1 < sizeof(m_text))
        m_text[m_length++] = *text++;
    m_text[m_length] = '\0';
    return *this;
}

cCrashText& cCrashText::AddInt(long value) {
    char digits[24];
    int count = 0;
    // Negated in unsigned arithmetic, so the most negative value works too.
    unsigned long magnitude =
        value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    // Digits come out lowest first and are reversed below: -405 is collected as "504" and becomes
    // "-405". The loop runs at least once, so 0 gives "0".
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    char text[26];
    int length = 0;
    if (value < 0)
        text[length++] = '-';
    while (count > 0)
        text[length++] = digits[--count];
    text[length] = '\0';
    return Add(text);
}

// Collects the digits lowest first, pads them to eight and then reverses them: 0x1A2B becomes
// "00001A2B".
cCrashText& cCrashText::AddHex8(std::uintptr_t value) {
    char digits[2 * sizeof(value)];
    int count = 0;
    do {
        digits[count++] = "0123456789ABCDEF"[value & 0xF];
        value >>= 4;
    } while (value != 0);
    while (count < 8)
        digits[count++] = '0';
    char text[2 * sizeof(value) + 1];
    int length = 0;
    while (count > 0)
        text[length++] = digits[--count];
    text[length] = '\0';
    return Add(text);
}

void cCrashText::Clear() {
    m_length = 0;
    m_text[0] = '\0';
}

// Continues after a partial write and retries when a signal interrupts it. A result of 0 counts as
// failure, which keeps the loop from spinning without progress.
bool cCrashText::WriteTo(int fd) const {
    std::size_t written = 0;
    while (written < m_length) {
        const ssize_t n = ::write(fd, m_text + written, m_length - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}
