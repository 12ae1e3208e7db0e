#pragma once

// Reads the game-constants file "glimbar.set" of the current directory; every
// absent key keeps its built-in value.
void LoadGameConstants();

// Tuning values with their built-in defaults, named after their keys.  Keys
// that two sections share carry the section name in front.  Triples are
// indexed by the difficulty (0 easy, 1 normal, 2 hard).

// [racket]: the bounce direction off the bat.
extern float rk1; // hit offsets (fraction of the half width) below this aim from the inner focus
extern float rk2; // hit offsets above 1 - rk2 leave at the edge angle
extern float ra;  // the edge angle in radians, measured from the bat's surface
extern float rr1; // depth of the inner focus below the bat's top face
extern float rr2; // depth of the focus used for the middle offsets

// [racket]: the bat's motion.
extern float speed_rot_back;    // spring-back speed, degrees per second
extern float step_rot;          // key turn speed factor
extern float break_vibra_delta; // depth of the hit dip
extern float vel_break_vibra;   // speed at which the dip comes back up
extern float racket_vel_drunk;  // sway speed of a drunk bat, degrees per second
extern float bound_drunk;       // largest sway angle of a drunk bat
extern float time_drunk;        // seconds a drunk bat stays drunk
extern float bound_attraction;  // balls above this height are not pulled to the bat
extern float force_attraction;  // pull of the attraction prize (used squared)

// [prizes]
extern float s300_radius_destroy;    // area damage radius of a missile
extern float next_level_prize_delta; // seconds between two next-level prizes

// [bricks]
extern int min_count_end;    // bricks left that start the next-level prize
extern float delta_hameleon; // seconds between two colour changes of a chameleon
extern float obj_speed_rot;  // turn speed of overlays and explosive bricks
extern float brick_rot;      // turn speed of spinning bricks

// [ball]
extern float prizes_mass[3];     // mass of a prize capsule
extern float start_vel[3];       // speed of a new ball
extern float max_speed[3];       // no speed step beyond this
extern float ball_delta_time[3]; // seconds between two speed steps
extern float delta_speed[3];     // speed added by one step
extern float time_stick;         // seconds a caught ball stays on the bat
extern float ball_vel_drunk;     // sway speed of a drunk ball
extern float delta_drunk;        // sway amplitude of a drunk ball
extern float delta_blink;        // blink period of a blinking ball
extern float start_rot_vel;      // spin of a held ball, degrees per second
