// The menu's 3D world: a bus depot yard with its building, trees and lamps; the showcase stage where the
// garage shows one bus at a time; the sparks and confetti played when a bus is shown.

#include "platform/audio/clip_library.h"
#include "platform/audio/source.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/render_components.h"
#include "platform/ui/particles.h"
#include "scenes/main_menu_parts.h"
#include "scenes/props.h"
#include "world/interactiveSound.h"

namespace scenes::menu {

namespace {

using core::Mesh;
using core::Vector3;
using services::cat;

// Position and size are local to the parent, so a part moves with the group it belongs to. The new
// object is returned so that a caller can still adjust its renderer, as the stage does to turn
// shadows off.
GameObject& block(GameObject& parent, std::string name, Vector3 at, Vector3 size, Color colour, Mesh mesh = Mesh::Box,
                  core::Pattern pattern = core::Pattern::None, bool emissive = false) {
    GameObject& o = parent.create_child(std::move(name));
    o.transform().set_local_position(at);
    o.transform().set_local_scale(size);
    auto& r = o.add_component<core::MeshRenderer>();
    r.mesh = mesh;
    r.color = colour;
    r.pattern = pattern;
    r.pattern_scale = 0.25f;
    r.emissive = emissive;
    return o;
}

// The position is the tree's foot, and the parts scale with the height. With the 2 m cylinder a
// tree of 7 has its trunk centred at 1.75 with scale 1.75, so it runs from 0 to 3.5; the crown is
// centred at 4.9.
void tree(GameObject& parent, int n, Vector3 at, float height) {
    GameObject& t = parent.create_child(cat("Tree ", n));
    t.transform().set_local_position(at);
    block(t, "Trunk", {0, height * 0.25f, 0}, {0.4f, height * 0.25f, 0.4f}, Color::rgb(100, 70, 45), Mesh::Cylinder);
    block(t, "Crown", {0, height * 0.7f, 0}, {height * 0.55f, height * 0.6f, height * 0.55f}, Color::rgb(60, 130, 60),
          Mesh::Sphere);
}

// The pole's centre and its y scale are both 2.5, which stands the 2 m cylinder on the ground and
// ends it at 5 m; the glowing light sits just above, at 5.1.
void lamp(GameObject& parent, int n, Vector3 at) {
    GameObject& l = parent.create_child(cat("Lamp ", n));
    l.transform().set_local_position(at);
    block(l, "Pole", {0, 2.5f, 0}, {0.15f, 2.5f, 0.15f}, Color::rgb(60, 60, 65), Mesh::Cylinder);
    block(l, "Light", {0, 5.1f, 0}, {0.5f, 0.3f, 0.5f}, Color::rgb(255, 240, 200), Mesh::Sphere, core::Pattern::None, true);
}

// Makes an effect that waits to be played. With an emission rate of 0 its particles come from the
// burst, which the caller has to set along with the look.
ui::ParticleEffect& effect(GameObject& parent, std::string name, Vector3 at) {
    GameObject& o = parent.create_child(std::move(name));
    o.transform().set_local_position(at);
    auto& e = o.add_component<ui::ParticleEffect>();
    e.play_on_enable = false;
    e.duration = 0.3f;
    e.emission_rate = 0;
    return e;
}

}  // namespace

void build_camera(core::Scene& scene) {
    GameObject& camera = scene.create("Main Camera");
    camera.set_tag("MainCamera");
    // The position is set before look_at, which works out the rotation from where the camera
    // stands.
    camera.transform().set_position({-1.5f, 4.2f, -15});
    camera.transform().look_at({2, 1.6f, 0});
    camera.add_component<core::Camera>().background = Color::rgb(150, 190, 235);
    // The menu screens' click, sent to this object by name.
    auto& source = camera.add_component<audio::Source>();
    source.play_on_awake = false;
    auto& fx = camera.add_component<playfx>();
    if (const auto* clips = camera.engine().find_service<audio::ClipLibrary>()) fx.click_sound = clips->get(audio::clips::kClick);
}

// The scene owns what is built here; the returned World only refers to it and must not be used
// after those objects are gone.
World build_world(core::Scene& scene, const BusSet& buses) {
    World w;
    GameObject& environment = scene.create("Environment");
    auto& env = environment.add_component<core::Environment>();
    env.fog_density = 0.006f;
    GameObject& sun = environment.create_child("Sun");
    sun.transform().set_euler_angles({45, -40, 0});
    sun.add_component<core::DirectionalLight>();

    GameObject& yard = scene.create("Depot Yard");
    w.surroundings = &yard;
    block(yard, "Ground", {0, -0.05f, 0}, {200, 0.1f, 200}, Color::rgb(95, 140, 75), Mesh::Box, core::Pattern::Grass);
    // For a one-metre box the ground's top is at 0 and the forecourt's at 0.005, so the two
    // surfaces don't coincide and flicker.
    block(yard, "Forecourt", {0, -0.02f, 6}, {60, 0.05f, 34}, Color::rgb(120, 120, 125), Mesh::Box,
          core::Pattern::Asphalt);
    GameObject& road = yard.create_child("Road");
    // The quarter turn about y lays the road's own z axis along the world's x, so it passes
    // between the camera at z -15 and the stage.
    road.transform().set_position_and_rotation({0, 0, -9}, core::Quaternion::euler(0, 90, 0));
    props::road(road, 160, 10);
    GameObject& depot = yard.create_child("Depot");
    depot.transform().set_position({0, 0, 26});
    props::building(depot, 48, 14, 11, Color::rgb(185, 175, 160));
    // The doors stand at x -14, 0 and 14. At z -7.05 and 0.1 thick, their backs touch -7, half of
    // the 14 passed to the building.
    for (int i = 0; i < 3; ++i)
        block(depot, cat("Bay Door ", i), {-14.0f + 14.0f * float(i), 2.8f, -7.05f}, {9, 5.6f, 0.1f},
              Color::rgb(70, 80, 95), Mesh::Box, core::Pattern::Stripes);
    int n = 0;
    for (float x : {-26.0f, -20.0f, 22.0f, 28.0f}) tree(yard, n++, {x, 0, 14}, 7);
    for (float x : {-30.0f, 30.0f}) tree(yard, n++, {x, 0, -2}, 6);
    // Trees count on through both loops, 0 to 5; the lamps start again from 0.
    n = 0;
    for (float x : {-12.0f, 12.0f}) lamp(yard, n++, {x, 0, -3.5f});

    // The stage where the garage shows its buses; outside the garage the depot's own bus stands on it.
    GameObject& stage = scene.create("Showcase Stage");
    stage.transform().set_position({3, 0, 0});
    w.stage = &stage;
    // The cylinder mesh is 2 m tall: the turntable's top at 0.16 m, the rim's a little below it.
    block(stage, "Turntable", {0, 0.08f, 0}, {14, 0.04f, 14}, Color::rgb(60, 62, 72), Mesh::Cylinder)
        .get_component<core::MeshRenderer>()->cast_shadows = false;
    block(stage, "Rim", {0, 0.05f, 0}, {14.6f, 0.05f, 14.6f}, Color::rgb(240, 170, 30), Mesh::Cylinder)
        .get_component<core::MeshRenderer>()->cast_shadows = false;
    for (float x : {-6.5f, 6.5f}) block(stage, "Spot", {x, 0.6f, -6}, {0.5f, 0.5f, 0.5f}, Color::rgb(255, 250, 220),
                                        Mesh::Sphere, core::Pattern::None, true);

    // Shared by the depot bus and the showcase, so changing from one to the other keeps the bus
    // facing the same way.
    const core::Quaternion facing = core::Quaternion::euler(0, 215, 0);
    GameObject& parked = scene.create("Depot Bus");
    parked.transform().set_position_and_rotation({3, 0, 0}, facing);
    w.depot_bus = &parked;
    props::bus(parked);

    GameObject& showcase = scene.create("Showcase");
    showcase.transform().set_position_and_rotation({3, 0.16f, 0}, facing);
    w.showcase = &showcase;
    // Indexed by bus number, not by position in the list: buses 1, 2 and 5 would give six slots,
    // with 0, 3 and 4 left empty. Code that looks up a model must allow for an empty slot.
    w.models.assign(std::size_t(buses.highest()) + 1, {});
    for (const BusData& bus : buses.buses) {
        GameObject& holder = showcase.create_child(cat("Bus ", bus.bus));
        props::bus(holder, bus.look, bus.tuning.front_axle, bus.tuning.rear_axle);
        // Each holder starts hidden, and so does their parent below, so showing a bus takes both:
        // the showcase and that bus's holder.
        holder.set_active(false);
        w.models[std::size_t(bus.bus)] = ref(holder);
    }
    // The showcase shares its x and z with the depot bus, so the two would overlap if both were
    // visible.
    showcase.set_active(false);

    ui::ParticleEffect& sparks = effect(stage, "Spark", {0, 1, 0});
    sparks.burst = 60;
    sparks.lifetime = 0.8f;
    sparks.start_speed = 7;
    sparks.spread = 70;
    sparks.gravity = {0, -6, 0};
    sparks.start_size = 0.18f;
    sparks.end_size = 0.02f;
    sparks.start_color = Color::rgb(255, 230, 120);
    // Alpha 0 at the end makes the sparks fade out while they shrink.
    sparks.end_color = Color::rgb(255, 120, 20, 0);
    w.sparks = &sparks;
    // Confetti starts 5 m up and spreads wide under weak gravity. In its 1.6 s gravity alone pulls
    // a piece down 0.5 * 3 * 1.6 * 1.6 = 3.84 m, so it fades out before it reaches the stage.
    ui::ParticleEffect& confetti = effect(stage, "Confetti", {0, 5, 0});
    confetti.burst = 80;
    confetti.lifetime = 1.6f;
    confetti.start_speed = 4;
    confetti.spread = 180;
    confetti.gravity = {0, -3, 0};
    confetti.start_size = 0.22f;
    confetti.end_size = 0.22f;
    confetti.start_color = Color::rgb(80, 200, 255);
    confetti.end_color = Color::rgb(255, 80, 160, 0);
    confetti.seed = 7;
    w.confetti = &confetti;
    return w;
}

}  // namespace scenes::menu
