#pragma once
// An ambient car on a loop of waypoints. It drives straight at a speed drawn anew every physics step
// (6 to 13 m/s) and takes each waypoint's heading as it reaches it. All cars halt together at a red light
// and drive on together (the shared stop_moving); a car the player's bus runs into blows up 0.7 s later
// and comes back 10 s after that where it was.
//
// It is a kinematic body with a solid collider, so the bus's hit is a contact the physics reports and
// the bus, not the car, is pushed.

#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/component.h"

namespace audio {
class Source;
}

class moving_car : public core::Component {
public:
    // Every car drives while this is true and stands while it is false (the name says the opposite).
    // Shared by all cars and kept across scene loads; a scene's cars set it when they wake (see awake).
    static inline bool stop_moving = false;

    std::vector<core::Ref<core::GameObject>> drons_moves_point;  // the loop, in driving order
    int start_point = 0;
    int count = 0;                      // the waypoint being driven to
    core::Ref<core::GameObject> temp;   // that waypoint
    float speed = 0;                    // metres per second, this step
    core::Ref<core::GameObject> explosion_particle;  // placed where the car blows up
    audio::ClipPtr explosion_sound;
    core::Ref<audio::Source> adsource;

    // A scene starts with its cars driving, whatever the cars of the scene before were doing when it went.
    void awake() override { stop_moving = true; }
    void start() override;
    void fixed_update() override;
    void on_trigger_enter(const core::Collision& other) override;
    void on_trigger_stay(const core::Collision& other) override;
    void on_collision_enter(const core::Collision& other) override;
    void on_collision_exit(const core::Collision& other) override;

    // Blows the car up: the explosion where it stands, its sound, the car hidden until come_back.
    void destroy_car();
    void come_back();

    static void reset_statics() { stop_moving = false; }

private:
    bool hit_ = false;  // from the bus's hit until the car is back
};

// The police car's lamps and siren: red and blue swap every 0.4 s (blue first), never both lit; the
// siren, the car's own looping source, sounds at 0.7 while the game plays and is silent before play
// starts and while paused.
class police_siran : public core::Component {
public:
    core::Ref<core::GameObject> red, blue;
    bool is_change = false;  // the next swap lights red

    void start() override;
    // Every frame rather than every physics step: a paused game runs no physics steps, and its siren
    // must fall silent all the same.
    void update() override;
    void change_lights();

private:
    core::Ref<audio::Source> siren_;
};
