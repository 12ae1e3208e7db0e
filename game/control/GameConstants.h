#pragma once

#include <string>

// Reads the game-constants file "glimbar.set" of the current directory; every
// absent key keeps its built-in value.  A missing file keeps them all.
void LoadGameConstants();

// Parse "a b c" into up to three elements; elements without a value keep
// theirs, an empty token (two spaces) stores 0.  Ints are truncated toward
// zero and clamped to the int range.
void ParseFloatTriple(const std::string& value, float* target);
void ParseIntTriple(const std::string& value, int* target);

// Tuning values with their built-in defaults, named after their keys.  Keys
// that several sections share carry the section name in front (ball_delta_time,
// monster_delta_time, stars_delta_time, camera_delta_time, racket_vel_drunk,
// ball_vel_drunk), as do keys too short to stand alone (racket_k,
// monster_money, monster_speed).  Triples are indexed by the difficulty (0
// easy, 1 normal, 2 hard), except the robot-kind triples of [monster]
// (monster_delta_time, max_count, monster_speed).

// [racket]
extern float racket_k;
extern float time_freeze[3];
extern int score_add_life;   // points per extra life
extern float speed_rot_back; // spring-back speed, degrees per second
extern float step_rot;       // key turn speed factor
extern float k_rot;          // wheel turn factor
extern float rk1; // hit offsets (fraction of the half width) below this aim from the inner focus
extern float rk2; // hit offsets above 1 - rk2 leave at the edge angle
extern float ra;  // the edge angle in radians, measured from the bat's surface
extern float rr1; // depth of the inner focus below the bat's top face
extern float rr2; // depth of the focus used for the middle offsets
extern int num_bullets;
extern float delta_bomb;
extern float time_bomb;
extern float mass_bomb;
extern int monstekill; // robot kills per extra life
extern int num_s300;
extern float success_time;      // end sequence of a won level
extern float break_vibra_delta; // depth of the hit dip
extern float vel_break_vibra;   // speed at which the dip comes back up
extern float racket_vel_drunk;  // sway speed of a drunk bat, degrees per second
extern float bound_drunk;       // largest sway angle of a drunk bat
extern float time_drunk;        // seconds a drunk bat stays drunk
extern float time_attraction;
extern float bound_attraction; // balls above this height are not pulled to the bat
extern float force_attraction; // pull of the attraction prize (used squared)
extern int num_cannon;
extern float cannon_y;
extern float cannon_delta;
extern float cannon_time;
extern float cannon_h;
extern float cannon_radius;

// [prizes]
extern int money0;
extern int money1;
extern int money2;
extern int money_prizes; // level bonus
extern int new_money_prizes;
extern float s300_radius_destroy;    // area damage radius of a missile
extern float next_level_prize_delta; // seconds between two next-level prizes
extern float flamer_volume;
extern float flamer_volume_dec_speed;
extern float flamer_bullets_delta_time;
extern float flamer_length;

// [bricks]
extern int brick0;
extern int brick_p0;
extern int brick_p1;
extern int brick_p2;
extern int min_count;         // bricks left below which no rebuilding robot comes
extern float delta_explosion; // seconds between two generations of a chain
extern int min_count_end;     // bricks left that start the next-level prize
extern int num_bricks_became_prize;
extern float time_invisible;
extern float delta_hameleon; // seconds between two colour changes of a chameleon
extern float explosion_radius;
extern float explosion_radius_chain;
extern float time_invisible_blinking;
extern float time_invisible_delta_blinking;
extern float obj_speed_rot; // turn speed of overlays and explosive bricks
extern float brick_rot;     // turn speed of spinning bricks
extern int start_ani_frame; // frame from which a morph object fades

// [ball]
extern float prizes_mass[3];     // mass of a prize capsule
extern float start_vel[3];       // speed of a new ball
extern float max_speed[3];       // no speed step beyond this
extern float ball_delta_time[3]; // seconds between two speed steps
extern float delta_speed[3];     // speed added by one step
extern float time_stick;         // seconds a caught ball stays on the bat
extern float time_last;
extern float k_speed_up;
extern float time_blink;
extern float delta_blink; // blink period of a blinking ball
extern float time_random;
extern float time_defence;
extern float time_explosion_ball;
extern float ball_vel_drunk; // sway speed of a drunk ball
extern float delta_drunk;    // sway amplitude of a drunk ball
extern float time_drunk_ball;
extern float start_rot_vel; // spin of a held ball, degrees per second
extern float correct_rot_vel;
extern float loose_rot_vel;
extern float rot_k;
extern float rot_time;

// [monster]
extern int monster_money[3];
extern float monster_delta_time[3]; // wave period per robot kind
extern int max_count[3];            // per robot kind
extern float monster_speed[3];      // per robot kind
extern float delta_time_repair[3];
extern float time_after_dead;
extern float time_good_guards;
extern float time_good_delta;
extern float time_crazy_guards;
extern float time_crazy_delta;
extern float snow_speed;

// [stars]
extern float stars_delta_time[3];

// [camera]: the screen shake
extern float camera_delta_time; // seconds between two displacements
extern float max_displacement;  // the first displacement
extern float vibra_time;        // duration

// [addins]
extern float gravitator_radius;
extern float gravitator_power;
extern float teleport_time;

// [other]
extern float time_prize_text;
extern float delta_time_prize_text;
extern int vel_prize_text;
extern float vel_icon_blinking;

// One row of the constants file: where a key's value goes and how it is read.
enum GameConstantType : int {
    GCT_FLOAT,        // atof of the whole value
    GCT_INT,          // atoi of the whole value
    GCT_FLOAT_TRIPLE, // ParseFloatTriple
    GCT_INT_TRIPLE,   // ParseIntTriple
};

struct GameConstantEntry {
    const char* section;
    const char* key;
    GameConstantType type;
    void* target; // float, int, float[3] or int[3]
};

// Every constant of the file, in read order.
const GameConstantEntry* GameConstantTable(int& count);
