/*
 * Tests crash reporting from the text buffer up to a real crash. The first tests format numbers
 * into cCrashText and turn hand-made signal information into exception records. The death tests
 * then let a child process open a report file, install WriteReport as the crash filter and crash.
 * The parent waits for the child to end, checks how it ended and reads the file. The descriptor in
 * g_ReportFd has to be open before the crash, because both the filter and the earlier signal
 * handler write through it.
 */
#include "platform/CrashHandler.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace {

TEST(CrashText, FormatsNumbersAsTheReportLinesNeedThem) {
    struct Case {
        long value;
        const char* text;
    };
    // LONG_MIN is the hard case: its positive counterpart does not fit into a long, so negating
    // the value before taking its digits would overflow. The expected texts need a 64-bit long.
    const Case ints[] = {{0, "0"},
                         {7, "7"},
                         {-5, "-5"},
                         {123456789, "123456789"},
                         {LONG_MAX, "9223372036854775807"},
                         {LONG_MIN, "-9223372036854775808"}};
    for (const Case& c : ints) {
        cCrashText text;
        text.AddInt(c.value);
        EXPECT_STREQ(text.Text(), c.text);
    }
    struct HexCase {
        std::uintptr_t value;
        const char* text;
    };
    // Eight digits is the least width, not the greatest: short values get leading zeros, while a
    // 64-bit address such as 7F12345678AB keeps all twelve digits.
    const HexCase hexes[] = {{0, "00000000"},
                             {0x1234, "00001234"},
                             {0xDEADBEEF, "DEADBEEF"},
                             {0x7F12345678AB, "7F12345678AB"}};
    for (const HexCase& c : hexes) {
        cCrashText text;
        text.AddHex8(c.value);
        EXPECT_STREQ(text.Text(), c.text);
    }
    cCrashText line;
    // Each call returns the text itself, so a line can be built in one chain.
    line.Add("Parameters(").AddInt(2).Add("): ").AddInt(1).Add(" ").AddInt(16).Add(" ").Add("\n");
    EXPECT_STREQ(line.Text(), "Parameters(2): 1 16 \n");
    line.Clear();
    EXPECT_EQ(line.Length(), 0u);
    EXPECT_STREQ(line.Text(), "");
}

TEST(CrashText, CutsWhatDoesNotFit) {
    cCrashText text;
    const std::string chunk(100, 'x');
    // Offers 2000 characters. Ten chunks fill 1000 places and the eleventh still gives its first
    // 23, so a piece that does not fit is cut rather than dropped.
    for (int i = 0; i < 20; ++i)
        text.Add(chunk.c_str());
    EXPECT_EQ(text.Length(), 1023u);
    EXPECT_EQ(std::string(text.Text()), std::string(1023, 'x'));
    // Numbers obey the same limit: a full text ignores them and keeps its length.
    text.AddInt(5).AddHex8(5);
    EXPECT_EQ(text.Length(), 1023u);
}

