/*
 * Makes two component types known to the registry by name, with the fields and methods scripts
 * reach. Settings are bound straight to their members, while what the autopilot reports of itself
 * goes through reported(), which wraps a getter as a field that refuses writes.
 */
#include "autopilot/autopilot_types.h"

#include "autopilot/autopilot.h"
#include "autopilot/road_graph.h"
#include "platform/core/registry.h"

namespace autopilot {

namespace {

// A field scripts may read but not write: what the autopilot reports of itself.
template <class F>
void reported(core::TypeBuilder<Autopilot>& b, std::string name, F (Autopilot::*read)() const) {
    core::FieldInfo f;
    f.name = std::move(name);
    f.get = [read](const core::Component& c) {
        // The decay lets one wrapper serve getters by value and by const reference: state()
        // returns const std::string&, whose value converts as std::string.
        return core::detail::FieldTraits<std::decay_t<F>>::to_value((static_cast<const Autopilot&>(c).*read)());
    };
    f.set = [](core::Component&, const core::Value&) { return false; };
    b.info().fields.push_back(std::move(f));
}

}  // namespace

void register_autopilot_types(core::Registry& r) {
    auto pilot = r.add<Autopilot>("Autopilot");
    pilot.field("go_on", &Autopilot::go_on)
        .field("panel_pause", &Autopilot::panel_pause)
        .method("engage", &Autopilot::engage)
        .method("disengage", &Autopilot::disengage);
    reported(pilot, "engaged", &Autopilot::engaged);
    reported(pilot, "state", &Autopilot::state);
    reported(pilot, "goal", &Autopilot::goal);
    reported(pilot, "stuck_seconds", &Autopilot::stuck_seconds);
    r.add<RoadMap>("RoadMap")
        .field("cruise_speed", &RoadMap::cruise_speed)
        .field("corner_grip", &RoadMap::corner_grip)
        .field("braking", &RoadMap::braking);
}

}  // namespace autopilot
