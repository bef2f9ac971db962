/*
 * Builds the objects of the street life from checked TrafficData and wires up the components that
 * run them. add_traffic gets the data from read_traffic and hands it to build_traffic, which makes
 * the bubble and the explosion template first, because pedestrians are registered with the one and
 * cars refer to the other. Loops become waypoint objects, over which cars and walkers are spread
 * by index. When a level is given, loops too near its stops stay empty, but the running numbers
 * still advance past them, so the remaining cars and walkers keep their names and looks from level
 * to level.
 */
#include "scenes/traffic_kit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include <nlohmann/json.hpp>

#include "gameplay/Timer.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/source.h"
#include "platform/core/render_components.h"
#include "platform/paths/path_follower.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/ui/animator.h"
#include "platform/ui/particles.h"
#include "scenes/bus_kit.h"
#include "scenes/city_templates.h"
#include "scenes/kept_data.h"
#include "scenes/props.h"
#include "scenes/ui_kit.h"
#include "world/SimulationBubble.h"
#include "world/moving_car.h"
#include "world/rotating.h"
#include "world/trafic_light.h"
#include "world/triggers.h"
#include "world/walkingDie.h"

namespace scenes::kit {

namespace {

using core::Color;
using core::GameObject;
using core::Ref;
using core::Vector2;
using core::Vector3;
using services::cat;

// A wheel 0.66 m across rolls this far a frame at the cars' mean 9.5 m/s and 60 frames a second.
constexpr float kWheelDegreesPerFrame = 27;
// One and a half turns a second at 60 frames a second.
constexpr float kFanDegreesPerFrame = 9;
constexpr float kBlastSeconds = 2.5f;
// A round or a walk that passes this near one of the played level's stops, or the bus's start, is left
// without its cars or walkers for that level: no car stands in a stop's lane or drives through a bus held
// there, and no walker crosses the passengers' way to the door.
constexpr float kCarClearance = 3.5f;     // from a stop's middle to a round: the stop's own lane
constexpr float kWalkerClearance = 7.0f;  // to a walk: the pavement beside the stop, where passengers wait and walk

const Color kCarColours[] = {Color::rgb(200, 40, 40),  Color::rgb(40, 90, 200),  Color::rgb(230, 230, 230),
                             Color::rgb(40, 40, 45),   Color::rgb(240, 190, 30), Color::rgb(60, 150, 80),
                             Color::rgb(150, 150, 160), Color::rgb(120, 40, 120)};
const Color kShirts[] = {Color::rgb(200, 60, 60), Color::rgb(60, 110, 200), Color::rgb(240, 240, 240),
                         Color::rgb(70, 160, 80), Color::rgb(230, 150, 40), Color::rgb(120, 70, 160)};

// The file's list replaces the built-in one entirely, and either wraps round: with 8 colours,
// number 9 takes the one at index 1. The fallback must not be empty, or the remainder would divide
// by zero.
Color pick(const std::vector<Color>& chosen, std::span<const Color> fallback, std::size_t i) {
    return chosen.empty() ? fallback[i % fallback.size()] : chosen[i % chosen.size()];
}

float distance_to_segment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a, ap = p - a;
    const float length2 = ab.x * ab.x + ab.y * ab.y;
    // The clamp makes points beyond an end measure to that end: from (13, 4) to the segment (0,
    // 0)-(10, 0), t is cut from 1.3 to 1 and the distance is 5. Two equal points make a segment of
    // no length, which is measured as a point.
    const float t = length2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / length2, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).magnitude();
}

// The places of a level that the street life keeps off, on the ground; none without a level.
std::vector<Vector2> stops_of(const LevelData* level) {
    if (!level) return {};
    // The bus's start counts as a stop, and so does the first stop, which is kept apart from the
    // route.
    std::vector<Vector2> places{level->start.at, level->first_stop.place.at};
    for (const StopData& stop : level->route) places.push_back(stop.place.at);
    return places;
}

// Whether any leg of the closed loop comes nearer than `clearance` to one of the places.
bool passes(const TrafficLoop& loop, std::span<const Vector2> places, float clearance) {
    const std::vector<Vector2>& points = loop.points;
    // Stays infinite when there are no places, so without a level no loop is ever left out.
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < points.size(); ++i)
        for (Vector2 place : places)
            best = std::min(best, distance_to_segment(place, points[i], points[(i + 1) % points.size()]));
    return best < clearance;
}

