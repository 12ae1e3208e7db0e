/*
 * Holds the game's tuning values as plain globals and lets the settings file override them. Each
 * global starts with a built-in default; kTable ties a section and key to the global's address and
 * type, and LoadGameConstants walks that table, parsing the text it finds into the global. A value
 * that is absent or empty in the file keeps what the global already held. The triple parsers and
 * the table are also available to other code.
 */
#include "game/control/GameConstants.h"

#include "app/IniFile.h"
#include "app/TextInput.h"

#include <climits>
#include <cmath>
#include <cstdlib>

float racket_k = 0.3f;
// Triples must have exactly this room: the parsers write through a bare pointer at indexes 0 to 2
// and can't check the array's length.
float time_freeze[3] = {0.2f, 0.5f, 0.8f};
int score_add_life = 50000;
float speed_rot_back = 100.0f;
float step_rot = 3.0f;
float k_rot = 0.25f;
float rk1 = 0.1f;
float rk2 = 0.1f;
float ra = 1.22f;
float rr1 = 0.7f;
float rr2 = 0.7f;
int num_bullets = 400;
float delta_bomb = 2.0f;
float time_bomb = 5.0f;
float mass_bomb = 60.0f;
int monstekill = 15;
int num_s300 = 5;
float success_time = 3.0f;
float break_vibra_delta = 1.0f;
float vel_break_vibra = 1.0f;
// The file key is plain vel_drunk. The ball section has a key of the same name, so the two globals
// carry a prefix to stay apart; compare ball_vel_drunk.
float racket_vel_drunk = 180.0f;
float bound_drunk = 45.0f;
float time_drunk = 20.0f;
float time_attraction = 30.0f;
float bound_attraction = 0.0f;
float force_attraction = 5.0f;
int num_cannon = 5;
float cannon_y = 5.0f;
float cannon_delta = 5.0f;
float cannon_time = 2.0f;
float cannon_h = 10.0f;
float cannon_radius = 5.0f;
int money0 = 1000;
int money1 = 2000;
int money2 = 3000;
int money_prizes = 50;
int new_money_prizes = 10;
float prizes_mass[3] = {120.0f, 100.0f, 50.0f};
float s300_radius_destroy = 5.0f;
float next_level_prize_delta = 60.0f;
float flamer_volume = 10.0f;
float flamer_volume_dec_speed = 1.0f;
float flamer_bullets_delta_time = 0.1f;
float flamer_length = 10.0f;
int brick0 = 100;
int brick_p0 = 1000;
int brick_p1 = 2000;
int brick_p2 = 3000;
int min_count = 5;
float delta_explosion = 0.5f;
int min_count_end = 1;
int num_bricks_became_prize = 5;
float time_invisible = 10.0f;
float delta_hameleon = 2.0f;
float explosion_radius = 5.0f;
float explosion_radius_chain = 5.0f;
float time_invisible_blinking = 1.0f;
float time_invisible_delta_blinking = 0.2f;
float obj_speed_rot = 20.0f;
float brick_rot = 20.0f;
int start_ani_frame = 15;
float start_vel[3] = {10.0f, 20.0f, 30.0f};
float max_speed[3] = {32.0f, 50.0f, 64.0f};
// The key delta_time occurs in the ball, monster, stars and camera sections. Each has its own
// global, and the camera's is a single float while the other three are triples, so the section
// matters when looking one up.
float ball_delta_time[3] = {0.2f, 0.15f, 0.1f};
float delta_speed[3] = {0.1f, 0.1f, 0.2f};
float time_stick = 3.0f;
float time_last = 10.0f;
float k_speed_up = 2.0f;
float time_blink = 20.0f;
float delta_blink = 1.0f;
float time_random = 20.0f;
float time_defence = 10.0f;
float time_explosion_ball = 10.0f;
float ball_vel_drunk = 10.0f;
float delta_drunk = 1.0f;
float time_drunk_ball = 20.0f;
float start_rot_vel = 360.0f;
float correct_rot_vel = 0.1f;
float loose_rot_vel = 0.3f;
float rot_k = 100.0f;
float rot_time = 0.2f;
int monster_money[3] = {200, 200, 200};
float monster_delta_time[3] = {10.0f, 10.0f, 3.0f};
int max_count[3] = {2, 2, 2};
float monster_speed[3] = {10.0f, 10.0f, 5.0f};
float delta_time_repair[3] = {4.0f, 3.0f, 2.0f};
float time_after_dead = 0.0f;
float time_good_guards = 10.0f;
float time_good_delta = 4.0f;
float time_crazy_guards = 40.0f;
float time_crazy_delta = 4.0f;
float snow_speed = 10.0f;
float stars_delta_time[3] = {5.0f, 4.0f, 3.0f};
float camera_delta_time = 0.05f;
float max_displacement = 1.0f;
float vibra_time = 1.0f;
float gravitator_radius = 5.0f;
float gravitator_power = 5.0f;
float teleport_time = 0.3f;
float time_prize_text = 2.5f;
float delta_time_prize_text = 0.03f;
// Declared int among floats, so its row is GCT_INT and its text goes through ParseInt rather than
// atof.
int vel_prize_text = 1;
float vel_icon_blinking = 1.0f;

