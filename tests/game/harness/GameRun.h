#pragma once

#include "game/harness/Picture.h"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

// Where the game's window lies on the 1024 x 768 test screen in one of its
// display modes (a borderless window of the mode's size, centred), and
// where a point of the GUI's virtual 1024 x 768 space (origin bottom left)
// lies on a screenshot.
struct GameView {
    int x = 112, y = 84, width = 800, height = 600;

    static GameView ForResolution(int resolution);
    int ScreenX(int virtualX) const { return x + static_cast<int>(virtualX * width / 1024.0); }
    int ScreenY(int virtualY) const {
        return y + height - static_cast<int>(virtualY * height / 768.0);
    }
    // A length or an area (a count of pixels) of the virtual space in screen
    // pixels of this mode.
    int ScreenLength(int virtualLength) const { return virtualLength * width / 1024; }
    int ScreenArea(int virtualArea) const {
        return static_cast<int>(virtualArea * (width * height / (1024.0 * 768.0)));
    }
};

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
        // The X server's screen, "WIDTHxHEIGHTxDEPTH".
        std::string screen = "1024x768x24";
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

    // A click at a point of the virtual 1024 x 768 GUI space in this run's
    // display mode, then a pause for the GUI to follow.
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
    // Moves the pointer by dx screen pixels in small steps, as a hand does.
    void MoveMouseBy(int dx) const;
    // Ends a copy started here with SIGTERM, as the desktop does, and fails
    // the test when it does not end.
    void Stop(pid_t pid);
    // Types a name into the focused name field of the new-game dialog, first
    // erasing the name the settings put there (at most eight characters).
    void TypeName(const std::string& name) const;
    // Screenshot of the whole screen as a PNG file.
    bool Screenshot(const std::string& pngPath) const;
    // A screenshot of the whole screen, kept as ShotPath(name).  On a busy
    // machine the screen grabber now and then leaves a broken file, so a
    // picture that cannot be read is taken again; after three tries the test
    // fails and the picture is empty.
    Picture Shot(const std::string& name) const;
    // Where the running test keeps a screenshot: a folder of its own under the
    // build tree, outside the start directory (which goes with the run).  The
    // folder is removed when the test passes; a failing test keeps it and
    // prints where it is.
    static std::string ShotPath(const std::string& name);

    // Chooses the display mode of the next start through the settings file
    // (1 = 640 x 480, 2 = 800 x 600, 3 = 1024 x 768), keeping its other keys.
    void SetResolution(int resolution);
    // Where the game's window lies in the display mode chosen for this run.
    const GameView& View() const { return m_View; }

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
    GameView m_View;
};

// Root mean square of the 16-bit samples in [from, to) seconds of a raw
// stereo 44100 Hz recording (the disk audio driver's file).
double RecordingRms(const std::string& raw, double from, double to);

// One level block of a level list file: red bricks at places in percent
// ({x, y} of the field), the first theme and background.
std::string Level(int index, const std::vector<std::pair<int, int>>& bricks);

// Lets the game run on for a while (the GUI follows input, a ball flies).
void Wait(double seconds);

// Whether `lines` holds every entry of `expected` in order (other lines may
// come between); on failure `missing` names the first entry not found.
bool ContainsInOrder(const std::vector<std::string>& lines,
                     const std::vector<std::string>& expected, std::string* missing);
