#include "platform/Termination.h"

#include "app/Log.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};
struct sigaction g_Queued[2];
bool g_AtOnce = false;

void EndNow(int) {
    static const char line[] = "MAIN: terminated before the main loop\n";
    const int fd = g_Log.GetFileDescriptor();
    if (fd >= 0 && ::write(fd, line, sizeof line - 1) < 0) {
        // Nothing more can be done about a log that cannot be written.
    }
    // Unlike exit(), this runs no destructors or atexit handlers, which must not run inside a
    // signal handler.
    _exit(0);
}

// Passes the hang-up on as the termination request, which is handled as the
// phase of the start asks (at once, or queued).
void ForwardHangUp(int) {
    kill(getpid(), SIGTERM);
}

} // namespace

void EndOnHangUpLikeTermination() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = ForwardHangUp;
    sigemptyset(&action.sa_mask);
    sigaction(SIGHUP, &action, nullptr);
}

void SetEndAtOnceOnTermination(bool atOnce) {
    // A repeated true would otherwise save EndNow itself as the action to restore.
    if (atOnce == g_AtOnce)
        return;
    g_AtOnce = atOnce;
    for (int i = 0; i < 2; ++i) {
        if (atOnce) {
            struct sigaction action;
            std::memset(&action, 0, sizeof action);
            action.sa_handler = EndNow;
            sigemptyset(&action.sa_mask);
            sigaction(kSignals[i], &action, &g_Queued[i]);
        } else {
            sigaction(kSignals[i], &g_Queued[i], nullptr);
        }
    }
}
