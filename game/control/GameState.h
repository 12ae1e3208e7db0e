#pragma once

// The game's top state: who is in charge of input and whether play runs.
enum GameState : int {
    GS_PLAYING = 1, // the play block of the tick runs and input drives the bats
    GS_MENU = 2,    // a menu or dialog is in charge; a loaded level stays frozen
};

// The phase within a level.
enum GamePhase : int {
    GP_PLAY = 0,
    GP_LEVEL_WON = 1,
    GP_GAME_OVER = 2,
    GP_LEVEL_START_WAIT = 3, // level shown, the ball waits on the bat
};

// What cGame::Init reports to the program entry.
enum InitResult : int {
    INIT_OK = 0,
    INIT_ENGINE_FAILED = 1,   // the render engine cannot start
    INIT_NO_DISPLAY_MODE = 2, // the settings cannot be applied
};

// Commands a key or mouse input can be bound to.
enum InputCommand : int {
    IC_MOVE_LEFT = 1,
    IC_MOVE_RIGHT = 2,
    IC_FIRE = 3,
    IC_SELECT_PRIZE = 4, // bound, without effect
    IC_ROTATE_LEFT = 5,
    IC_ROTATE_RIGHT = 6,
};

// Key codes of the mouse in the key-binding map, above every key's code.
enum MouseKey : unsigned {
    KEY_MOUSE_MOVE = 100000,
    KEY_MOUSE_LEFT = 100001,
    KEY_MOUSE_SELECT = 100002, // bound to select prize; nothing looks it up
    KEY_WHEEL_FORWARD = 100003,
    KEY_WHEEL_BACKWARD = 100004,
};

// One entry of the key-binding map: which player's bat gets which command.
struct KeyBinding {
    int player = 1;
    InputCommand command = IC_MOVE_LEFT;
};
