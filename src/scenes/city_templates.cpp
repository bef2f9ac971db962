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
#include "scenes/props.h"

namespace scenes {

namespace {

using core::GameObject;
using core::Ref;
using core::Vector3;
using services::cat;

physics::BoxCollider& trigger_box(GameObject& o, Vector3 center, Vector3 size) {
    auto& box = o.add_component<physics::BoxCollider>();
    box.is_trigger = true;
    box.center = center;
    box.size = size;
    return box;
}

// The waiting spot faces the road, so passengers who jump there look at the bus.
constexpr float kFacingRoad = -90;

GameObject& stop(GameObject& parent, std::string name, const StopData& data) {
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

GameObject& passenger(GameObject& parent, int index, const PassengerData& data) {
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

}  // namespace

Vector3 ground_position(const Place& place) { return {place.at.x, 0, place.at.y}; }
core::Quaternion ground_rotation(const Place& place) { return core::Quaternion::euler(0, place.heading, 0); }

GameObject& level_template(GameObject& holder, const LevelData& data) {
    GameObject& root = holder.create_child(cat("Level ", data.level));
    auto& level = root.add_component<LevelHandle>();
    level.no_of_passengers = int(data.passengers.size());
    level.no_of_Bags = data.bags;

    GameObject& start = root.create_child("Start Position");
    start.transform().set_position_and_rotation(ground_position(data.start), ground_rotation(data.start));
    level.start_position = Ref<GameObject>(start);

    GameObject& arrow = root.create_child("Guide Arrow");
    arrow.transform().set_position_and_rotation(ground_position(data.start), ground_rotation(data.start));
    props::arrow(arrow, 5);
    level.PointDirection = {Ref<GameObject>(arrow)};

    GameObject& first = stop(root, "First Stop", data.first_stop);

    // They wait at the first stop's spot, side by side, the first nearest the road so it boards first.
    const core::Transform& wait = first.find_child("Spot 0")->transform();
    for (std::size_t i = 0; i < data.passengers.size(); ++i) {
        GameObject& figure = passenger(root, int(i), data.passengers[i]);
        const Vector3 beside = wait.rotation() * Vector3{0.7f * float(i), 0, -0.4f * float(i)};
        figure.transform().set_position_and_rotation(wait.position() + beside, wait.rotation());
        level.passangers.push_back(Ref<GameObject>(figure));
    }

    GameObject& route = root.create_child("Route");
    level.picksanddroppoints.push_back(Ref<GameObject>(route.create_child("Stop 0")));
    for (std::size_t i = 0; i < data.route.size(); ++i)
        level.picksanddroppoints.push_back(Ref<GameObject>(stop(route, cat("Stop ", i + 1), data.route[i])));
    return root;
}

GameObject& bus_template(GameObject& holder, const BusData& data, const audio::ClipLibrary* clips) {
    GameObject& root = holder.create_child(cat("Bus ", data.bus));
    root.set_tag("Player");
    auto& body = root.add_component<physics::Body>();
    body.mass = data.tuning.mass;
    body.angular_drag = 0.5f;
    auto& hull = root.add_component<physics::BoxCollider>();
    hull.center = {0, 1.8f, 0};
    hull.size = {2.5f, 2.7f, 11};
    auto& controller = root.add_component<vehicle::Controller>();
    controller.tuning = data.tuning;
    root.add_component<vehicle::PlayerDriver>();
    auto& lights = root.add_component<vehicle::Lights>();

    GameObject& model = props::bus(root, data.body);
    if (GameObject* front = model.find_child("Front Lights")) lights.low_beam = {Ref<GameObject>(*front)};

    auto clip = [clips](std::string_view name) { return clips ? clips->get(name) : audio::ClipPtr(); };
    GameObject& sounds = root.create_child("All Audio Sources");
    auto& engine = sounds.create_child("Engine").add_component<audio::Source>();
    engine.clip = clip(audio::clips::kEngineLoop);
    engine.loop = true;
    controller.engine_source = Ref<audio::Source>(engine);
    auto& horn = sounds.create_child("Horn").add_component<audio::Source>();
    horn.clip = clip(audio::clips::kBusHorn);
    horn.play_on_awake = false;

    const char* targets[] = {"Target", "Target (1)", "Target (2)"};
    for (int i = 0; i < 3; ++i)
        root.create_child(targets[i]).transform().set_local_position(kBusDoor + Vector3{0, 0, 0.6f * float(i - 1)});

    // Round the targets, clear of the bus's middle, where alighting passengers appear.
    GameObject& door = root.create_child("Boarding Door");
    auto& path = door.add_component<PassengrPath>();
    trigger_box(door, kBusDoor + Vector3{0, 1, 0}, {1.6f, 2, 2.4f});

    GameObject& sensor = root.create_child("Door Sensor");
    sensor.set_tag("cube");
    trigger_box(sensor, {0, 1.5f, 5.8f}, {2.5f, 2, 0.6f});

    GameObject& bags = root.create_child("Bags");
    for (int i = 0; i < 2; ++i) {
        GameObject& bag = bags.create_child(cat("Bag ", i));
        bag.transform().set_local_position({0.6f * float(2 * i - 1), 3.35f, -3});
        bag.transform().set_local_scale({0.8f, 0.5f, 1.1f});
        auto& r = bag.add_component<core::MeshRenderer>();
        r.color = i == 0 ? core::Color::rgb(150, 90, 40) : core::Color::rgb(60, 90, 150);
        bag.set_active(false);
        path.bags.push_back(Ref<GameObject>(bag));
    }
    return root;
}

}  // namespace scenes
