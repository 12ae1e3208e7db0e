#include "game/control/GameConstants.h"

float rk1 = 0.1f;
float rk2 = 0.1f;
float ra = 1.22f;
float rr1 = 0.7f;
float rr2 = 0.7f;

float speed_rot_back = 100.0f;
float step_rot = 3.0f;
float break_vibra_delta = 1.0f;
float vel_break_vibra = 1.0f;
float racket_vel_drunk = 180.0f;
float bound_drunk = 45.0f;
float time_drunk = 20.0f;
float bound_attraction = 0.0f;
float force_attraction = 5.0f;

float s300_radius_destroy = 5.0f;
float next_level_prize_delta = 60.0f;

int min_count_end = 1;
float delta_hameleon = 2.0f;
float obj_speed_rot = 20.0f;
float brick_rot = 20.0f;

float prizes_mass[3] = {120.0f, 100.0f, 50.0f};
float start_vel[3] = {10.0f, 20.0f, 30.0f};
float max_speed[3] = {32.0f, 50.0f, 64.0f};
float ball_delta_time[3] = {0.2f, 0.15f, 0.1f};
float delta_speed[3] = {0.1f, 0.1f, 0.2f};
float time_stick = 3.0f;
float ball_vel_drunk = 10.0f;
float delta_drunk = 1.0f;
float delta_blink = 1.0f;
float start_rot_vel = 360.0f;