audio::ClipPtr clip(const core::Engine& engine, std::string_view name) {
    const auto* clips = engine.find_service<audio::ClipLibrary>();
    // Without a clip library the clip is null, and the objects are still built.
    return clips ? clips->get(name) : nullptr;
}

// The loop's points as objects, each facing the next, as cars and walkers take them.
std::vector<Ref<GameObject>> waypoints(GameObject& holder, const TrafficLoop& loop) {
    GameObject& named = holder.create_child(loop.name);
    std::vector<Ref<GameObject>> out;
    const std::size_t n = loop.points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const core::Vector2 at = loop.points[i], next = loop.points[(i + 1) % n];
        // The heading matters beyond the marker itself: pedestrians() copies a waypoint's rotation
        // to the walker that starts there.
        const Place place{at, std::atan2(next.x - at.x, next.y - at.y) * 57.29578f};
        out.push_back(ref(placed(named, cat("Point ", i), place)));
    }
    return out;
}

GameObject& explosion_template(GameObject& templates, const core::Engine& engine) {
    GameObject& blast = templates.create_child("Explosion");
    auto& fire = blast.add_component<ui::ParticleEffect>();
    // All 70 particles come from the burst, as the steady rate is set to zero.
    fire.burst = 70;
    fire.emission_rate = 0;
    fire.duration = 0.2f;
    fire.lifetime = 1.4f;
    fire.start_speed = 5;
    fire.spread = 75;
    fire.gravity = {0, -3, 0};
    fire.start_size = 1.1f;
    fire.end_size = 2.6f;
    fire.start_color = Color::rgb(255, 170, 40);
    fire.end_color = Color::rgb(60, 55, 50, 0);
    auto& sound = blast.add_component<audio::Source>();
    sound.play_on_awake = false;
    sound.clip = clip(engine, audio::clips::kExplosion);
    // Longer than the fire needs: 0.2 s of emission plus a 1.4 s lifetime is 1.6 s.
    blast.add_component<destroy_auto>().time = kBlastSeconds;
    return blast;
}

void lights(GameObject& traffic, const TrafficData& data) {
    GameObject& holder = traffic.create_child("Lights");
    for (std::size_t i = 0; i < data.lights.size(); ++i) {
        GameObject& o = placed(holder, cat("Traffic Light ", i), data.lights[i]);
        GameObject& model = props::traffic_light(o);
        auto& light = o.add_component<trafic_light>();
        // The lamps are found by name, so these strings must match the child names that
        // props::traffic_light gives its model.
        light.green_light = Ref<GameObject>(model.find_child("Green"));
        light.yellow_light = Ref<GameObject>(model.find_child("Amber"));
        light.red_light = Ref<GameObject>(model.find_child("Red"));
    }
    GameObject& lines = traffic.create_child("Stop Lines");
    for (std::size_t i = 0; i < data.stop_lines.size(); ++i) {
        GameObject& o = placed(lines, cat("Stop Line ", i), data.stop_lines[i]);
        // The same tag as the cars carry, so a check for "car" finds a stop line as it finds a
        // car.
        o.set_tag("car");
        // From the ground to 2 m up, and reaching 2 m before and 2 m behind the line's place.
        trigger_box(o, {0, 1, 0}, {3, 2, 4});
    }
}

GameObject& car(GameObject& holder, std::string name, bool police, Color colour, const core::Engine& engine) {
    GameObject& o = holder.create_child(std::move(name));
    o.set_tag("car");
    auto& body = o.add_component<physics::Body>();
    // Kinematic, so the car goes where it is moved and collisions do not push it off its round.
    body.is_kinematic = true;
    body.use_gravity = false;
    auto& box = o.add_component<physics::BoxCollider>();
    box.center = {0, 0.75f, 0};
    box.size = {1.8f, 1.5f, 4.2f};
    auto& source = o.add_component<audio::Source>();
    GameObject& model = police ? props::police_car(o) : props::car(o, colour);
    // Goes through the children instead of using find_child because several share the name
    // "Wheel".
    for (const auto& part : model.children())
        if (part->name() == "Wheel") {
            props::wheel_spokes(*part);
            auto& spin = part->add_component<rotating>();
            spin.is_self = true;
            spin.yAngle = -kWheelDegreesPerFrame;  // its own Y is the axle, pointing left
        }
    if (police) {
        source.clip = clip(engine, audio::clips::kSiren);
        source.loop = true;
        source.set_volume(0);  // the siren's volume is the police_siran's
        auto& siren = o.add_component<police_siran>();
        siren.red = Ref<GameObject>(model.find_child("Red"));
        siren.blue = Ref<GameObject>(model.find_child("Blue"));
    } else {
        source.play_on_awake = false;
    }
    return o;
}

