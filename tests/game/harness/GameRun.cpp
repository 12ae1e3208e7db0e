/*
 * Runs the real game in a temporary copy of its directory on a private Xvfb display, so tests can
 * play it with xdotool and judge it by its log, screenshots and exit status. The constructor
 * prepares the directory and then the display; Start launches the game with an environment
 * pointing at both, and the destructor kills what is left and deletes the directory. Input and
 * window queries go through Command, which adds the display, while file access goes through
 * PathOf. Since the game is a separate process, the Wait functions poll until something shows or
 * time runs out. Free functions at the end build level text, compare log lines and measure
 * recorded sound.
 */
#include "game/harness/GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

// POSIX leaves this declaration to the program. Start walks the array to pass the inherited
// environment on to the game.
extern char** environ;

namespace {

// mkdtemp replaces the six X's in place, so it needs a writable buffer ending in a zero byte,
// which the vector provides.
std::string MakeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "glimbar-game-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        throw std::runtime_error("mkdtemp failed");
    return buffer.data();
}

void WriteText(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// The screenshots of one test: "Suite.Name" (a parameter's slash made a
// dash) below the build tree's folder for them.
fs::path ShotFolder(const ::testing::TestInfo& test) {
    // A parameterized test named "Set/Suite.Case/0" gets the single folder "Set-Suite.Case-0";
    // with the slashes left in, it would become nested directories.
    std::string name = std::string(test.test_suite_name()) + "." + test.name();
    std::replace(name.begin(), name.end(), '/', '-');
    return fs::path(GLIMBAR_SHOT_DIR) / name;
}

// Removes the screenshots of a test that passed; those of a failing test
// stay to be looked at, and the test's output says where.
class cShotKeeper : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& test) override {
        const fs::path dir = ShotFolder(test);
        std::error_code ignored;
        // A test that took no screenshot has no folder and is passed over. The error_code
        // overloads keep a file system error from throwing out of the listener.
        if (!fs::exists(dir, ignored))
            return;
        if (test.result()->Failed())
            std::printf("Screenshots of %s.%s kept in %s\n", test.test_suite_name(), test.name(),
                        dir.c_str());
        else
            fs::remove_all(dir, ignored);
    }
};

// The constructor of this static object runs before main, so the listener is in place when the
// tests start. The listener list takes ownership of the pointer and deletes it.
struct cShotKeeperRegistration {
    cShotKeeperRegistration() {
        ::testing::UnitTest::GetInstance()->listeners().Append(new cShotKeeper);
    }
} s_ShotKeeperRegistration;

// A stand-in for xdg-open that only records what it was asked to open.
const char kFakeOpener[] = "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$GLIMBAR_TEST_DIR/opened.txt\"\n";

} // namespace

cGameRun::cGameRun() : cGameRun(Options()) {}

// The pointer moves in steps of 10 pixels, and dx has to be a multiple of 10 because the loop ends
// on equality: for -30, moved goes 0, -10, -20, -30 and three commands are sent.
void cGameRun::MoveMouseBy(int dx) const {
    const int step = dx < 0 ? -10 : 10;
    for (int moved = 0; moved != dx; moved += step)
        Command("xdotool mousemove_relative -- " + std::to_string(step) + " 0");
}

// A game that outlasts the timeout fails the test without ending it; it stays in m_Games, so the
// destructor still kills it.
void cGameRun::Stop(pid_t pid) {
    Signal(pid, SIGTERM);
    EXPECT_NE(WaitForExit(pid), -1);
}

// Eight backspaces clear a name already in the field, up to eight characters. The name reaches the
// shell unquoted, so it should be one plain word.
void cGameRun::TypeName(const std::string& name) const {
    Command("xdotool key --delay 40 BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace "
            "BackSpace BackSpace");
    Command("xdotool type --delay 40 " + name);
}

std::string cGameRun::ShotPath(const std::string& name) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test there is no test info, and the picture goes straight into the common
    // folder.
    const fs::path dir = test ? ShotFolder(*test) : fs::path(GLIMBAR_SHOT_DIR);
    std::error_code ignored;
    fs::create_directories(dir, ignored);
    return (dir / (name + ".png")).string();
}

