#pragma once
// A chase camera: it stays behind and above its target and swings round after it as it turns,
// easing towards its place each frame (scaled time: it rests while the game is paused).

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace vehicle {

class DrivingCamera : public core::Component {
public:
    core::Ref<core::GameObject> target;  // empty: the first active object tagged target_tag
    std::string target_tag = "Player";
    float distance = 11;     // behind the target, metres
    float height = 4.5f;     // above it
    float look_height = 1.5f;
    float follow_speed = 6;  // 1/s: how quickly it closes the gap to its place
    float turn_speed = 3;    // 1/s: how quickly it swings behind a turning target
    float snap_distance = 50;  // further than this from its place (a teleport), it jumps there

    // Straight to its place behind the target.
    void snap();

    void late_update() override;

private:
    core::GameObject* find_target();
    float yaw_ = 0;
    bool placed_ = false;
};

}  // namespace vehicle
