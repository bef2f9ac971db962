#pragma once
// Keeps the pedestrians far from the player's bus out of the physics world. A walker more than `radius`
// metres from the bus (on the ground) walks on along its path exactly as before, but without its body
// and its volumes: those serve only the bus's shove and the look-ahead that waits for the bus, and
// nothing else touches a walker. Coming within the radius it takes them back, at rest where it stands;
// it leaves again only a few metres farther out, so one walking along the edge does not flicker. A walker
// the bus has passed (its look-ahead turned its gravity on) keeps its body from then on.
//
// It sits on the traffic's root; the street's builder hands it each pedestrian it makes. Without a bus in
// the scene nothing changes: every walker keeps its body.

#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/tagged_object.h"

namespace physics {
class Body;
class Collider;
}  // namespace physics

class SimulationBubble : public core::Component {
public:
    float radius = 0;  // metres; 0 or less: every walker keeps its body

    // A walker to keep: its body (one without is left alone) and the volumes on it and below it.
    void watch(core::GameObject& walker);

    void fixed_update() override;

private:
    struct Walker {
        core::Ref<core::GameObject> object;
        core::Ref<physics::Body> body;
        std::vector<core::Ref<physics::Collider>> colliders;
        bool inside = true;  // its body and volumes are on
    };
    void set_inside(Walker& walker, bool inside);

    std::vector<Walker> walkers_;
    core::TaggedObject bus_{"Player"};
    std::optional<core::Vector3> looked_from_;  // where the bus was when the walkers were last looked at
    int steps_since_look_ = 0;
};