// The old file is removed before each of the three attempts, because Screenshot judges success by
// the file's existence and would accept a stale one. Repeated shots under one name therefore leave
// only the last. After the third failure the test is marked failed but goes on with a default
// Picture.
Picture cGameRun::Shot(const std::string& name) const {
    const std::string path = ShotPath(name);
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::remove(path.c_str());
        Picture picture;
        if (Screenshot(path) && picture.Load(path))
            return picture;
    }
    ADD_FAILURE() << "no screenshot " << name;
    return Picture();
}

cGameRun::cGameRun(const Options& options) : m_Options(options) {
    m_Dir = MakeTempDir();
    // The copy comes first, as the settings written next replace files in it. Tests change only
    // this copy, never the source directory.
    fs::copy(GLIMBAR_GAME_DIR, m_Dir, fs::copy_options::recursive);
    if (m_Options.suppressDriverWarning)
        WriteText(PathOf("data/sys.dat"), "[info]\naccelerate_warning=1\nneed_shots=0\n");
    fs::create_directories(PathOf(".test/run"));
    fs::create_directories(PathOf(".test/config"));
    fs::create_directories(PathOf(".test/bin"));
    WriteText(PathOf(".test/bin/xdg-open"), kFakeOpener);
    // A newly written file has no execute permission, and without it the search through PATH would
    // pass over this opener.
    fs::permissions(PathOf(".test/bin/xdg-open"), fs::perms::owner_all);
    StartServer();
}