// The cars of the rounds that keep clear of `stops`; those left out keep their numbers and colours.
int cars(GameObject& traffic, const TrafficData& data, std::span<const Vector2> stops, GameObject& blast,
         const core::Engine& engine) {
    GameObject& rounds = traffic.create_child("Rounds");
    GameObject& holder = traffic.create_child("Cars");
    const audio::ClipPtr boom = clip(engine, audio::clips::kExplosion);
    // `made` counts police cars too and serves as both number and colour index. A first round of 3
    // cars with 1 police car gives "Police Car 0", "Car 1" and "Car 2", and the next round goes on
    // from 3.
    std::size_t made = 0, police = 0;
    int left_out = 0;
    for (const TrafficLoop& round : data.rounds) {
        // Made before the clearance check, so the waypoints of a round exist even when its cars
        // are left out.
        const std::vector<Ref<GameObject>> loop = waypoints(rounds, round);
        if (passes(round, stops, kCarClearance)) {
            made += std::size_t(round.cars);
            police += std::size_t(round.police);
            left_out += round.cars;
            continue;
        }
        for (int i = 0; i < round.cars; ++i) {
            // The police cars take the first places on the round.
            const bool is_police = i < round.police;
            GameObject& o = is_police ? car(holder, cat("Police Car ", police++), true, {}, engine)
                                      : car(holder, cat("Car ", made), false, pick(data.car_colours, kCarColours, made), engine);
            ++made;
            auto& driving = o.add_component<moving_car>();
            driving.drons_moves_point = loop;
            // Spreads the cars by index, not by metres: 5 cars on 12 points start at 0, 2, 4, 7
            // and 9. The multiplication must come before the integer division, or the remainder
            // would be lost and the cars would bunch near the start. check_traffic allows no more
            // cars than points, which keeps the starts distinct.
            driving.start_point = int(std::size_t(i) * loop.size() / std::size_t(round.cars));
            // All the cars refer to this one template, so it has to stay alive as long as they do.
            driving.explosion_particle = ref(blast);
            driving.explosion_sound = boom;
        }
    }
    return left_out;
}

// Gives a walker a bobbing walk and a fall, switched by the bool "Die". No transition leads out of
// the fall.
ui::Animator& fall_animator(GameObject& o) {
    auto& anim = o.add_component<ui::Animator>();
    anim.add_bool("Die");
    ui::AnimState& walk = anim.add_state("Walk", 0.55f, true);
    // The bob ends at the height where it began, so the repeat shows no jump.
    walk.offset = {{0, Vector3::zero()}, {0.5f, {0, 0.05f, 0}}, {1, Vector3::zero()}};
    ui::AnimState& fall = anim.add_state("Die", 0.45f);
    fall.rotation = {{0, Vector3::zero()}, {1, {-86, 0, 0}}};  // over backwards, about the feet
    fall.offset = {{0, Vector3::zero()}, {1, {0, 0.12f, 0}}};
    anim.add_transition({"", "Die", {{"Die", true}}});
    return anim;
}

