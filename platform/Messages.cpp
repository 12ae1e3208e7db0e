/*
 * Runs a window message queue on top of SDL. PeekWindowMessage pumps SDL first: timer events
 * become WM_TIMER and other events go through the translator; the caller then passes each message
 * to DispatchWindowMessage, which calls the window's procedure. Timer callbacks run on SDL's
 * thread and touch only a record's pending flag and SDL's own event queue. The message queue has
 * no lock, so it belongs to the main thread. AttachMessageTarget names the window whose input is
 * translated, and DetachMessageTarget removes what still refers to it.
 */
#include "platform/Messages.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <list>

#include "platform/EventTranslator.h"
#include "platform/PlatformWindow.h"

namespace {

// SDL holds the record's address as callback parameter and event data, so a record must not move;
// std::list keeps it in place.
struct TimerRecord {
    WindowHandle window = nullptr;
    unsigned id = 0;
    SDL_TimerID sdl = 0;
    bool active = false;              // main thread only
    std::atomic<bool> pending{false}; // a WM_TIMER of this timer waits in the queue
};

struct MessageState {
    std::deque<WindowMessage> queue;
    bool quitPosted = false;
    int quitCode = 0;
    cEventTranslator translator;
    // Records are never freed: SDL's timer thread may still be inside the
    // callback of a timer that was just removed.
    std::list<TimerRecord> timers;
};

// Never destroyed: windows may still be torn down by other objects' destructors
// at exit, in whatever order the translation units' statics go.
MessageState& State() {
    static MessageState* state = new MessageState;
    return *state;
}

// The value 0 means that no event type is registered yet; SetWindowTimer does that once, for the
// first timer.
std::atomic<Uint32> g_TimerEventType{0};

bool EventsRunning() {
    return SDL_WasInit(SDL_INIT_EVENTS) != 0;
}

// Runs on SDL's timer thread: only hands an event over to the main thread.
Uint32 TimerCallback(Uint32 interval, void* param) {
    auto* record = static_cast<TimerRecord*>(param);
    // Lets one event per timer wait in SDL's queue: if the main thread stalls for a second, a 10
    // ms timer leaves one event, not a hundred. A failed push clears the flag again, or the timer
    // would stay silent from then on.
    if (!record->pending.exchange(true)) {
        SDL_Event event{};
        event.type = g_TimerEventType.load();
        event.user.data1 = record;
        if (SDL_PushEvent(&event) != 1)
            record->pending = false;
    }
    // Returning the interval keeps the timer repeating; 0 would end it.
    return interval;
}

void PumpEvents() {
    if (!EventsRunning())
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
        const Uint32 timerType = g_TimerEventType.load();
        if (timerType != 0 && event.type == timerType) {
            auto* record = static_cast<TimerRecord*>(event.user.data1);
            record->pending = false;
            // An event pushed just before StopTimer can still arrive here; the record is inactive
            // by then, and the tick is dropped.
            if (record->active && IsLiveWindow(record->window))
                State().queue.push_back(WindowMessage{record->window, WM_TIMER, record->id, 0});
            continue;
        }
        State().translator.Translate(event, State().queue);
    }
}

bool IsFocusMessage(const WindowMessage& message) {
    return message.message == WM_ACTIVATE || message.message == WM_SETFOCUS ||
           message.message == WM_KILLFOCUS;
}

int DropFocusEvent(void*, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT)
        return 1;
    const Uint8 kind = event->window.event;
    return kind == SDL_WINDOWEVENT_FOCUS_GAINED || kind == SDL_WINDOWEVENT_FOCUS_LOST ? 0 : 1;
}

void StopTimer(TimerRecord& record) {
    if (!record.active)
        return;
    SDL_RemoveTimer(record.sdl);
    record.active = false;
    // Ticks already translated are removed as well, so none reaches the window after its timer has
    // stopped.
    State().queue.erase(std::remove_if(State().queue.begin(), State().queue.end(),
                                       [&](const WindowMessage& m) {
                                           return m.window == record.window &&
                                                  m.message == WM_TIMER && m.wParam == record.id;
                                       }),
                        State().queue.end());
}

} // namespace