// Games go before the server they draw on, and the directory goes last, when the killed processes
// can no longer write to it. IsRunning also reaps games that ended by themselves. Waiting after
// each kill leaves no zombies.
cGameRun::~cGameRun() {
    for (pid_t pid : m_Games) {
        if (IsRunning(pid)) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    if (m_Server > 0) {
        kill(m_Server, SIGTERM);
        waitpid(m_Server, nullptr, 0);
    }
    std::error_code ignored;
    fs::remove_all(m_Dir, ignored);
}

// Coordinates are in the game's virtual space and m_View turns them into screen pixels, so one
// call fits each window size set through SetResolution. The pause gives the game time to react
// before the next click.
void cGameRun::ClickVirtual(int virtualX, int virtualY) const {
    Command("xdotool mousemove " + std::to_string(m_View.ScreenX(virtualX)) + " " +
            std::to_string(m_View.ScreenY(virtualY)) + " click 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
}

bool cGameRun::StartFirstLevel(pid_t& game) {
    // The grid's thumbnail directory is made on this first start.
    WriteFile("data/sys.dat", "[info]\naccelerate_warning=1\nneed_shots=1\n");
    // The caller's pid is set before anything can fail, so the game can be stopped even when this
    // returns false.
    game = Start();
    if (!WaitForLogLine("MAIN: Starting Main Loop"))
        return false;
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ClickVirtual(258, 543);
    TypeName("Tester");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ClickVirtual(713, 328);
    ClickVirtual(544, 357);
    return WaitForLogLine("GAME: Load level finished - ok", std::chrono::seconds(10));
}

void cGameRun::KillServer() {
    if (m_Server <= 0)
        return;
    kill(m_Server, SIGKILL);
    waitpid(m_Server, nullptr, 0);
    // Clearing the pid makes a second call harmless and keeps the destructor from signalling a
    // process that was already reaped.
    m_Server = -1;
}

// An X server that picks a free display and reports it on a pipe; the white
// root tells the game's window apart from the empty screen.
void cGameRun::StartServer() {
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    m_Server = fork();
    if (m_Server == 0) {
        // The server is told to report on descriptor 3. If the pipe's read end happened to be 3,
        // dup2 has already replaced it, and closing it then would close the reporting end.
        dup2(fds[1], 3);
        if (fds[0] != 3)
            close(fds[0]);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        // -noreset: between two runs of the game the server would start over
        // and could refuse the second.
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-noreset", "-screen", "0",
               m_Options.screen.c_str(), "-nolisten", "tcp", "-wr", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent has to close its own write end, or the read below would never see end of file
    // when the server dies early. With it closed, a failed start gives an empty number and the
    // exception.
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb did not start");
    m_Display = ":" + number;
}

pid_t cGameRun::Start() {
    // A later setting of a variable replaces an earlier one, so a test's own
    // environment entries win over the harness's defaults and the inherited ones.
    std::vector<std::string> env;
    // The name is compared together with its "=", so setting PATH= leaves a variable such as
    // PATH_EXTRA= alone. Entries have to be in NAME=value form.
    auto set = [&env](const std::string& entry) {
        std::string name = entry.substr(0, entry.find('=') + 1);
        auto same = [&name](const std::string& e) { return e.rfind(name, 0) == 0; };
        env.erase(std::remove_if(env.begin(), env.end(), same), env.end());
        env.push_back(entry);
    };
    for (char** e = environ; *e; ++e)
        set(*e);
    const char* path = std::getenv("PATH");
    set("PATH=" + PathOf(".test/bin") + ":" + (path ? path : "/usr/bin:/bin"));
    set("DISPLAY=" + m_Display);
    set("SDL_AUDIODRIVER=dummy");
    set("LP_NUM_THREADS=4");
    set("XDG_RUNTIME_DIR=" + PathOf(".test/run"));
    set("XDG_CONFIG_HOME=" + PathOf(".test/config"));
    set("GLIMBAR_TEST_DIR=" + m_Dir);
    for (const std::string& extra : m_Options.environment)
        set(extra);

    // These pointers lead into the strings of env, so env must not change from here until execve.
    // All of this is built before fork, which leaves only simple system calls to the child.
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = PathOf("glimbar");

    pid_t pid = fork();
    if (pid == 0) {
        // The game runs inside its own copy, so its relative paths resolve there. A failed chdir
        // or execve ends the child with 127; Start still returns a pid, and the caller notices
        // through a missing log line or the exit status.
        if (chdir(m_Dir.c_str()) != 0)
            _exit(127);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        char* argv[] = {program.data(), nullptr};
        execve(program.c_str(), argv, envp.data());
        _exit(127);
    }
    m_Games.push_back(pid);
    return pid;
}

// The whole log is read again on each round, so found restarts at zero and lines written before
// the call count too. The log is checked at least once, even with a zero timeout.
bool cGameRun::WaitForLogLine(const std::string& prefix, std::chrono::milliseconds timeout,
                              int count) const {
    auto end = std::chrono::steady_clock::now() + timeout;
    do {
        int found = 0;
        for (const std::string& line : LogLines())
            if (line.rfind(prefix, 0) == 0 && ++found >= count)
                return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

// The result is the raw wait status, not the exit code: exit(1) gives 256 and death by SIGTERM
// gives 15. -1 means the process was not collected in time. A collected pid leaves m_Games, so the
// destructor will not touch a number the system may reuse.
int cGameRun::WaitForExit(pid_t pid, std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    do {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            m_Games.erase(std::remove(m_Games.begin(), m_Games.end(), pid), m_Games.end());
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    return -1;
}

void cGameRun::Signal(pid_t pid, int signal) const {
    kill(pid, signal);
}

// This check reaps a process that has ended, so its exit status is lost to a later WaitForExit.
// Call WaitForExit first when the status matters.
bool cGameRun::IsRunning(pid_t pid) {
    int status = 0;
    pid_t done = waitpid(pid, &status, WNOHANG);
    return done == 0;
}

// The shell runs the text, so its quoting rules apply, and DISPLAY is set only for the first
// command in it. pclose waits for the command to finish. Errors are dropped and show only as
// missing output.
std::string cGameRun::Command(const std::string& command) const {
    std::string full = "DISPLAY=" + m_Display + " " + command + " 2>/dev/null";
    std::string output;
    if (FILE* pipe = popen(full.c_str(), "r")) {
        char buffer[256];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

std::string cGameRun::FindWindow(const std::string& name) const {
    std::istringstream tree(Command("xwininfo -root -children"));
    std::string line;
    // With the quotes included, "Game" does not match a window called "Game Editor". The first
    // field of a matching line is the window id that xdotool accepts.
    const std::string quoted = "\"" + name + "\"";
    while (std::getline(tree, line)) {
        std::size_t at = line.find(quoted);
        if (at == std::string::npos)
            continue;
        std::istringstream fields(line);
        std::string id;
        fields >> id;
        return id;
    }
    return "";
}

std::string cGameRun::WaitForWindow(const std::string& name,
                                    std::chrono::milliseconds timeout) const {
    auto end = std::chrono::steady_clock::now() + timeout;
    do {
        std::string id = FindWindow(name);
        if (!id.empty())
            return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < end);
    return "";
}

// The key goes to whichever window has the focus, so the focus is set and waited for first. The
// key stays down for at least 50 ms.
void cGameRun::PressKey(const std::string& window, const std::string& key) const {
    Command("xdotool windowfocus --sync " + window);
    Command("xdotool keydown " + key);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Command("xdotool keyup " + key);
}

bool cGameRun::Screenshot(const std::string& pngPath) const {
    Command("import -window root " + pngPath);
    return fs::exists(pngPath);
}

// A missing file reads as an empty string, which lets LogLines be polled before the game has
// created its log.
std::string cGameRun::ReadFile(const std::string& relative) const {
    std::ifstream in(PathOf(relative), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void cGameRun::WriteFile(const std::string& relative, const std::string& content) const {
    WriteText(PathOf(relative), content);
}

// Drops any existing [VIDEO] section, up to the next line starting with "[", and appends a new
// one, so repeated calls leave a single section. m_View is updated as well, to keep ClickVirtual
// in step with the window size.
void cGameRun::SetResolution(int resolution) {
    m_View = GameView::ForResolution(resolution);
    std::istringstream in(ReadFile("glimbar.ini"));
    std::string kept, line;
    bool video = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[')
            video = line == "[VIDEO]";
        if (!video)
            kept += line + "\n";
    }
    WriteFile("glimbar.ini", kept + "[VIDEO]\nRESOLUTION=" + std::to_string(resolution) + "\n");
}

GameView GameView::ForResolution(int resolution) {
    GameView view;
    if (resolution == 1) {
        view.width = 640;
        view.height = 480;
    } else if (resolution == 3) {
        view.width = 1024;
        view.height = 768;
    }
    // The window is centred on a 1024x768 screen: 640x480 starts at 192,144 and the full size at
    // 0,0. Resolutions other than 1 and 3 keep the default size of GameView.
    view.x = (1024 - view.width) / 2;
    view.y = (768 - view.height) / 2;
    return view;
}

std::vector<std::string> cGameRun::LogLines() const {
    std::vector<std::string> lines;
    std::istringstream in(ReadFile("glimbar.log"));
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

double RecordingRms(const std::string& raw, double from, double to) {
    // The recording is 44100 frames a second of two 16-bit samples, 4 bytes a frame. From 0.5 to
    // 1.0 covers bytes 88200 to 176400, or 44100 samples. Rounding to whole frames before
    // multiplying keeps the start on a sample boundary. An end past the data is cut back, and an
    // empty range gives 0.
    const std::size_t begin = static_cast<std::size_t>(std::max(0.0, from) * 44100) * 4;
    const std::size_t end = std::min(raw.size(), static_cast<std::size_t>(to * 44100) * 4);
    double sum = 0.0;
    std::size_t n = 0;
    for (std::size_t i = begin; i + 1 < end; i += 2, ++n) {
        std::int16_t v;
        std::memcpy(&v, raw.data() + i, 2);
        sum += static_cast<double>(v) * v;
    }
    return n ? std::sqrt(sum / n) : 0.0;
}

// Each pair gives the two position numbers of a brick line: Level(1, {{50, 90}}) yields the line
// "2,1,50.00,90.00,0.00,-1,-1,1". The text is one level block; the caller supplies the file's
// header.
std::string Level(int index, const std::vector<std::pair<int, int>>& bricks) {
    std::string block = "L=" + std::to_string(index) + "\nTh=0\nBack=back0\nbr{\n";
    for (const auto& brick : bricks)
        block += "2,1," + std::to_string(brick.first) + ".00," + std::to_string(brick.second) +
                 ".00,0.00,-1,-1,1\n";
    return block + "}br\n";
}

void Wait(double seconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(seconds * 1000)));
}

// Expected entries are prefixes, and other lines may stand between their matches. Stepping past
// each match means that two equal entries need two separate lines. missing is written only on
// failure, with the first entry not found.
bool ContainsInOrder(const std::vector<std::string>& lines,
                     const std::vector<std::string>& expected, std::string* missing) {
    std::size_t at = 0;
    for (const std::string& want : expected) {
        while (at < lines.size() && lines[at].rfind(want, 0) != 0)
            ++at;
        if (at == lines.size()) {
            if (missing)
                *missing = want;
            return false;
        }
        ++at;
    }
    return true;
}