// The walkers of the walks that keep clear of `stops`, each watched by `bubble`; those left out keep their
// numbers and looks.
int pedestrians(GameObject& traffic, const TrafficData& data, std::span<const Vector2> stops, SimulationBubble& bubble) {
    GameObject& walks = traffic.create_child("Walks");
    GameObject& holder = traffic.create_child("Pedestrians");
    std::size_t made = 0;
    int left_out = 0;
    for (const TrafficLoop& walk : data.walks) {
        const std::vector<Ref<GameObject>> path = waypoints(walks, walk);
        if (passes(walk, stops, kWalkerClearance)) {
            // The same bookkeeping as for cars: `made` picks the name, the shirt and is_famele, so
            // it must move on past a walk that is left out.
            made += std::size_t(walk.walkers);
            left_out += walk.walkers;
            continue;
        }
        for (int i = 0; i < walk.walkers; ++i, ++made) {
            // Walkers are spread as the cars are: 3 walkers on 8 points start at 0, 2 and 5.
            const std::size_t start = std::size_t(i) * path.size() / std::size_t(walk.walkers);
            GameObject& o = holder.create_child(cat("Pedestrian ", made));
            o.transform().set_position_and_rotation(path[start]->transform().position(), path[start]->transform().rotation());
            // Light, upright and weightless: the bus shoves it aside, and the walker carries it.
            auto& body = o.add_component<physics::Body>();
            body.mass = 70;
            body.drag = 3;
            body.use_gravity = false;
            body.freeze_rotation = true;
            auto& capsule = o.add_component<physics::CapsuleCollider>();
            capsule.radius = 0.3f;
            capsule.height = 1.7f;
            capsule.center = {0, 0.95f, 0};
            auto& walker = o.add_component<paths::PathFollower>();
            walker.waypoints = path;
            // The walker already stands on `start`, so it heads for the point after it; one that
            // starts on the last point heads for point 0.
            walker.current = int((start + 1) % path.size());
            walker.speed = walk.speed;
            fall_animator(o);
            o.add_component<walkingDie>().is_famele = made % 2 == 0;
            props::passenger(o, pick(data.shirts, kShirts, made));
            // A child of its own, which keeps this trigger apart from the walker's solid capsule.
            // The box reaches from 1 m to 4 m in front of the walker.
            GameObject& ahead = o.create_child("Look Ahead");
            ahead.add_component<stop_me>();
            // From 0.1 m up, clear of the ground it would otherwise touch at every step; the bus's hull
            // begins higher.
            trigger_box(ahead, {0, 1.05f, 2.5f}, {1.6f, 1.9f, 3});
            bubble.watch(o);
        }
    }
    return left_out;
}

void fans(GameObject& traffic, const TrafficData& data) {
    GameObject& holder = traffic.create_child("Fans");
    for (std::size_t i = 0; i < data.fans.size(); ++i) {
        GameObject& o = placed(holder, cat("Fan ", i), data.fans[i].place, data.fans[i].height);
        GameObject& model = props::fan(o);
        // props::fan has to name the turning part "Blades", as the pointer is used straight away.
        // The blades turn about their own z while the fan's body stays still.
        auto& spin = model.find_child("Blades")->add_component<rotating>();
        spin.is_self = true;
        spin.zAngle = kFanDegreesPerFrame;
    }
}

// Gives a door leaf its closed and open states. The leaf turns about its own origin, so that
// origin must be at the hinge. The only transition runs from "Closed" to "Open", so this animator
// has no way to shut the gate again.
ui::Animator& swing(GameObject& leaf, float open_degrees) {
    auto& anim = leaf.add_component<ui::Animator>();
    anim.add_bool("OpenDoor");
    anim.add_state("Closed", 1);
    ui::AnimState& open = anim.add_state("Open", 1.4f);
    open.rotation = {{0, Vector3::zero()}, {1, {0, open_degrees, 0}}};
    anim.add_transition({"Closed", "Open", {{"OpenDoor", true}}});
    return anim;
}