TEST(CrashRecord, SignalsMapToTheClassicExceptionCodes) {
    struct Case {
        int signal;
        int code;
        unsigned expected;
        int parameters;
    };
    // The last column is the number of exception parameters. Codes about a failed memory access
    // carry two, the kind of access and the address; the others carry none.
    const Case cases[] = {
        {SIGSEGV, SEGV_MAPERR, EXCEPTION_ACCESS_VIOLATION, 2},
        {SIGSEGV, SEGV_ACCERR, EXCEPTION_ACCESS_VIOLATION, 2},
        {SIGBUS, BUS_ADRALN, EXCEPTION_DATATYPE_MISALIGNMENT, 0},
        {SIGBUS, BUS_ADRERR, EXCEPTION_IN_PAGE_ERROR, 2},
        {SIGFPE, FPE_INTDIV, EXCEPTION_INT_DIVIDE_BY_ZERO, 0},
        {SIGFPE, FPE_INTOVF, EXCEPTION_INT_OVERFLOW, 0},
        {SIGFPE, FPE_FLTDIV, EXCEPTION_FLT_DIVIDE_BY_ZERO, 0},
        {SIGFPE, FPE_FLTOVF, EXCEPTION_FLT_OVERFLOW, 0},
        {SIGFPE, FPE_FLTUND, EXCEPTION_FLT_UNDERFLOW, 0},
        {SIGFPE, FPE_FLTRES, EXCEPTION_FLT_INEXACT_RESULT, 0},
        {SIGFPE, FPE_FLTINV, EXCEPTION_FLT_INVALID_OPERATION, 0},
        {SIGFPE, FPE_FLTSUB, EXCEPTION_ARRAY_BOUNDS_EXCEEDED, 0},
        {SIGILL, ILL_ILLOPC, EXCEPTION_ILLEGAL_INSTRUCTION, 0},
        {SIGILL, ILL_PRVOPC, EXCEPTION_PRIV_INSTRUCTION, 0},
        {SIGILL, ILL_PRVREG, EXCEPTION_PRIV_INSTRUCTION, 0},
        {SIGTRAP, TRAP_BRKPT, EXCEPTION_BREAKPOINT, 0},
        {SIGTRAP, TRAP_TRACE, EXCEPTION_SINGLE_STEP, 0},
    };
    for (const Case& c : cases) {
        siginfo_t info{};
        info.si_signo = c.signal;
        info.si_code = c.code;
        // A made-up address that is merely passed along and never read through, so it can be
        // recognised in the record.
        info.si_addr = reinterpret_cast<void*>(std::uintptr_t(0x40));
        const ExceptionRecord record = ExceptionRecordFromSignal(c.signal, &info, nullptr);
        EXPECT_EQ(record.code, c.expected) << "signal " << c.signal << " code " << c.code;
        EXPECT_EQ(record.flags, 0u);
        // Without a processor context the fault address stands in.
        EXPECT_EQ(record.address, 0x40u);
        // Stops the test on a wrong count, before the parameters are looked at.
        ASSERT_EQ(record.numberParameters, c.parameters);
        if (c.parameters == 2) {
            EXPECT_EQ(record.parameters[1], 0x40u);
        }
    }

    // A fault signal sent by another process names no address.
    siginfo_t sent{};
    sent.si_signo = SIGSEGV;
    // SI_USER marks a signal sent with kill. On Linux the sender's ids then share storage with
    // si_addr, so that field must not be taken for an address.
    sent.si_code = SI_USER;
    const ExceptionRecord record = ExceptionRecordFromSignal(SIGSEGV, &sent, nullptr);
    EXPECT_EQ(record.code, EXCEPTION_ACCESS_VIOLATION);
    ASSERT_EQ(record.numberParameters, 2);
    EXPECT_EQ(record.parameters[0], 0u);
    EXPECT_EQ(record.parameters[1], 0u);
    EXPECT_EQ(record.address, 0u);
}

// The report the death tests' filter writes, to a file the parent reads.
int g_ReportFd = -1;

// Runs inside the signal handler, where stdio and the heap may be in a broken or locked state. It
// therefore formats with cCrashText and writes straight to a descriptor that is already open. The
// text is cleared between the lines, otherwise the first one would be written twice.
long WriteReport(const ExceptionRecord& record) {
    cCrashText text;
    text.Add("Code: ").AddHex8(record.code).Add("\n");
    text.WriteTo(g_ReportFd);
    text.Clear();
    text.Add("Parameters(").AddInt(record.numberParameters).Add("): ");
    for (int i = 0; i < record.numberParameters; ++i)
        text.AddInt(static_cast<long>(record.parameters[i])).Add(" ");
    text.Add("\n");
    text.WriteTo(g_ReportFd);
    return 0;
}

void OpenReport(const std::string& path) {
    // O_TRUNC empties an older report and O_APPEND puts each write at the end, so the lines of the
    // filter and of the earlier handler follow one another.
    g_ReportFd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
}

