#pragma once

// The start-up picture: a borderless 320 x 240 window centred on the desktop
// and kept on top, showing the picture built into the program, while the game
// loads.
class cSplash {
public:
    cSplash() = default;
    ~cSplash();
    cSplash(const cSplash&) = delete;
    cSplash& operator=(const cSplash&) = delete;

    // Opens, draws and shows the window at once.  False when it cannot.
    bool Open();
    void Close();
    bool IsOpen() const { return m_window != nullptr; }

    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

private:
    void* m_window = nullptr;
};