// The gates stand across the road at their place; their volumes lie on the side the bus comes from.
void gates(GameObject& traffic, const TrafficData& data) {
    GameObject& holder = traffic.create_child("Gates");
    for (std::size_t i = 0; i < data.doors.size(); ++i) {
        const GateData& g = data.doors[i];
        GameObject& gate = placed(holder, cat("Depot Gate ", i), g.place);
        // Each leaf covers half the road, with the hinges at the outer ends: a width of 10 puts
        // them at -5 and 5.
        const float half = g.width / 2;
        GameObject& left = gate.create_child("Left Door");
        left.transform().set_local_position({-half, 0, 0});
        props::gate_leaf(left, half);
        GameObject& right = gate.create_child("Right Door");
        right.transform().set_local_position({half, 0, 0});
        // Turned half round, so that a leaf of the same model reaches from the right hinge back to
        // the middle.
        right.transform().set_local_euler_angles({0, 180, 0});
        props::gate_leaf(right, half);
        // Both swing away from the bus.
        auto& doors = gate.add_component<triger2>();
        doors.myDoor = ref(swing(left, 95));
        doors.myDoorright = ref(swing(right, -95));
        for (float side : {-1.0f, 1.0f}) {
            GameObject& post = gate.create_child("Gate Post");
            // The inner face of a post is 0.05 m outside the gate's width, so the posts do not
            // narrow the opening. They are drawn without a collider.
            post.transform().set_local_position({side * (half + 0.2f), 1.1f, 0});
            post.transform().set_local_scale({0.3f, 2.2f, 0.3f});
            post.add_component<core::MeshRenderer>().color = Color::rgb(90, 95, 100);
        }
        GameObject& lamp = gate.create_child("Signal");
        lamp.transform().set_local_position({-half - 0.2f, 2.45f, 0});
        lamp.transform().set_local_scale({0.35f, 0.35f, 0.35f});
        auto& light = lamp.add_component<core::MeshRenderer>();
        light.mesh = core::Mesh::Sphere;
        light.color = Color::rgb(40, 230, 70);
        light.emissive = true;
        // Given the lamp's renderer directly, which starts out green.
        gate.add_component<triggercolor>().material = ref(light);
        // One volume serves both triger2 and triggercolor, which sit on the same object. The gate
        // faces the way the bus travels, so negative z is the approach: the box runs from 6 m
        // before the gate up to it.
        trigger_box(gate, {0, 1.5f, -3}, {g.width, 3, 6});
    }
    for (std::size_t i = 0; i < data.barriers.size(); ++i) {
        const GateData& g = data.barriers[i];
        GameObject& barrier = placed(holder, cat("Barrier ", i), g.place);
        GameObject& post = barrier.create_child("Post");
        // The post stands at the left end of the opening, and its arm is as long as the gate is
        // wide.
        post.transform().set_local_position({-g.width / 2, 0, 0});
        GameObject& model = props::boom_gate(post, g.width);
        auto& lift = model.find_child("Arm")->add_component<ui::Animator>();
        lift.add_state("Down", 1);
        // Unlike the doors' animator, this one has no bool and no transition from "Down" to this
        // state; the Animationtriger is given the animator itself.
        ui::AnimState& up = lift.add_state("gate_animation_levl6", 1.5f);
        up.rotation = {{0, Vector3::zero()}, {1, {0, 0, 80}}};
        lift.set_enabled(false);  // still until the bus comes
        barrier.add_component<Animationtriger>().gate = ref(lift);
        // The same depth as at the doors but 1 m further back, from 7 m to 1 m before the arm.
        trigger_box(barrier, {0, 1.5f, -4}, {g.width, 3, 6});
    }
}

}  // namespace

const TrafficData& read_traffic(core::Engine& engine, std::string_view file) {
    return read_once<TrafficData>(engine, std::string(file), [&]() -> TrafficData {
        auto document = engine.resources().load_json(file);  // logs a missing or unreadable file
        // A file that cannot be loaded gives empty data, so the scene is built without street life
        // instead of failing.
        if (!document) return {};
        TrafficData data = check_traffic(*document, file);
        // Logged inside the reading callback, so the errors are reported when the file is read and
        // not each time its data is used.
        for (const auto& error : data.errors) engine.log().error(error);
        return data;
    });
}

void build_traffic(GameObject& traffic, const TrafficData& data, const LevelData* level) {
    core::Engine& engine = traffic.engine();
    auto& bubble = traffic.add_component<SimulationBubble>();
    bubble.radius = data.bubble_radius;
    GameObject& templates = traffic.create_child("Templates");
    // Switched off before the explosion is put in, so the template does not burn or run down its
    // own destroy_auto time while it waits to be used.
    templates.set_active(false);
    GameObject& blast = explosion_template(templates, engine);
    lights(traffic, data);
    // Worked out once and shared, so cars and walkers keep off the same places, each with their
    // own clearance.
    const std::vector<Vector2> stops = stops_of(level);
    const int cars_out = cars(traffic, data, stops, blast, engine);
    const int walkers_out = pedestrians(traffic, data, stops, bubble);
    fans(traffic, data);
    gates(traffic, data);
    // This test also guards `level`: a loop is left out only when there are stops to keep off, and
    // stops_of gives none for a null level, so the message never reads through a null pointer.
    if (cars_out + walkers_out > 0)
        engine.log().info(cat("traffic: ", cars_out, " cars and ", walkers_out, " pedestrians kept off the stops of level ",
                              level->level));
}

void add_traffic(GameObject& traffic, std::string_view file, const LevelData* level) {
    build_traffic(traffic, read_traffic(traffic.engine(), file), level);
}

}  // namespace scenes::kit
