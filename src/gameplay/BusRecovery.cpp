#include "gameplay/BusRecovery.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gameplay/GameStarter.h"
#include "gameplay/LevelHandle.h"
#include "gameplay/passangercontroller.h"
#include "gameplay/scene_access.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/services/log.h"

namespace {

// Tipped further than this from upright (its up axis below this height), the bus cannot drive on.
constexpr float kUprightEnough = 0.5f;  // 60 degrees

// Upright and at rest, facing `heading` degrees.
void place(core::GameObject& bus, core::Vector3 at, float heading) {
    bus.transform().set_position_and_rotation(at, core::Quaternion::euler(0, heading, 0));
    if (physics::Body* body = gameplay::body_of(&bus)) {
        body->set_velocity(core::Vector3::zero());
        body->set_angular_velocity(core::Vector3::zero());
    }
}

// How far along the course its progress may jump in one look (points back, points ahead): a course that
// winds back past itself is not skipped by a bus driven across the grass between.
constexpr std::size_t kCourseBack = 10, kCourseAhead = 30;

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

void BusRecovery::follow_course(const std::vector<core::Vector3>& line, float width) {
    course = line;
    course_point_ = 0;
    roads.clear();
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const core::Vector3 along = line[i + 1] - line[i];
        const float length = std::hypot(along.x, along.z);
        if (length < 0.01f) continue;
        // A little longer than the stretch, so that a bend's pieces leave no gaps between them.
        roads.push_back({(line[i] + line[i + 1]) * 0.5f, std::atan2(along.x, along.z) * 180 / std::numbers::pi_v<float>,
                         width, length + width / 2});
    }
}

core::GameObject* BusRecovery::drivable_bus() {
    const core::Ref<core::GameObject>& shown = hud ? hud : GameStarter::instance ? GameStarter::instance->ingame_panel : hud;
    if (!gameplay::is_shown(shown)) return nullptr;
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
        track_course(t.position());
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
    if (!course.empty()) {
        put_on_course(bus, why);
        return;
    }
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
    place(bus, point->transform().position(), std::atan2(ahead.x, ahead.z) * 180 / std::numbers::pi_v<float>);
    // Put back on the road, the driver starts afresh: an old call to the next stop is not left over it.
    passangercontroller::answer_call();
    engine().log().info(services::cat("BusRecovery: the bus ", why, "; back on the road at ", point->name()));
}

void BusRecovery::track_course(core::Vector3 at) {
    if (course.empty()) return;
    const std::size_t first = course_point_ > kCourseBack ? course_point_ - kCourseBack : 0;
    const std::size_t last = std::min(course.size() - 1, course_point_ + kCourseAhead);
    std::size_t nearest = course_point_;
    for (std::size_t i = first; i <= last; ++i)
        if (core::Vector3::distance(course[i], at) < core::Vector3::distance(course[nearest], at)) nearest = i;
    course_point_ = nearest;
}

// Where it last drove on the road, facing along the course.
void BusRecovery::put_on_course(core::GameObject& bus, const char* why) {
    const std::size_t from = std::min(course_point_, course.size() >= 2 ? course.size() - 2 : 0);
    const core::Vector3 ahead = course.size() >= 2 ? course[from + 1] - course[from] : core::Vector3::forward();
    place(bus, course[from], std::atan2(ahead.x, ahead.z) * 180 / std::numbers::pi_v<float>);
    engine().log().info(services::cat("BusRecovery: the bus ", why, "; back on the course ", int(from), " points along"));
}