bool PeekWindowMessage(WindowMessage* out) {
    PumpEvents();
    if (!State().queue.empty()) {
        *out = State().queue.front();
        State().queue.pop_front();
        return true;
    }
    // Quit waits for an empty queue, so messages posted before it are still delivered. Clearing
    // the flag makes WM_QUIT come once.
    if (State().quitPosted) {
        State().quitPosted = false;
        *out = WindowMessage{nullptr, WM_QUIT, static_cast<WPARAM>(State().quitCode), 0};
        return true;
    }
    return false;
}

LRESULT DispatchWindowMessage(const WindowMessage& message) {
    // The window may have been destroyed since the message was taken from the queue.
    if (!IsLiveWindow(message.window) || message.window->proc == nullptr)
        return 0;
    return message.window->proc(message.window, message.message, message.wParam, message.lParam);
}

// Closing only hides the window; nothing here destroys it or posts a quit.
LRESULT DefaultWindowProc(WindowHandle window, unsigned message, WPARAM, LPARAM) {
    if (message == WM_CLOSE && IsLiveWindow(window))
        SDL_HideWindow(window->sdl);
    return 0;
}

void PostWindowMessage(WindowHandle window, unsigned message, WPARAM wParam, LPARAM lParam) {
    State().queue.push_back(WindowMessage{window, message, wParam, lParam});
}

void PostQuitMessage(int exitCode) {
    State().quitPosted = true;
    State().quitCode = exitCode;
}

void DiscardFocusMessages() {
    if (EventsRunning()) {
        // Collects what the system has already sent, so that the filter also sees those focus
        // changes. The erase below then removes the ones already translated.
        SDL_PumpEvents();
        SDL_FilterEvents(DropFocusEvent, nullptr);
    }
    State().queue.erase(std::remove_if(State().queue.begin(), State().queue.end(), IsFocusMessage),
                        State().queue.end());
}

unsigned SetWindowTimer(WindowHandle window, unsigned id, unsigned ms) {
    if (!IsLiveWindow(window) || SDL_WasInit(SDL_INIT_TIMER) == 0)
        return 0;
    if (g_TimerEventType.load() == 0) {
        const Uint32 type = SDL_RegisterEvents(1);
        if (type == static_cast<Uint32>(-1))
            return 0;
        g_TimerEventType = type;
    }
    // Setting an id again replaces its timer. The new timer gets a fresh record, so a late event
    // of the old one cannot count for it.
    KillWindowTimer(window, id);
    TimerRecord& record = State().timers.emplace_back();
    record.window = window;
    record.id = id;
    record.active = true;
    record.sdl = SDL_AddTimer(ms, TimerCallback, &record);
    if (record.sdl == 0) {
        record.active = false;
        return 0;
    }
    return id;
}

void KillWindowTimer(WindowHandle window, unsigned id) {
    for (TimerRecord& record : State().timers) {
        if (record.window == window && record.id == id)
            StopTimer(record);
    }
}

void TrackMouseLeave(WindowHandle window) {
    if (!IsLiveWindow(window))
        return;
    // With the pointer already outside, no leave event would follow, so the message is posted at
    // once.
    if (SDL_GetMouseFocus() != window->sdl)
        PostWindowMessage(window, WM_MOUSELEAVE, 0, 0);
    else
        State().translator.ArmMouseLeave();
}

// The position and size read here are starting values; later moves and resizes reach the
// translator as events.
void AttachMessageTarget(PlatformWindow* window) {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    SDL_GetWindowPosition(window->sdl, &x, &y);
    SDL_GetWindowSize(window->sdl, &width, &height);
    State().translator.SetTarget(window, SDL_GetWindowID(window->sdl), x, y, width, height);
}

void DetachMessageTarget(PlatformWindow* window) {
    // Another window may have become the target in the meantime, and it then keeps its place.
    if (State().translator.Target() == window)
        State().translator.SetTarget(nullptr, 0, 0, 0, 0, 0);
    for (TimerRecord& record : State().timers) {
        if (record.window == window)
            StopTimer(record);
    }
    State().queue.erase(std::remove_if(State().queue.begin(), State().queue.end(),
                                       [&](const WindowMessage& m) { return m.window == window; }),
                        State().queue.end());
}

// Turning the mode off also needs a position, since the translator's pointer is overwritten either
// way.
void SetRelativePointer(bool on, int clientX, int clientY) {
    State().translator.SetRelative(on, clientX, clientY);
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

bool IsRelativePointer() {
    return State().translator.IsRelative();
}

void GetRelativePointer(int* clientX, int* clientY) {
    *clientX = State().translator.PointerX();
    *clientY = State().translator.PointerY();
}
