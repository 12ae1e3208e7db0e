#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

// One run of the real game: a temporary start directory copied from the
// built game directory, an X server of its own, the game started in that
// directory, and the means to drive it and read what it wrote.
class cGameRun {
public:
    struct Options {
        // Writes data/sys.dat with [info] accelerate_warning=1, so that the
        // video-driver warning of the software renderer stays away.
        bool suppressDriverWarning = true;
        // Extra environment of the game, "NAME=value".
        std::vector<std::string> environment;
    };

    cGameRun();
    explicit cGameRun(const Options& options);
    ~cGameRun();

    cGameRun(const cGameRun&) = delete;
    cGameRun& operator=(const cGameRun&) = delete;

    // The start directory and a path in it.
    const std::string& Dir() const { return m_Dir; }
    std::string PathOf(const std::string& relative) const { return m_Dir + "/" + relative; }
    const std::string& Display() const { return m_Display; }

    // Starts one copy of the game in the start directory; returns its pid.
    pid_t Start();
    // Waits until the log holds `count` lines that start with the text.
    bool WaitForLogLine(const std::string& prefix,
                        std::chrono::milliseconds timeout = std::chrono::seconds(30),
                        int count = 1) const;
    // Waits for a process started here to end; its wait status, or -1 on timeout.
    int WaitForExit(pid_t pid, std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // Sends a signal to a copy started here.
    void Signal(pid_t pid, int signal) const;
    bool IsRunning(pid_t pid);

    // A click at a point of the virtual 1024 x 768 GUI space of the default
    // 800 x 600 mode (a borderless window centred on the screen), then a
    // pause for the GUI to follow.
    void ClickVirtual(int virtualX, int virtualY) const;
    // Starts the game and plays into the first level as a player does: new
    // game, a typed name, the main set, its first cell.  True once the level
    // is loaded; `game` is the started copy either way.
    bool StartFirstLevel(pid_t& game);

    // Ends the run's X server at once, as a crashed server or an ended
    // session would, and reaps it.
    void KillServer();

    // Runs a command with the run's display and returns its standard output.
    std::string Command(const std::string& command) const;
    // The id of a top-level window with exactly this name, or "".
    std::string FindWindow(const std::string& name) const;
    // The same, waiting for the window to appear.
    std::string WaitForWindow(const std::string& name,
                              std::chrono::milliseconds timeout = std::chrono::seconds(15)) const;
    // Focuses a window and presses one key (an X key name such as "Return").
    void PressKey(const std::string& window, const std::string& key) const;
    // Screenshot of the whole screen as a PNG file.
    bool Screenshot(const std::string& pngPath) const;

    std::string ReadFile(const std::string& relative) const;
    void WriteFile(const std::string& relative, const std::string& content) const;
    std::vector<std::string> LogLines() const;

    // Documents the game asked the desktop to open, one per line.
    std::string OpenedDocuments() const { return ReadFile("opened.txt"); }

private:
    void StartServer();

    Options m_Options;
    std::string m_Dir;
    std::string m_Display;
    pid_t m_Server = -1;
    std::vector<pid_t> m_Games;
};

// An RGB picture read from a PNG file.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    bool Load(const std::string& pngPath);
    const unsigned char* At(int x, int y) const { return &rgb[(y * width + x) * 3]; }
};

// Whether `lines` holds every entry of `expected` in order (other lines may
// come between); on failure `missing` names the first entry not found.
bool ContainsInOrder(const std::vector<std::string>& lines,
                     const std::vector<std::string>& expected, std::string* missing);
