#include "scenes/city_templates.h"

#include <string>

#include "gameplay/LevelHandle.h"
#include "gameplay/PassengrPath.h"
#include "gameplay/passangerMovement.h"
#include "gameplay/passangercontroller.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/source.h"
#include "platform/core/render_components.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/services/log.h"
#include "platform/ui/animator.h"
#include "platform/vehicle/controls.h"
#include "platform/vehicle/controller.h"
#include "platform/vehicle/lights.h"
#include "scenes/bus_kit.h"
#include "scenes/props.h"
#include "world/ArrowLookUp.h"

namespace scenes {

namespace {

using core::GameObject;
using core::Ref;
using core::Vector3;
using services::cat;

using kit::trigger_box;

// The waiting spot faces the road, so passengers who jump there look at the bus.
constexpr float kFacingRoad = -90;

}  // namespace

GameObject& route_stop(GameObject& parent, std::string name, const StopData& data) {
    GameObject& o = parent.create_child(std::move(name));
    o.transform().set_position_and_rotation(ground_position(data.place), ground_rotation(data.place));
    auto& point = o.add_component<passangercontroller>();
    point.pickup = data.kind == StopKind::Pickup;
    point.dropup = data.kind == StopKind::Drop;
    point.finish = data.kind == StopKind::Finish;
    // The lane the bus stops in, a bus length and more.
    trigger_box(o, {0, 2, 0}, {4.5f, 4, 8});

    GameObject& direction = o.create_child("Direction");
    direction.set_tag("direction");
    props::stop_marker(direction, 3.5f, 12, 5);

    Ref<GameObject>* spots[] = {&point.dropposition, &point.dropposition1, &point.dropposition2};
    for (std::size_t i = 0; i < data.spots.size() && i < 3; ++i) {
        GameObject& spot = o.create_child(cat("Spot ", i));
        spot.transform().set_local_position({data.spots[i].x, 0, data.spots[i].y});
        spot.transform().set_local_euler_angles({0, kFacingRoad, 0});
        if (data.kind == StopKind::Drop) {
            spot.add_component<PassengerStop>();
            trigger_box(spot, {0, 1, 0}, {1.2f, 2, 1.2f});
        } else if (data.kind == StopKind::Pickup && i == 0) {
            GameObject& sign = spot.create_child("Sign");
            sign.transform().set_local_position({-1.2f, 0, -1.0f});
            props::bus_stop(sign);
        }
        *spots[i] = Ref<GameObject>(spot);
    }
    return o;
}

GameObject& passenger_figure(GameObject& parent, int index, const PassengerData& data) {
    GameObject& o = parent.create_child(cat("Passenger ", index));
    o.set_tag("Passenger");
    // Moved by its walker, so kinematic; the body lets its trigger meet the other triggers.
    auto& body = o.add_component<physics::Body>();
    body.is_kinematic = true;
    body.use_gravity = false;
    auto& collider = o.add_component<physics::SphereCollider>();
    collider.is_trigger = true;
    collider.radius = 0.35f;
    collider.center = {0, 0.9f, 0};
    o.add_component<passangerMovement>();

    auto& anim = o.add_component<ui::Animator>();
    anim.unscaled_time = true;  // they walk on while the game is paused
    anim.add_bool("idle");
    anim.add_bool("walking");
    anim.add_state("Idle", 2.0f, true);
    ui::AnimState& walk = anim.add_state("Walking", 0.6f, true);
    walk.offset = {{0, Vector3::zero()}, {0.5f, {0, 0.06f, 0}}, {1, Vector3::zero()}};
    anim.add_transition({"", "Walking", {{"walking", true}}});
    anim.add_transition({"", "Idle", {{"walking", false}}});
    props::passenger(o, data.shirt);
    return o;
}

Vector3 ground_position(const Place& place) { return {place.at.x, 0, place.at.y}; }
core::Quaternion ground_rotation(const Place& place) { return core::Quaternion::euler(0, place.heading, 0); }

GameObject& placed(GameObject& parent, std::string name, const Place& place, float height) {
    GameObject& o = parent.create_child(std::move(name));
    o.transform().set_position_and_rotation(ground_position(place) + core::Vector3{0, height, 0}, ground_rotation(place));
    return o;
}

namespace {

void make_level(GameObject& root, const LevelData& data) {
    auto& level = root.add_component<LevelHandle>();
    level.no_of_passengers = int(data.passengers.size());
    level.no_of_Bags = data.bags;

    GameObject& start = root.create_child("Start Position");
    start.transform().set_position_and_rotation(ground_position(data.start), ground_rotation(data.start));
    level.start_position = Ref<GameObject>(start);

    // It rides above the bus's cab, clear of the roof and under the HUD's top row as the driving camera
    // sees it, leaning back to face that camera.
    GameObject& arrow = root.create_child("Guide Arrow");
    arrow.transform().set_position_and_rotation(ground_position(data.start), ground_rotation(data.start));
    auto& guide = arrow.add_component<ArrowLookUp>();
    guide.carrier_tag = "Player";
    guide.ahead = 4;
    guide.height = 4.4f;
    guide.lean = 60;
    props::arrow(arrow, 0);
    level.PointDirection = {Ref<GameObject>(arrow)};

    GameObject& first = route_stop(root, "First Stop", data.first_stop);

    // They wait at the first stop's spot, side by side, the first nearest the road so it boards first.
    const core::Transform& wait = first.find_child("Spot 0")->transform();
    for (std::size_t i = 0; i < data.passengers.size(); ++i) {
        GameObject& figure = passenger_figure(root, int(i), data.passengers[i]);
        const Vector3 beside = wait.rotation() * Vector3{0.7f * float(i), 0, -0.4f * float(i)};
        figure.transform().set_position_and_rotation(wait.position() + beside, wait.rotation());
        level.passangers.push_back(Ref<GameObject>(figure));
    }

    GameObject& route = root.create_child("Route");
    // Where the first stop is, so that a bus put back at the last point it passed goes there.
    GameObject& stand_in = route.create_child("Stop 0");
    stand_in.transform().set_position_and_rotation(first.transform().position(), first.transform().rotation());
    level.picksanddroppoints.push_back(Ref<GameObject>(stand_in));
    for (std::size_t i = 0; i < data.route.size(); ++i)
        level.picksanddroppoints.push_back(Ref<GameObject>(route_stop(route, cat("Stop ", i + 1), data.route[i])));
}

}  // namespace

GameObject& level_template(GameObject& holder, const LevelData& data) {
    GameObject& root = holder.create_child(cat("Level ", data.level));
    root.engine().make_on_first_copy(root, [data](GameObject& made) { make_level(made, data); });
    return root;
}

}  // namespace scenes