namespace {

// The target is untyped, so the type column is the sole record of what it points to.
// LoadGameConstants casts by that column: a GCT_FLOAT row on an int would store float bits in it,
// and a triple row on a single variable would write past it. Single values are given with &, while
// arrays decay to a pointer to their first element. A new constant needs both a global and a row
// here; without the row the file can't change it.
const GameConstantEntry kTable[] = {
    {"racket", "k", GCT_FLOAT, &racket_k},
    {"racket", "time_freeze", GCT_FLOAT_TRIPLE, time_freeze},
    {"racket", "score_add_life", GCT_INT, &score_add_life},
    {"racket", "speed_rot_back", GCT_FLOAT, &speed_rot_back},
    {"racket", "step_rot", GCT_FLOAT, &step_rot},
    {"racket", "k_rot", GCT_FLOAT, &k_rot},
    {"racket", "rk1", GCT_FLOAT, &rk1},
    {"racket", "rk2", GCT_FLOAT, &rk2},
    {"racket", "ra", GCT_FLOAT, &ra},
    {"racket", "rr1", GCT_FLOAT, &rr1},
    {"racket", "rr2", GCT_FLOAT, &rr2},
    {"racket", "num_bullets", GCT_INT, &num_bullets},
    {"racket", "delta_bomb", GCT_FLOAT, &delta_bomb},
    {"racket", "time_bomb", GCT_FLOAT, &time_bomb},
    {"racket", "mass_bomb", GCT_FLOAT, &mass_bomb},
    {"racket", "monstekill", GCT_INT, &monstekill},
    {"racket", "num_s300", GCT_INT, &num_s300},
    {"racket", "success_time", GCT_FLOAT, &success_time},
    {"racket", "break_vibra_delta", GCT_FLOAT, &break_vibra_delta},
    {"racket", "vel_break_vibra", GCT_FLOAT, &vel_break_vibra},
    {"racket", "vel_drunk", GCT_FLOAT, &racket_vel_drunk},
    {"racket", "bound_drunk", GCT_FLOAT, &bound_drunk},
    {"racket", "time_drunk", GCT_FLOAT, &time_drunk},
    {"racket", "time_attraction", GCT_FLOAT, &time_attraction},
    {"racket", "bound_attraction", GCT_FLOAT, &bound_attraction},
    {"racket", "force_attraction", GCT_FLOAT, &force_attraction},
    {"racket", "num_cannon", GCT_INT, &num_cannon},
    {"racket", "cannon_y", GCT_FLOAT, &cannon_y},
    {"racket", "cannon_delta", GCT_FLOAT, &cannon_delta},
    {"racket", "cannon_time", GCT_FLOAT, &cannon_time},
    {"racket", "cannon_h", GCT_FLOAT, &cannon_h},
    {"racket", "cannon_radius", GCT_FLOAT, &cannon_radius},
    {"prizes", "money0", GCT_INT, &money0},
    {"prizes", "money1", GCT_INT, &money1},
    {"prizes", "money2", GCT_INT, &money2},
    {"prizes", "money_prizes", GCT_INT, &money_prizes},
    {"prizes", "new_money_prizes", GCT_INT, &new_money_prizes},
    {"ball", "prizes_mass", GCT_FLOAT_TRIPLE, prizes_mass},
    {"prizes", "s300_radius_destroy", GCT_FLOAT, &s300_radius_destroy},
    {"prizes", "next_level_prize_delta", GCT_FLOAT, &next_level_prize_delta},
    {"prizes", "flamer_volume", GCT_FLOAT, &flamer_volume},
    {"prizes", "flamer_volume_dec_speed", GCT_FLOAT, &flamer_volume_dec_speed},
    {"prizes", "flamer_bullets_delta_time", GCT_FLOAT, &flamer_bullets_delta_time},
    {"prizes", "flamer_length", GCT_FLOAT, &flamer_length},
    {"bricks", "brick0", GCT_INT, &brick0},
    {"bricks", "brick_p0", GCT_INT, &brick_p0},
    {"bricks", "brick_p1", GCT_INT, &brick_p1},
    {"bricks", "brick_p2", GCT_INT, &brick_p2},
    {"bricks", "min_count", GCT_INT, &min_count},
    {"bricks", "delta_explosion", GCT_FLOAT, &delta_explosion},
    {"bricks", "min_count_end", GCT_INT, &min_count_end},
    {"bricks", "num_bricks_became_prize", GCT_INT, &num_bricks_became_prize},
    {"bricks", "time_invisible", GCT_FLOAT, &time_invisible},
    {"bricks", "delta_hameleon", GCT_FLOAT, &delta_hameleon},
    {"bricks", "explosion_radius", GCT_FLOAT, &explosion_radius},
    {"bricks", "explosion_radius_chain", GCT_FLOAT, &explosion_radius_chain},
    {"bricks", "time_invisible_blinking", GCT_FLOAT, &time_invisible_blinking},
    {"bricks", "time_invisible_delta_blinking", GCT_FLOAT, &time_invisible_delta_blinking},
    {"bricks", "obj_speed_rot", GCT_FLOAT, &obj_speed_rot},
    {"bricks", "brick_rot", GCT_FLOAT, &brick_rot},
    {"bricks", "start_ani_frame", GCT_INT, &start_ani_frame},
    {"ball", "start_vel", GCT_FLOAT_TRIPLE, start_vel},
    {"ball", "max_speed", GCT_FLOAT_TRIPLE, max_speed},
    {"ball", "delta_time", GCT_FLOAT_TRIPLE, ball_delta_time},
    {"ball", "delta_speed", GCT_FLOAT_TRIPLE, delta_speed},
    {"ball", "time_stick", GCT_FLOAT, &time_stick},
    {"ball", "time_last", GCT_FLOAT, &time_last},
    {"ball", "k_speed_up", GCT_FLOAT, &k_speed_up},
    {"ball", "time_blink", GCT_FLOAT, &time_blink},
    {"ball", "delta_blink", GCT_FLOAT, &delta_blink},
    {"ball", "time_random", GCT_FLOAT, &time_random},
    {"ball", "time_defence", GCT_FLOAT, &time_defence},
    {"ball", "time_explosion_ball", GCT_FLOAT, &time_explosion_ball},
    {"ball", "vel_drunk", GCT_FLOAT, &ball_vel_drunk},
    {"ball", "delta_drunk", GCT_FLOAT, &delta_drunk},
    {"ball", "time_drunk_ball", GCT_FLOAT, &time_drunk_ball},
    {"ball", "start_rot_vel", GCT_FLOAT, &start_rot_vel},
    {"ball", "correct_rot_vel", GCT_FLOAT, &correct_rot_vel},
    {"ball", "loose_rot_vel", GCT_FLOAT, &loose_rot_vel},
    {"ball", "rot_k", GCT_FLOAT, &rot_k},
    {"ball", "rot_time", GCT_FLOAT, &rot_time},
    {"monster", "money", GCT_INT_TRIPLE, monster_money},
    {"monster", "delta_time", GCT_FLOAT_TRIPLE, monster_delta_time},
    {"monster", "max_count", GCT_INT_TRIPLE, max_count},
    {"monster", "speed", GCT_FLOAT_TRIPLE, monster_speed},
    {"monster", "delta_time_repair", GCT_FLOAT_TRIPLE, delta_time_repair},
    {"monster", "time_after_dead", GCT_FLOAT, &time_after_dead},
    {"monster", "time_good_guards", GCT_FLOAT, &time_good_guards},
    {"monster", "time_good_delta", GCT_FLOAT, &time_good_delta},
    {"monster", "time_crazy_guards", GCT_FLOAT, &time_crazy_guards},
    {"monster", "time_crazy_delta", GCT_FLOAT, &time_crazy_delta},
    {"monster", "snow_speed", GCT_FLOAT, &snow_speed},
    {"stars", "delta_time", GCT_FLOAT_TRIPLE, stars_delta_time},
    {"camera", "delta_time", GCT_FLOAT, &camera_delta_time},
    {"camera", "max_displacement", GCT_FLOAT, &max_displacement},
    {"camera", "vibra_time", GCT_FLOAT, &vibra_time},
    {"addins", "gravitator_radius", GCT_FLOAT, &gravitator_radius},
    {"addins", "gravitator_power", GCT_FLOAT, &gravitator_power},
    {"addins", "teleport_time", GCT_FLOAT, &teleport_time},
    {"other", "time_prize_text", GCT_FLOAT, &time_prize_text},
    {"other", "delta_time_prize_text", GCT_FLOAT, &delta_time_prize_text},
    {"other", "vel_prize_text", GCT_INT, &vel_prize_text},
    {"other", "vel_icon_blinking", GCT_FLOAT, &vel_icon_blinking},
};

// Truncates toward zero; values beyond the int range (and NaN) clamp instead
// of overflowing.
int FloatToIntClamped(double value) {
    // Tested first because every ordered comparison with NaN is false: it would pass both range
    // checks below and reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    // INT_MAX and INT_MIN are exact in a double where int has 32 bits, so the limits themselves
    // are not rounded. For example 3e9 gives 2147483647, while -2.9 passes both checks and is cut
    // to -2.
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

// Splits at single spaces; calls store(index, token) for up to three tokens.
template <typename Store> void ParseTriple(const std::string& value, Store store) {
    int index = 0;
    std::string token;
    for (char c : value) {
        // Anything after the third value is ignored: in "1 2 3 4" the space after 3 stores index 2
        // and raises index to 3, and the next character ends the parse.
        if (index >= 3)
            return;
        // Each space closes a token, even an empty one, so a doubled or leading space uses up a
        // slot. "1  2" stores "1", "" and "2", and since atof reads an empty string as 0, the
        // triple becomes 1, 0, 2.
        if (c == ' ') {
            store(index++, token);
            token.clear();
        } else {
            token += c;
        }
    }
    // The last value usually has no space behind it and is stored here. With "0.2 0.5 0.8" the
    // loop stores the first two and this stores 0.8 at index 2. The empty check keeps a trailing
    // space, as in "10 20 ", from writing a zero into the third slot.
    if (index < 3 && !token.empty())
        store(index, token);
}

} // namespace

// Slots without a token are left alone, so a short value overrides just the front of the triple:
// "12" on start_vel gives 12, 20, 30. A token that isn't a number does overwrite its slot, with 0.
void ParseFloatTriple(const std::string& value, float* target) {
    ParseTriple(value, [target](int i, const std::string& token) {
        target[i] = static_cast<float>(std::atof(token.c_str()));
    });
}

// Tokens are read as doubles and then cut, so "2.9" gives 2 and "1e3" gives 1000, and a value too
// large for an int ends at the limit instead of being undefined.
void ParseIntTriple(const std::string& value, int* target) {
    ParseTriple(value, [target](int i, const std::string& token) {
        target[i] = FloatToIntClamped(std::atof(token.c_str()));
    });
}

const GameConstantEntry* GameConstantTable(int& count) {
    // Works only while kTable is a true array in this scope; on a pointer, sizeof would give the
    // pointer's size and a wrong count. The returned table is static, so the caller never frees
    // it.
    count = static_cast<int>(sizeof kTable / sizeof kTable[0]);
    return kTable;
}

// The file is looked for in the current directory, which is why cGame::Init returns to the start
// directory before calling this. A missing file leaves all the globals unchanged. Calling it again
// applies the file anew but does not bring back defaults for keys that have since been removed.
void LoadGameConstants() {
    cIniFile file("glimbar.set", INI_MODE_READ);
    if (file.GetMode() == INI_MODE_NONE)
        return;
    IniSections& sections = file.GetSections();
    // The table drives the search, not the file, so unknown sections and keys in the file are
    // passed over without a message.
    for (const GameConstantEntry& entry : kTable) {
        auto section = sections.find(entry.section);
        if (section == sections.end())
            continue;
        auto key = section->second.find(entry.key);
        // An empty value counts as absent; parsed, it would turn the default into 0. The end test
        // has to stay first, since key can't be dereferenced when nothing was found.
        if (key == section->second.end() || key->second.empty())
            continue;
        const std::string& value = key->second;
        switch (entry.type) {
        // Text that doesn't start with a number, such as "abc", makes atof return 0, and that 0
        // replaces the default. Trailing text is ignored, so "0.5 s" gives 0.5.
        case GCT_FLOAT:
            *static_cast<float*>(entry.target) = static_cast<float>(std::atof(value.c_str()));
            break;
        // FloatToIntClamped is local to this file and serves the int triples; a single integer
        // takes its conversion rules from ParseInt.
        case GCT_INT:
            *static_cast<int*>(entry.target) = ParseInt(value);
            break;
        // The parser writes straight into the global array, so slots that the file's value doesn't
        // reach keep their earlier numbers.
        case GCT_FLOAT_TRIPLE:
            ParseFloatTriple(value, static_cast<float*>(entry.target));
            break;
        case GCT_INT_TRIPLE:
            ParseIntTriple(value, static_cast<int*>(entry.target));
            break;
        }
    }
}
