/*
 * Turns the entries of the buses file into vehicles the scenes can copy. Parts common to all
 * vehicles come from vehicle_parts, and player_parts adds what only a driven bus needs, so it has
 * to run second. An opponent's template is built at once, while a player's bus stays an empty
 * object until its first copy is made. The fleet gathers buses, music and horn clips in lists that
 * share the bus number as index.
 */
#include "scenes/bus_kit.h"

#include "gameplay/PassengrPath.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/source.h"
#include "platform/core/render_components.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/services/log.h"
#include "platform/vehicle/controls.h"
#include "platform/vehicle/controller.h"
#include "platform/vehicle/lights.h"
#include "scenes/kept_data.h"
#include "scenes/props.h"
#include "world/interactiveSound.h"

namespace scenes::kit {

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

const BusSet& read_buses(core::Engine& engine) {
    return read_once<BusSet>(engine, kBusesFile, [&] {
        auto document = engine.resources().load_json(kBusesFile);  // logs a missing or unreadable file
        // A file that cannot be loaded gives an empty set, so callers get no buses rather than a
        // null.
        if (!document) return BusSet{};
        BusSet set = check_buses(*document, kBusesFile);
        for (const auto& error : set.errors) engine.log().error(error);
        return set;
    });
}

// A point on the ground outside the right-hand side, 1.05 m from the wall and 1.7 m behind the
// front. A bus 2.5 m wide and 12 m long has it at x 2.3, z 4.3.
Vector3 bus_door(const BusLook& look) { return {look.width / 2 + 1.05f, 0, look.length / 2 - 1.7f}; }

namespace {

void vehicle_parts(GameObject& root, const BusData& data, const audio::ClipLibrary* clips) {
    auto& body = root.add_component<physics::Body>();
    body.mass = data.tuning.mass;
    body.angular_drag = 0.5f;
    // The body above its 0.45 m floor, with the skirt down to 0.45 m above the ground.
    auto& hull = root.add_component<physics::BoxCollider>();
    // The box starts at the floor and not at the road: with a height of 3 m it spans 0.45 to 3.45
    // m.
    hull.center = {0, 0.45f + data.look.height / 2, 0};
    hull.size = {data.look.width, data.look.height, data.look.length};
    auto& controller = root.add_component<vehicle::Controller>();
    controller.tuning = data.tuning;
    auto& lights = root.add_component<vehicle::Lights>();

    GameObject& model = props::bus(root, data.look, data.tuning.front_axle, data.tuning.rear_axle);
    // A model without this child simply leaves the low beam list as it was.
    if (GameObject* front = model.find_child("Front Lights")) lights.low_beam = {Ref<GameObject>(*front)};

    GameObject& sounds = root.create_child("All Audio Sources");
    auto& engine = sounds.create_child("Engine").add_component<audio::Source>();
    engine.clip = clips ? clips->get(audio::clips::kEngineLoop) : audio::ClipPtr();
    engine.loop = true;
    controller.engine_source = Ref<audio::Source>(engine);
}

void player_parts(GameObject& root, const BusData& data, const audio::ClipLibrary* clips) {
    root.set_tag("Player");
    root.add_component<vehicle::PlayerDriver>();
    // Relies on vehicle_parts having made this child; the result is used without a null check.
    auto& horn = root.find_child("All Audio Sources")->create_child("Horn").add_component<audio::Source>();
    horn.clip = clips ? clips->get(audio::clips::kBusHorn) : audio::ClipPtr();
    horn.play_on_awake = false;

    const Vector3 door_at = bus_door(data.look);
    const char* targets[] = {"Target", "Target (1)", "Target (2)"};
    // Three points in a row along the bus, at -0.6, 0 and 0.6 m from the door point.
    for (int i = 0; i < 3; ++i)
        root.create_child(targets[i]).transform().set_local_position(door_at + Vector3{0, 0, 0.6f * float(i - 1)});

    // Round the targets, clear of the bus's middle, where alighting passengers appear; its floor is
    // above the road, which it would otherwise touch at every step.
    GameObject& door = root.create_child("Boarding Door");
    auto& path = door.add_component<PassengrPath>();
    // Spans 0.2 to 2 m in height and begins 0.25 m outside the wall; its 2.4 m length takes in all
    // three targets.
    trigger_box(door, door_at + Vector3{0, 1.1f, 0}, {1.6f, 1.8f, 2.4f});

    GameObject& sensor = root.create_child("Door Sensor");
    sensor.set_tag("cube");
    // Starts at the front face of the bus and reaches 0.6 m ahead, over the full width.
    trigger_box(sensor, {0, 1.5f, data.look.length / 2 + 0.3f}, {data.look.width, 2, 0.6f});

    GameObject& bags = root.create_child("Bags");
    for (int i = 0; i < 2; ++i) {
        GameObject& bag = bags.create_child(cat("Bag ", i));
        // The factor 2 * i - 1 gives -1 and 1, one bag each side of the middle. The 0.2 m lift is
        // just under half the bag's height, so it sinks 5 cm into the roof line and leaves no gap.
        bag.transform().set_local_position({0.6f * float(2 * i - 1), 0.45f + data.look.height + 0.2f, -3});
        bag.transform().set_local_scale({0.8f, 0.5f, 1.1f});
        auto& r = bag.add_component<core::MeshRenderer>();
        r.color = i == 0 ? core::Color::rgb(150, 90, 40) : core::Color::rgb(60, 90, 150);
        bag.set_active(false);
        path.bags.push_back(Ref<GameObject>(bag));
    }
}

}  // namespace

GameObject& vehicle_template(GameObject& holder, std::string name, const BusData& data, const audio::ClipLibrary* clips) {
    GameObject& root = holder.create_child(std::move(name));
    vehicle_parts(root, data, clips);
    return root;
}

GameObject& bus_template(GameObject& holder, const BusData& data, const audio::ClipLibrary* clips) {
    GameObject& root = holder.create_child(cat("Bus ", data.bus));
    // The data is captured by value because this runs later, when the caller's BusData may be
    // gone; clips is kept as a pointer and must outlive the template.
    root.engine().make_on_first_copy(root, [data, clips](GameObject& made) {
        vehicle_parts(made, data, clips);
        player_parts(made, data, clips);
    });
    return root;
}

Fleet fleet(core::Engine& engine, GameObject& templates, GameObject& music, const std::function<void(BusData&)>& tune) {
    const auto* clips = engine.find_service<audio::ClipLibrary>();
    auto clip = [clips](std::string_view name) { return clips ? clips->get(name) : audio::ClipPtr(); };
    Fleet f;
    f.data = read_buses(engine);
    const BusSet& buses = f.data;
    const auto slots = std::size_t(buses.highest()) + 1;
    f.buses.assign(slots, {});
    f.music.assign(slots, {});
    f.voices.assign(slots, nullptr);
    // Each bus is copied on purpose: tune changes the copy that the template is built from, while
    // f.data keeps the figures as read.
    for (BusData bus : buses.buses) {
        if (tune) tune(bus);
        const auto slot = std::size_t(bus.bus);
        f.buses[slot] = Ref<GameObject>(bus_template(templates, bus, clips));
        GameObject& tune = music.create_child(cat("Bus ", bus.bus, " Music"));
        // Switched off before the source is added, so the music does not start while the scene is
        // being built.
        tune.set_active(false);
        auto& source = tune.add_component<audio::Source>();
        source.clip = clip(audio::clips::kDrivingMusic);
        source.loop = true;
        source.set_channel(audio::Channel::Music);
        tune.add_component<AudioPause>().is_music = true;
        f.music[slot] = Ref<GameObject>(tune);
        f.voices[slot] = clip(audio::clips::kBusHorn);
    }
    return f;
}

}  // namespace scenes::kit
