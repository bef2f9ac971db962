#include "world/SimulationBubble.h"

#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"

namespace {

// How much farther out than the radius a walker is let go of.
constexpr float kLeaveMargin = 5;
// The walkers are looked at again once the bus has gone this far (at once after a jump) or after this
// many steps (a fifth of a second): meanwhile none comes near enough to the bus for a contact.
constexpr float kBusMoved = 2;
constexpr int kStepsBetweenLooks = 10;

float ground_distance_squared(core::Vector3 a, core::Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

}  // namespace

void SimulationBubble::watch(core::GameObject& o) {
    auto* body = o.get_component<physics::Body>();
    if (!body) return;
    Walker& walker = walkers_.emplace_back();
    walker.object = core::Ref<core::GameObject>(o);
    walker.body = core::Ref<physics::Body>(*body);
    for (physics::Collider* c : o.get_components_in_children<physics::Collider>(true)) walker.colliders.emplace_back(*c);
}

void SimulationBubble::fixed_update() {
    if (!(radius > 0)) return;
    const core::GameObject* bus = bus_.find(engine());
    if (!bus) return;
    const core::Vector3 centre = bus->transform().position();
    if (looked_from_ && ++steps_since_look_ < kStepsBetweenLooks &&
        ground_distance_squared(centre, *looked_from_) < kBusMoved * kBusMoved)
        return;
    looked_from_ = centre;
    steps_since_look_ = 0;
    const float join = radius * radius, leave = (radius + kLeaveMargin) * (radius + kLeaveMargin);
    for (Walker& walker : walkers_) {
        // One the bus has passed has its gravity on and rests on the ground: where it stands is the
        // physics' now, so it keeps its body.
        if (!walker.object || (walker.inside && walker.body && walker.body->use_gravity)) continue;
        const float d2 = ground_distance_squared(walker.object->transform().position(), centre);
        if (walker.inside ? d2 > leave : d2 < join) set_inside(walker, !walker.inside);
    }
}

void SimulationBubble::set_inside(Walker& walker, bool inside) {
    walker.inside = inside;
    if (walker.body) walker.body->set_enabled(inside);
    for (const auto& c : walker.colliders)
        if (c) c->set_enabled(inside);
}
