/*
 * Builds one parking level as a tree of game objects from its checked data. parking_level_template
 * makes the root with its LevelHandle and then the bay, which comes early because the guide arrow
 * and the last guide mark are aimed at it. Cone lines, barriers and the bay's own edges all use
 * fail_line, which lays a trigger box with a ParkingLevelEnd along a line on the ground. Camera
 * zones and stops follow, and the LevelHandle and the bay's Parklevels keep references to the
 * objects they work with.
 */
#include "scenes/academy_parking_levels.h"

#include <cmath>
#include <numbers>
#include <string>

#include "gameplay/LevelHandle.h"
#include "modes/BusPark.h"
#include "modes/Parking.h"
#include "modes/ParkingLevelEnd.h"
#include "modes/Parklevels.h"
#include "modes/parking_sign.h"
#include "platform/core/camera.h"
#include "platform/physics/collider.h"
#include "platform/services/log.h"
#include "scenes/city_templates.h"
#include "scenes/props.h"

namespace scenes {

namespace {

using core::GameObject;
using core::Ref;
using core::Vector3;
using services::cat;

// atan2 answers in radians, while the euler angles are given in degrees.
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
// Fail volumes reach from the ground to above a bus's floor, and a little beyond the cones.
constexpr float kFailHeight = 1.5f;
constexpr float kFailThickness = 0.5f;
// The trigger at the back of a bay that parks the bus: its depth, and its gap to the end line.
constexpr float kParkedDepth = 2.5f;
constexpr float kEndGap = 0.5f;
// The waiting spot of a pickup and the destinations of a drop, in the stop's frame.
const std::vector<core::Vector2> kPickupSpots = {{4.5f, 0}};
const std::vector<core::Vector2> kDropSpots = {{3.5f, 0}, {4, -3}, {4.5f, -6.5f}};
constexpr int kFigures = 3;
const core::Color kShirts[kFigures] = {core::Color::rgb(60, 110, 200), core::Color::rgb(230, 150, 40),
                                       core::Color::rgb(70, 160, 80)};

physics::BoxCollider& trigger(GameObject& o, Vector3 center, Vector3 size) {
    auto& box = o.add_component<physics::BoxCollider>();
    box.is_trigger = true;
    box.center = center;
    box.size = size;
    return box;
}

// A fail volume along a line on the ground, from `a` to `b`, with the look the builder gives it.
GameObject& fail_line(GameObject& parent, std::string name, Vector3 a, Vector3 b) {
    const Vector3 along = b - a;
    const float length = along.magnitude();
    GameObject& o = parent.create_child(std::move(name));
    // The object sits at the middle of the line with its z axis along it: a line towards +Z gives
    // 0 degrees, one towards +X gives 90. The cones or barrier added later rely on this frame.
    o.transform().set_position_and_rotation((a + b) * 0.5f,
                                            core::Quaternion::euler(0, std::atan2(along.x, along.z) * kRadToDeg, 0));
    // Centred at half its height, the box stands on the ground. It reaches kFailThickness / 2, a
    // quarter of a metre, past each end of the line and to either side of it.
    trigger(o, {0, kFailHeight / 2, 0}, {kFailThickness, kFailHeight, length + kFailThickness});
    o.add_component<ParkingLevelEnd>();
    return o;
}

// A camera looking at `at` from `eye`, off until something shows it.
GameObject& camera(GameObject& parent, std::string name, Vector3 eye, Vector3 at, int depth) {
    GameObject& o = parent.create_child(std::move(name));
    o.transform().set_position(eye);
    // Must follow set_position, as the direction depends on where the camera stands.
    o.transform().look_at(at);
    o.add_component<core::Camera>().depth = depth;
    o.set_active(false);
    return o;
}

GameObject& bay(GameObject& root, const BayData& data) {
    GameObject& o = placed(root, "Bay", data.place);
    const float w = data.width, l = data.length;
    const core::Transform& t = o.transform();
    // From the bay's frame (x to its right, z towards its end line) to the positions fail_line
    // expects.
    auto local = [&](float x, float z) { return t.position() + t.rotation() * Vector3{x, 0, z}; };

    // With the default bay of 5 by 14 the centre lies at z = 7 - 0.5 - 1.25 = 5.25, so the box
    // covers z 4 to 6.5 and stops half a metre short of the end line. It is 4 m wide, half a metre
    // in from each side line.
    trigger(o, {0, 1.25f, l / 2 - kEndGap - kParkedDepth / 2}, {w - 2 * kFailThickness, 2.5f, kParkedDepth});
    auto& parking = o.add_component<Parklevels>();
    // The level's own bay stands out green among the yard's blue ones.
    GameObject& model = props::parking_bay(o, w, l, core::Color::rgb(60, 150, 80));
    model.transform().set_local_position({0, 0.01f, 0});  // over the yard's own paint
    o.create_child("Target");

    const Vector3 centre = t.position();
    // For a 14 m bay this is 16 m behind the middle, or 9 m outside the mouth; the camera looks
    // down from 10 m up.
    const Vector3 behind = t.rotation() * Vector3{0, 0, -(l / 2 + 9)};
    parking.cam = Ref<GameObject>(camera(o, "Parking Camera", centre + behind + Vector3{0, 10, 0}, centre, kParkingCameraDepth));

    for (float side : {-1.0f, 1.0f}) {
        // For a 5 m bay the cones stand at x = -2.8 and 2.8. The fail box is 0.25 m thick to each
        // side, so it begins at 2.55, just outside the painted line at 2.5.
        const float x = side * (w / 2 + 0.3f);
        GameObject& cones = fail_line(o, side < 0 ? "Side Cones Left" : "Side Cones Right", local(x, -l / 2 + 0.5f),
                                      local(x, l / 2));
        props::cone_line(cones, l - 0.5f);
    }
    // Runs 0.8 m beyond the end line and half a metre past each side line, which makes the w + 1
    // given to the barrier model.
    GameObject& end = fail_line(o, "End Barrier", local(-w / 2 - 0.5f, l / 2 + 0.8f), local(w / 2 + 0.5f, l / 2 + 0.8f));
    props::barrier(end, w + 1);
    return o;
}

// The stops after the first: a drop, then a pickup, each held by a stop zone.
StopData stop_data(const StopZoneData& zone, bool first, std::size_t index) {
    StopData stop;
    // Even indexes pick up and odd ones drop: stop 0 is a pickup, stop 1 a drop, stop 2 a pickup
    // again.
    stop.kind = first || index % 2 == 0 ? StopKind::Pickup : StopKind::Drop;
    stop.place = zone.place;
    stop.spots = stop.kind == StopKind::Pickup ? kPickupSpots : kDropSpots;
    return stop;
}

void stops(GameObject& root, LevelHandle& level, const ParkingLevelData& data) {
    // A level without stops gets no passengers and no route; its LevelHandle keeps the values it
    // was created with.
    if (data.stops.empty()) return;
    GameObject& first = route_stop(root, "First Stop", stop_data(data.stops[0], true, 0));
    // Relies on route_stop having made a child named "Spot 0"; renaming it there breaks this line.
    const core::Transform& wait = first.find_child("Spot 0")->transform();
    for (int i = 0; i < kFigures; ++i) {
        GameObject& figure = passenger_figure(root, i, {kShirts[i]});
        // The figures stand staggered: the first on the spot, the second 0.7 m to its right and
        // 0.4 m back, the third 1.4 m and 0.8 m.
        const Vector3 beside = wait.rotation() * Vector3{0.7f * float(i), 0, -0.4f * float(i)};
        figure.transform().set_position_and_rotation(wait.position() + beside, wait.rotation());
        level.passangers.push_back(Ref<GameObject>(figure));
    }
    level.no_of_passengers = kFigures;

    GameObject& route = root.create_child("Route");
    // An empty placeholder holds index 0, because the first stop is built apart from the route, so
    // entry i of the list belongs to stop i of the data. Another placeholder closes the list: two
    // stops give "Stop 0" (empty), "Stop 1" (a drop with Parking) and "Stop 2" (empty).
    level.picksanddroppoints.push_back(Ref<GameObject>(route.create_child("Stop 0")));
    for (std::size_t i = 1; i < data.stops.size(); ++i) {
        GameObject& zone = route_stop(route, cat("Stop ", i), stop_data(data.stops[i], false, i));
        zone.add_component<Parking>();
        level.picksanddroppoints.push_back(Ref<GameObject>(zone));
    }
    level.picksanddroppoints.push_back(Ref<GameObject>(route.create_child(cat("Stop ", data.stops.size()))));
}

}  // namespace

GameObject& parking_level_template(GameObject& holder, const ParkingLevelData& data) {
    GameObject& root = holder.create_child(cat("Level ", data.level));
    auto& level = root.add_component<LevelHandle>();
    level.start_position = Ref<GameObject>(placed(root, "Start Position", data.start));

    GameObject& parked = bay(root, data.bay);
    // bay adds the Parklevels itself, so the component is there to dereference.
    auto& parking = *parked.get_component<Parklevels>();

    // Above the bay's mouth, turned to the bay by the scene once the level is placed.
    const Vector3 mouth = parked.transform().position() +
                          parked.transform().rotation() * Vector3{0, 6, -(data.bay.length / 2 + 3)};
    // 6 m up and 3 m outside the mouth: 10 m behind the middle of a 14 m bay.
    GameObject& arrow = root.create_child("Guide Arrow");
    arrow.transform().set_position(mouth);
    arrow.transform().look_at(parked.transform().position());
    props::arrow(arrow, 0);
    arrow.add_component<parking_sign>();
    parking.arrow = Ref<GameObject>(arrow);
    level.PointDirection = {Ref<GameObject>(arrow)};

    GameObject& marks = root.create_child("Guide Marks");
    for (std::size_t i = 0; i < data.path.size(); ++i) {
        // Each chevron points on to the next mark (the last one into the bay).
        const core::Vector2 here = data.path[i];
        // The y of these 2D points holds the ground's z, so the bay's position is repacked as x
        // and z.
        const core::Vector2 next = i + 1 < data.path.size() ? data.path[i + 1] : core::Vector2{parked.transform().position().x, parked.transform().position().z};
        const core::Vector2 d = next - here;
        GameObject& mark = marks.create_child(cat("Mark ", i));
        // d.y is the step along z, so a next mark straight along +Z gives heading 0. Two marks on
        // the same spot also give 0.
        mark.transform().set_position_and_rotation({here.x, 0, here.y},
                                                   core::Quaternion::euler(0, std::atan2(d.x, d.y) * kRadToDeg, 0));
        props::guide_mark(mark);
    }

    for (std::size_t i = 0; i < data.cones.size(); ++i) {
        const ConeLine& c = data.cones[i];
        GameObject& line = fail_line(root, cat("Cone Line ", i), {c.from.x, 0, c.from.y}, {c.to.x, 0, c.to.y});
        props::cone_line(line, (c.to - c.from).magnitude());
    }
    for (std::size_t i = 0; i < data.barriers.size(); ++i) {
        const BarrierData& b = data.barriers[i];
        const core::Quaternion turn = ground_rotation(b.place);
        // A barrier lies across its heading, while fail_line wants the two ends: at heading 0 a 6
        // m barrier runs from x = -3 to 3 around its centre.
        const Vector3 centre = ground_position(b.place), half = turn * Vector3{b.length / 2, 0, 0};
        GameObject& barrier = fail_line(root, cat("Barrier ", i), centre - half, centre + half);
        props::barrier(barrier, b.length);
    }
    for (std::size_t i = 0; i < data.cameras.size(); ++i) {
        const CameraZoneData& c = data.cameras[i];
        GameObject& zone = placed(root, cat("Camera Zone ", i), c.place);
        // size.y is the extent along the heading and so becomes the box's z. The centre at 1.5
        // puts the 3 m high box on the ground.
        trigger(zone, {0, 1.5f, 0}, {c.size.x, 3, c.size.y});
        const core::Transform& t = zone.transform();
        // For a zone 10 m across and 8 m along, the eye is 11 m to the right, 8 m up and 4 m back,
        // looking at the middle.
        const Vector3 eye = t.position() + t.rotation() * Vector3{c.size.x / 2 + 6, 8, -c.size.y / 2};
        zone.add_component<BusPark>().PickPointcamera =
            Ref<GameObject>(camera(zone, "Pick Point Camera", eye, t.position(), kPickPointCameraDepth));
    }
    stops(root, level, data);
    return root;
}

}  // namespace scenes
