#pragma once
// The AI driver: steers its vehicle controller through a course of waypoints, never faster than
// max_speed (km/h), slowing for the turns ahead. Switched off (the component disabled, also when its
// object is copied from a template in that state), it holds the vehicle on its handbrake.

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
    void hold() const;
    core::Ref<Controller> controller_;  // the one on its object, found when it wakes
    bool finished_ = false;
    bool warned_ = false;
};

}  // namespace vehicle
