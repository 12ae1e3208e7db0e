#pragma once

// Texts and numbers shared by several subsystems, one definition each.

// Default name of the first player when the settings give none.
inline constexpr char DEFAULT_PLAYER_NAME[] = "Player1";

// Music and sound ids.
inline constexpr char MENU_MUSIC[] = "music000";
inline constexpr char LEVEL_WON_SOUND[] = "sound300"; // also the settings' test sound
inline constexpr char GAME_OVER_SOUND[] = "sound301";

// Sections and keys of the settings file.
inline constexpr char INI_VIDEO[] = "VIDEO";
inline constexpr char INI_GAMMA[] = "GAMMA";
inline constexpr char INI_RESOLUTION[] = "RESOLUTION";
inline constexpr char INI_FULLSCREEN[] = "FULLSCREEN";
inline constexpr char INI_VSYNC[] = "VSYNC";
inline constexpr char INI_DEPTH[] = "DEPTH";
inline constexpr char INI_BACK[] = "BACK";
inline constexpr char INI_SOUND[] = "SOUND";
inline constexpr char INI_SOUNDLEVEL[] = "SOUNDLEVEL";
inline constexpr char INI_MUSICLEVEL[] = "MUSICLEVEL";
inline constexpr char INI_ENABLE[] = "ENABLE";
inline constexpr char INI_CONTROLS1[] = "CONTROLS1";
inline constexpr char INI_CONTROLS2[] = "CONTROLS2";
inline constexpr char INI_SENSIVITY[] = "SENSIVITY";
inline constexpr char INI_LEFT[] = "LEFT";
inline constexpr char INI_RIGHT[] = "RIGHT";
inline constexpr char INI_ROTLEFT[] = "ROTLEFT";
inline constexpr char INI_ROTRIGHT[] = "ROTRIGHT";
inline constexpr char INI_ACTION[] = "ACTION";
inline constexpr char INI_SELPRIZE[] = "SELPRIZE";
inline constexpr char INI_ADVANCED[] = "ADVANCED";
inline constexpr char INI_DIFFICULTY[] = "DIFFICULTY";
inline constexpr char INI_DIFFLEVEL[] = "DIFFLEVEL";
inline constexpr char INI_OTHER[] = "OTHER";
inline constexpr char INI_USERNAME1[] = "USERNAME1";
inline constexpr char INI_MODE[] = "MODE";

// Field separator of the hiscore file.
inline constexpr char HISCORE_SEPARATOR[] = "@#$";

// The help document opened after a graphics-driver failure, unless the
// game-constants file names another.
inline constexpr char DEFAULT_HELP_FILE[] = "Docs//help.html";

// Layout fractions of the virtual 1024 x 768 screen.
inline constexpr float CONSOLE_LAYOUT_20 = 20.0f / 768.0f;
inline constexpr float CONSOLE_LAYOUT_80 = 80.0f / 768.0f;
inline constexpr float CONSOLE_LAYOUT_668 = 668.0f / 768.0f;
inline constexpr float MAIN_MENU_LAYOUT_46 = 46.0f / 1024.0f;
inline constexpr float MAIN_MENU_LAYOUT_145 = 145.0f / 1024.0f;
inline constexpr float HUD_LAYOUT_954 = 954.0f / 1024.0f;
inline constexpr float HUD_LAYOUT_942 = 942.0f / 1024.0f;
inline constexpr float HUD_LAYOUT_896 = 896.0f / 1024.0f;
inline constexpr float HUD_LAYOUT_28 = 28.0f / 1024.0f;
inline constexpr float HUD_LAYOUT_881 = 881.0f / 1024.0f;
inline constexpr float HUD_LAYOUT_72 = 72.0f / 1024.0f;
inline constexpr float HUD_LAYOUT_804 = 804.0f / 1024.0f;
inline constexpr float HUD_LAYOUT_814 = 814.0f / 1024.0f;
inline constexpr float NEW_GAME_LAYOUT_FACTOR = 0.25f;

// Field lines.  The bats run on two rows; the bottom wall lies 3 below the
// lower one, the reflector floor 1 above the bottom wall.
inline constexpr float BAT_ROW_Y_FRONT = -39.5f; // player 1
inline constexpr float BAT_ROW_Y_BACK = -35.5f;  // player 2
inline constexpr float BOTTOM_WALL_Y = BAT_ROW_Y_FRONT - 3.0f;
inline constexpr float REFLECTOR_FLOOR_Y = BOTTOM_WALL_Y + 1.0f;

// Starting radius of the firework ring of a won level.
inline constexpr float FIREWORKS_START_RADIUS = 20.0f;