bool DiedAbnormally(int status) {
    // A death by signal and a non-zero exit code both count, so the tests do not depend on how
    // exactly the process is brought down.
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

void CrashWithBadWrite(const std::string& path) {
    OpenReport(path);
    SetCrashFilter(WriteReport);
    // Being volatile, the address is unknown to the compiler, which then cannot drop or replace
    // the bad store. Address 16 lies in the unmapped first page and returns as the second
    // parameter of the report.
    volatile std::uintptr_t bad = 16;
    *reinterpret_cast<volatile int*>(bad) = 1;
}

// Volatile, so the compiler has to assume the recursion may stop. Reaching INT_MAX levels of 512
// bytes would take about a terabyte of stack, so the overflow comes first.
volatile int g_DepthLimit = INT_MAX;

int Recurse(int depth) {
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    if (depth >= g_DepthLimit)
        return frame[0];
    // Reading the frame after the call keeps it alive and rules out a tail call, which would turn
    // the recursion into a loop that uses no stack.
    return Recurse(depth + 1) + frame[0];
}

void CrashWithStackOverflow(const std::string& path) {
    OpenReport(path);
    SetCrashFilter(WriteReport);
    Recurse(0);
}

TEST(CrashHandlerDeathTest, ABadWriteIsReportedAndStillEndsTheProcess) {
    TempDirectory dir;
    const std::string path = dir.File("report.txt");
    // The statement runs in a child process; what it leaves for this one is its exit status and
    // the file.
    EXPECT_EXIT(CrashWithBadWrite(path), DiedAbnormally, "");
    const std::string report = TempDirectory::ReadFile(path);
#if defined(__x86_64__) || defined(__i386__)
    // The parameters read as 1 for a write and 16 for the address written to.
    EXPECT_EQ(report, "Code: C0000005\nParameters(2): 1 16 \n");
#else
    // On other processors just the first line is compared, which is 15 characters with its line
    // break.
    EXPECT_EQ(report.substr(0, 15), "Code: C0000005\n");
#endif
}

TEST(CrashHandlerDeathTest, AStackOverflowIsReportedFromTheSpareStack) {
    TempDirectory dir;
    const std::string path = dir.File("report.txt");
    EXPECT_EXIT(CrashWithStackOverflow(path), DiedAbnormally, "");
    // Linux raises SIGSEGV for an exhausted stack as well as for a bad write, so the handler has
    // to tell them apart to report this code. The filter can run at all only on a stack of its
    // own.
    EXPECT_EQ(TempDirectory::ReadFile(path), "Code: C00000FD\nParameters(0): \n");
}

// Keeps to write and _exit, which may be called from a signal handler. Exit code 3 tells the
// parent that this handler ran, 4 that its write failed.
void PreviousHandler(int, siginfo_t*, void*) {
    const char text[] = "previous\n";
    if (write(g_ReportFd, text, sizeof(text) - 1) < 0)
        _exit(4);
    _exit(3);
}

void CrashWithPreviousHandler(const std::string& path, bool uninstall) {
    OpenReport(path);
    struct sigaction action {};
    action.sa_sigaction = PreviousHandler;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    // Must come before SetCrashFilter, which has to find this handler in place to be able to run
    // or restore it later.
    sigaction(SIGFPE, &action, nullptr);
    // SetCrashFilter returns the filter it replaces: null the first time, WriteReport when
    // uninstalling. Codes 5 and 6 tell the parent which of these failed.
    if (SetCrashFilter(WriteReport) != nullptr)
        _exit(5);
    if (uninstall && SetCrashFilter(nullptr) != WriteReport)
        _exit(6);
    raise(SIGFPE);
    // Reached if no handler ended the process; the code 0 then fails the expected 3.
    _exit(0);
}

TEST(CrashHandlerDeathTest, TheHandlerInstalledBeforeRunsAfterTheReport) {
    TempDirectory dir;
    const std::string path = dir.File("report.txt");
    EXPECT_EXIT(CrashWithPreviousHandler(path, false), ::testing::ExitedWithCode(3), "");
    // raise supplies none of the FPE_ codes, so the record falls back to the code for an invalid
    // floating-point operation. The order of the lines shows that the filter ran first.
    EXPECT_EQ(TempDirectory::ReadFile(path), "Code: C0000090\nParameters(0): \nprevious\n");
}

TEST(CrashHandlerDeathTest, UninstallingPutsThePreviousHandlerBack) {
    TempDirectory dir;
    const std::string path = dir.File("report.txt");
    EXPECT_EXIT(CrashWithPreviousHandler(path, true), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(TempDirectory::ReadFile(path), "previous\n");
}

} // namespace
