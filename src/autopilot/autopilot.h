#pragma once
// The autopilot drives the player's bus as a good player would. It reads the goal the level shows now
// (goal.h), plans a course to it along the scene's roads (road_graph.h), and hands the course to the
// vehicle package's AI driver on the bus, in place of the player's driver: so the bus is driven through
// the same driver input as the keyboard gives (throttle, brake, steering, handbrake), never moved by hand.
// On top of the AI driver it sets the speed: slow enough for the bends and the stop ahead, and slower
// still, down to a standstill, for a body in the way. It presses the intro's start button, waits at a
// stop while the passengers walk, and after a result presses next (or restart) unless told to stop there.
//
// There is one autopilot in a run, on an object that survives scene loads (autopilot_of). It is off
// until engaged; any key or touch of the player takes the wheel back.

#include <string>
#include <vector>

#include "autopilot/course.h"
#include "autopilot/goal.h"
#include "autopilot/outcome.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace physics {
class Body;
}
namespace vehicle {
class AIDriver;
}

namespace autopilot {

class Autopilot : public core::Component {
public:
    // After a result, press next (or restart after a failure) and drive on. The playtest stops there.
    bool go_on = true;
    // Seconds of real time a panel stays on screen before the autopilot presses on.
    float panel_pause = 1.5f;

    bool engaged() const { return engaged_; }
    void engage();
    // The player's driver gets the bus back.
    void disengage();

    // What it does now: "off", "intro", "driving", "at a stop", "no goal", "held by traffic", "stuck",
    // "won", "failed".
    const std::string& state() const { return state_; }
    // The goal driven to (its object's path); empty with none.
    const std::string& goal() const { return goal_.what; }
    // The level's result as far as it has seen, since the level started.
    Outcome outcome() const { return outcome_; }
    // Simulated seconds the bus has stood still although it was meant to drive.
    float stuck_seconds() const { return stuck_seconds_; }
    const Course& course() const { return course_; }

    void awake() override;
    void update() override;
    void fixed_update() override;

private:
    bool player_input() const;
    void watch_results();
    void press_panels();
    bool take_bus();
    void release_bus();
    void refresh_goal();
    void plan();
    float traffic_speed(float at) const;
    void find_traffic();

    bool engaged_ = false;
    std::string state_ = "off";
    Outcome outcome_ = Outcome::None;
    std::uint64_t events_seen_ = 0;  // the sequence number of the last event read
    double panel_since_ = -1;  // real time the panel to press was first seen, -1 for none
    double next_panel_look_ = 0;

    core::Ref<physics::Body> bus_;
    int steps_to_bus_ = 0;
    core::Ref<vehicle::AIDriver> driver_;
    Goal goal_;
    bool has_goal_ = false;
    int steps_to_search_ = 0;
    Course course_;
    bool replan_ = true;
    core::Vector3 last_position_;
    float stuck_seconds_ = 0;
    float replan_when_stuck_ = 0;
    float finished_seconds_ = 0;
    std::vector<core::Ref<physics::Body>> traffic_;
    int steps_to_traffic_ = 0;

    core::Ref<core::GameObject> mark_;
    core::Ref<core::GameObject> points_;  // the course's points, as objects for the AI driver
};

// The autopilot of the run, made (off) on first use on an object kept across scene loads.
Autopilot& autopilot_of(core::Engine& engine);

}  // namespace autopilot
