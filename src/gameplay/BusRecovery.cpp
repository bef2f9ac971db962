#include "gameplay/BusRecovery.h"

#include <cmath>
#include <numbers>

#include "gameplay/GameStarter.h"
#include "gameplay/LevelHandle.h"
#include "gameplay/scene_access.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/services/log.h"

namespace {

// Tipped further than this from upright (its up axis below this height), the bus cannot drive on.
constexpr float kUprightEnough = 0.5f;  // 60 degrees

}  // namespace

bool RoadArea::contains(core::Vector3 point) const {
    // Most areas of a town are far away: a look at the circle round the area settles those.
    const float dx = point.x - center.x, dz = point.z - center.z;
    if (4 * (dx * dx + dz * dz) > width * width + length * length) return false;
    const core::Vector3 local = core::Quaternion::euler(0, heading, 0).inverse() * (point - center);
    return std::abs(local.x) <= width / 2 && std::abs(local.z) <= length / 2;
}

bool BusRecovery::on_road(core::Vector3 position) const {
    if (roads.empty()) return true;
    for (const RoadArea& area : roads)
        if (area.contains(position)) return true;
    return false;
}

core::GameObject* BusRecovery::drivable_bus() {
    if (!GameStarter::instance || !gameplay::is_shown(GameStarter::instance->ingame_panel)) return nullptr;
    core::GameObject* bus = bus_.find(engine());
    const physics::Body* body = gameplay::body_of(bus);
    return body && !body->is_kinematic ? bus : nullptr;
}

void BusRecovery::update() {
    core::GameObject* bus = drivable_bus();
    if (!bus) {
        stranded = 0;
        return;
    }
    const core::Transform& t = bus->transform();
    if (t.position().y < fall_height) {
        put_back(*bus, "fell off the world");
        return;
    }
    const auto* keys = engine().find_service<input::Input>();
    if (keys && keys->key_pressed(input::Key::R) && engine().time().time_scale() > 0) {
        put_back(*bus, "was called back by the player");
        return;
    }
    const bool tipped = (t.rotation() * core::Vector3::up()).y < kUprightEnough;
    if (!tipped && on_road(t.position())) {
        stranded = 0;
        return;
    }
    stranded += engine().time().delta_time();
    if (stranded >= grace) put_back(*bus, tipped ? "lay tipped over" : "was off the road");
}

void BusRecovery::recover() {
    if (core::GameObject* bus = drivable_bus()) put_back(*bus, "was called back by the player");
}

void BusRecovery::put_back(core::GameObject& bus, const char* why) {
    stranded = 0;
    const core::GameObject* point = nullptr;
    if (LevelHandle::instance) {
        const LevelHandle& route = *LevelHandle::instance;
        point = route.counter > 0 ? gameplay::entry(route.picksanddroppoints, route.counter - 1).get()
                                  : route.start_position.get();
    }
    if (!point) {
        engine().log().error(services::cat("BusRecovery: the bus ", why, ", but the level has no route point ",
                                           "passed and no start position to put it back at"));
        return;
    }
    const core::Vector3 ahead = point->transform().forward();
    const float heading = std::atan2(ahead.x, ahead.z) * 180 / std::numbers::pi_v<float>;
    bus.transform().set_position_and_rotation(point->transform().position(), core::Quaternion::euler(0, heading, 0));
    if (physics::Body* body = gameplay::body_of(&bus)) {
        body->set_velocity(core::Vector3::zero());
        body->set_angular_velocity(core::Vector3::zero());
    }
    engine().log().info(services::cat("BusRecovery: the bus ", why, "; back on the road at ", point->name()));
}
