#pragma once
// The AI driver: steers its vehicle controller through a course of waypoints, never faster than
// max_speed (km/h), slowing for the turns ahead. Switched off (the component disabled, also when its
// object is copied from a template in that state), it holds the vehicle on its handbrake.
//
// With `recover` set it gets itself out of trouble, as a racing opponent must: standing still for
// stuck_seconds although it means to drive, it backs off for back_off_seconds steering the other way,
// and drives on; when that has not helped twice, or it lies turned over, or it is further than
// off_line_distance from its line for reset_seconds (or falls below fall_height), it is put back on its
// line, upright and at rest, at the last waypoint it passed, facing the one it drives to.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace vehicle {

class Controller;

class AIDriver : public core::Component {
public:
    std::vector<core::Ref<core::GameObject>> waypoints;  // in driving order; empty entries are skipped
    float max_speed = 60;       // km/h
    bool loop = false;          // after the last waypoint, round again; otherwise stop there
    float reach_distance = 5;   // a waypoint counts as reached this close (metres)
    float corner_speed = 25;    // km/h into a right-angle turn
    float braking = 4;          // m/s² it plans to slow down with
    int current = 0;            // index of the waypoint it drives to

    bool recover = false;
    float stuck_seconds = 2;
    float back_off_seconds = 1.5f;
    float reset_seconds = 4;
    float off_line_distance = 15;  // metres from the line between the last waypoint passed and `current`
    float fall_height = -5;
    int recoveries = 0;            // times it was put back on its line

    bool finished() const { return finished_; }
    void restart();

    void awake() override;
    void start() override;
    void on_disable() override;
    void fixed_update() override;

private:
    Controller* controller() const { return controller_.get(); }
    core::GameObject* waypoint(int index) const;
    int next_index(int index) const;  // the next entry that is set, or -1
    int previous_index(int index) const;  // the entry before that is set, or -1
    void hold() const;
    // Recovery, before the drive of this step: true while it backs off (the input is written).
    bool recovering(Controller& c, float wanted);
    void put_back(const char* why);
    float line_distance(core::Vector3 at) const;
    core::Ref<Controller> controller_;  // the one on its object, found when it wakes
    bool finished_ = false;
    bool warned_ = false;
    float stuck_ = 0, turned_ = 0, off_line_ = 0;  // seconds in each kind of trouble, now
    float backing_ = 0;                            // seconds of backing off left
    int back_offs_ = 0;                            // since the last waypoint reached
    float moving_ = 0;                             // seconds of driving well since the last back-off
    float last_steer_ = 0;
};

}  // namespace vehicle
