#include "scenes/snow_city_scene.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "autopilot/road_graph.h"
#include "gameplay/BusRecovery.h"
#include "gameplay/InGamePanels.h"
#include "modes/snowingamegui.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/json_text.h"
#include "platform/core/render_components.h"
#include "platform/services/log.h"
#include "platform/store/store.h"
#include "scenes/passenger_scene.h"
#include "scenes/traffic_kit.h"

namespace scenes {

namespace {

using core::Color;
using core::GameObject;
using services::cat;

// The fog and the sky are one white; the sun is low and weak behind the clouds.
constexpr Color kSnowSky = Color::rgb(222, 228, 236);
constexpr float kFogDensity = 0.016f;  // per metre: half gone at 45 m, the far end of a street a white wall

// How the autopilot drives the snowed-in roads: slower, gentler in the bends, braking early.
constexpr float kSnowCruise = 32;       // km/h
constexpr float kSnowCornerGrip = 1.3f;  // m/s² sideways
constexpr float kSnowBraking = 1.6f;     // m/s²

SnowTyres read_tyres(core::Engine& engine) {
    auto document = engine.resources().load_json(kSnowLevelsFile);  // a missing file is said by the levels
    if (!document) return {};
    SnowTyres tyres = check_snow_tyres(*document, kSnowLevelsFile);
    for (const auto& error : tyres.errors) engine.log().error(error);
    return tyres;
}

}  // namespace

SnowTyres check_snow_tyres(const nlohmann::json& document, std::string_view file) {
    SnowTyres tyres;
    const auto fail = [&](std::string field, std::string problem) {
        tyres = {};
        tyres.errors.push_back(cat(file, ": field \"", field, "\": ", problem, "; the buses keep their dry grip"));
        return tyres;
    };
    const auto it = document.is_object() ? document.find("tyres") : document.end();
    if (!document.is_object() || it == document.end()) return fail("tyres", "is missing");
    if (!it->is_object()) return fail("tyres", "expected {\"grip\": share, \"brakes\": share}");
    for (const auto& [key, out] : {std::pair<const char*, float*>{"grip", &tyres.grip}, {"brakes", &tyres.brakes}}) {
        const auto v = it->find(key);
        if (v == it->end()) return fail(cat("tyres.", key), "is missing");
        if (!v->is_number() || !(v->get<double>() > 0.05 && v->get<double>() <= 1))
            return fail(cat("tyres.", key),
                        cat("expected a share of the dry value above 0.05 and at most 1, got ", core::quote_json(*v)));
        *out = float(v->get<double>());
    }
    return tyres;
}

const RoadGrid& snow_city_roads() {
    static const RoadGrid grid{{-75, -25, 25, 75}, {-170, -120, -40, 40, 120, 170}};
    return grid;
}

kit::TownLook snow_city_look() {
    kit::TownLook look;
    look.ground = Color::rgb(240, 243, 248);
    look.ground_pattern = core::Pattern::Snow;
    look.asphalt = Color::rgb(128, 132, 140);   // packed snow over the asphalt
    look.pavement = Color::rgb(226, 230, 236);  // snowed over
    look.wall = Color::rgb(205, 210, 218);
    look.lawn = Color::rgb(236, 240, 246);
    look.snow = true;
    return look;
}

void build_snow_city(core::Scene& scene) {
    core::Engine& engine = scene.engine();
    const int mode = engine.service<store::Store>().get_int("mode");
    // In another mode the starter finds no level here and goes back to the menu, saying so.
    LevelSet levels;
    if (mode == 3) levels = kit::read_level_file(engine, kSnowLevelsFile, kLastSnowLevel);
    else engine.log().info(cat("SnowCity: the snow levels are played in mode 3; the stored mode is ", mode));
    const SnowTyres tyres = read_tyres(engine);

    kit::PassengerScene setup;
    setup.world_name = "Snow City";
    setup.add_panels = [](GameObject& canvas) -> InGamePanels& { return canvas.add_component<snowingamegui>(); };
    setup.intro_title = "Snow day! Pick up your passengers";
    setup.words = {.call = "A passenger is waiting in the snow! Drive to the next stop.",
                   .failed = "Snowed in: time is up!",
                   .fail_hint = "The snow takes grip and brakes: slow down early for bends and stops.",
                   .succeeded = "Through the snow!",
                   .next = "next_btn_pressed",
                   .scene = kSnowCityScene,
                   // Home leaves through the loading screen as it stands: to the menu, with its bar.
                   .loading_scene = 1};
    setup.tune_bus = [tyres](BusData& bus) {
        bus.tuning.friction_slip *= tyres.grip;
        bus.tuning.brake_force *= tyres.brakes;
    };
    const kit::PassengerSceneParts parts = kit::passenger_scene(scene, setup, levels);

    auto& sky = *parts.environment->get_component<core::Environment>();
    sky.ambient = Color::rgb(170, 176, 192);
    sky.fog_color = kSnowSky;
    sky.fog_density = kFogDensity;
    if (GameObject* sun = parts.environment->find_child("Sun")) {
        sun->transform().set_euler_angles({35, -40, 0});
        auto* light = sun->get_component<core::DirectionalLight>();
        light->color = Color::rgb(235, 240, 255);
        light->intensity = 0.65f;
    }
    parts.camera->get_component<core::Camera>()->background = kSnowSky;
    snow_city::snowfall(*parts.camera);

    autopilot::RoadMap& roads = snow_city::build_town(*parts.world);
    roads.cruise_speed = kSnowCruise;
    roads.corner_grip = kSnowCornerGrip;
    roads.braking = kSnowBraking;
    kit::add_traffic(*parts.traffic, kit::kSnowTrafficFile, parts.level);
    parts.recovery->roads = kit::road_areas(snow_city_roads());
}

}  // namespace scenes
