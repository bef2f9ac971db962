#pragma once
// Moves its object along a list of waypoints at a steady speed (scaled time, so a paused game stops
// it), looping or stopping at the last one, with pause and resume.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace core {
class GameObject;
class Registry;
}  // namespace core

namespace paths {

class PathFollower : public core::Component {
public:
    std::vector<core::Ref<core::GameObject>> waypoints;  // empty entries are skipped
    float speed = 2;              // units per second
    bool loop = true;             // after the last waypoint, on to the first again
    bool face_direction = true;   // turn (upright) to face the way it walks
    bool paused = false;
    int current = 0;              // index of the waypoint it walks to

    void pause() { paused = true; }
    void resume() { paused = false; }
    bool is_paused() const { return paused; }
    // A path that does not loop is done once its last waypoint is reached.
    bool finished() const { return finished_; }
    // Starts over from the first waypoint (from where it stands).
    void restart();

    void start() override;
    void update() override;

private:
    core::GameObject* target_at(int index) const;
    bool finished_ = false;
    bool warned_ = false;
    // The waypoint it was last turned to face, that waypoint's transform version then, and its own
    // transform's version as it left it last step.
    const core::GameObject* faced_ = nullptr;
    std::uint64_t faced_version_ = 0;
    std::uint64_t left_at_ = 0;
};

// The follower on this object or the nearest one above it.
PathFollower* follower_of(const core::GameObject& object);

// "PathFollower".
void register_paths_types(core::Registry& registry);

}  // namespace paths
