#include "autopilot/autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "autopilot/panels.h"
#include "autopilot/road_graph.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/services/analytics.h"
#include "platform/ui/button.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout.h"
#include "platform/vehicle/ai_driver.h"
#include "platform/vehicle/controller.h"
#include "platform/vehicle/controls.h"

namespace autopilot {

namespace {

using core::GameObject;
using core::Ref;
using core::Vector3;
using services::cat;

constexpr float kKmhPerMs = 3.6f;
constexpr const char* kObjectName = "Autopilot";
// From the bus's middle to its nose, and the room it keeps to a body ahead (metres).
constexpr float kBusFront = 6;
constexpr float kKeepClear = 5;
// A body counts as in the way when its middle is this close to the course ahead (metres), and
// within this look-ahead.
constexpr float kInTheWay = 3;
constexpr float kLookAhead = 50;
// Gentler than for bends: the AI driver brakes in proportion to how much too fast it is, and must not
// come up short of a stopped body.
constexpr float kTrafficBraking = 1.8f;
// Standing still this long although meant to drive, the autopilot plans afresh (seconds).
constexpr float kStuckReplan = 5;
// Further than this in one physics step (metres), the bus was moved, not driven.
constexpr float kJumped = 6;
// Physics steps between searches for the goal while it has none, and for the bodies that may be in its way.
constexpr int kSearchSteps = 10;
constexpr int kTrafficSteps = 25;
// Seconds of real time between looks at the panels.
constexpr double kPanelLook = 0.25;

bool shown(const Ref<GameObject>& o) { return o && o->active_in_hierarchy(); }

}  // namespace

Autopilot& autopilot_of(core::Engine& engine) {
    if (GameObject* o = engine.survivors().find_root(kObjectName))
        if (auto* pilot = o->get_component<Autopilot>()) return *pilot;
    GameObject& o = engine.survivors().create(kObjectName);
    return o.add_component<Autopilot>();
}

void Autopilot::awake() {
    // A small mark left of the camera and pause buttons while it drives, clear of the HUD's readouts.
    GameObject& mark = game_object().create_child("Mark");
    mark.add_component<ui::Canvas>().sort_order = 50;
    GameObject& badge = mark.create_child("Badge");
    badge.add_component<ui::RectTransform>().set_fixed({1, 0}, {-240, 20}, {170, 30});
    auto& back = badge.add_component<ui::Image>();
    back.color = core::Color::rgb(20, 30, 45, 190);
    back.raycast_target = false;
    GameObject& words = badge.create_child("Text");
    words.add_component<ui::RectTransform>().set_stretch();
    auto& text = words.add_component<ui::Text>();
    text.text = "AUTOPILOT";
    text.font_size = 20;
    text.bold = true;
    text.color = core::Color::rgb(120, 220, 255);
    text.raycast_target = false;
    mark.set_active(engaged_);
    mark_ = Ref<GameObject>(mark);

    GameObject& points = game_object().create_child("Course");
    points_ = Ref<GameObject>(points);

    // Results from before it was made belong to levels it never saw.
    if (auto* analytics = engine().find_service<services::Analytics>()) events_seen_ = last_sequence(*analytics);
}

void Autopilot::engage() {
    if (engaged_) return;
    engaged_ = true;
    replan_ = true;
    has_goal_ = false;
    outcome_ = Outcome::None;
    stuck_seconds_ = replan_when_stuck_ = 0;
    if (mark_) mark_->set_active(true);
    state_ = "driving";
    engine().log().info("autopilot: on");
}

void Autopilot::disengage() {
    if (!engaged_) return;
    release_bus();
    engaged_ = false;
    if (mark_) mark_->set_active(false);
    state_ = "off";
    engine().log().info("autopilot: off, the player drives");
}

// --- every frame: the player, the results, the panels ----------------------------------------------

bool Autopilot::player_input() const {
    const auto* in = engine().find_service<input::Input>();
    if (!in) return false;
    for (int k = 0; k < int(input::Key::Count); ++k) {
        const auto key = input::Key(k);
        // The window's own keys (full screen, screenshot, frame times) are not driving.
        if (key >= input::Key::F1 && key <= input::Key::F12) continue;
        if (in->key_pressed(key)) return true;
    }
    for (const input::Touch& t : in->touches())
        if (t.phase == input::TouchPhase::Began) return true;
    for (int b = 0; b < int(input::MouseButton::Count); ++b)
        if (in->mouse_button_pressed(input::MouseButton(b))) return true;
    for (int b = 0; b < int(input::GamepadButton::Count); ++b)
        if (in->gamepad_button_pressed(input::GamepadButton(b))) return true;
    return false;
}

void Autopilot::watch_results() {
    const auto* analytics = engine().find_service<services::Analytics>();
    if (!analytics) return;
    for (const auto& event : events_after(*analytics, events_seen_)) {
        events_seen_ = event.sequence;
        const Outcome seen = outcome_of(event);
        if (seen == Outcome::None) continue;
        outcome_ = seen;
        panel_since_ = -1;
        if (seen == Outcome::Started) {
            has_goal_ = false;
            replan_ = true;
            stuck_seconds_ = 0;
            if (engaged_) state_ = "intro";
        } else if (engaged_) {
            state_ = seen == Outcome::Won ? "won" : "failed";
        }
    }
}

void Autopilot::press_panels() {
    const double now = engine().time().unscaled_time();
    if (now < next_panel_look_) return;
    next_panel_look_ = now + kPanelLook;
    PanelMoment moment = PanelMoment::Intro;
    if (outcome_ == Outcome::Won || outcome_ == Outcome::Failed) {
        if (!go_on) return;
        moment = outcome_ == Outcome::Won ? PanelMoment::AfterWin : PanelMoment::AfterFail;
    }
    ui::Button* button = panel_button(engine(), moment);
    if (!button) {
        panel_since_ = -1;
        return;
    }
    // A player reads a panel before pressing on.
    if (panel_since_ < 0) panel_since_ = now;
    if (now - panel_since_ < panel_pause) return;
    if (!button->click()) return;
    panel_since_ = -1;
    if (moment == PanelMoment::Intro) {
        state_ = "driving";
    } else {
        outcome_ = Outcome::None;
        state_ = "intro";
    }
}

void Autopilot::update() {
    watch_results();
    if (!engaged_) return;
    if (player_input()) {
        disengage();
        return;
    }
    press_panels();
}

// --- every physics step: the bus ---------------------------------------------------------------------

bool Autopilot::take_bus() {
    if (!bus_ || !bus_->game_object().active_in_hierarchy()) {
        if (bus_ || driver_) release_bus();
        if (--steps_to_bus_ > 0) return false;
        steps_to_bus_ = kSearchSteps;
        GameObject* tagged = engine().find_with_tag("Player");
        physics::Body* body = tagged ? physics::body_of(*tagged) : nullptr;
        if (!body || !body->game_object().get_component<vehicle::Controller>()) return false;
        bus_ = Ref<physics::Body>(*body);
        replan_ = true;
    }
    GameObject& bus = bus_->game_object();
    vehicle::AIDriver* ai = bus.get_component<vehicle::AIDriver>();
    if (!ai) {
        ai = &bus.add_component<vehicle::AIDriver>();
        ai->loop = false;
    }
    driver_ = Ref<vehicle::AIDriver>(*ai);
    // The player's driver would write its own input over the AI's in the same step.
    if (auto* player = bus.get_component<vehicle::PlayerDriver>(); player && player->enabled())
        player->set_enabled(false);
    if (!ai->enabled()) ai->set_enabled(true);
    return true;
}

void Autopilot::release_bus() {
    if (driver_) driver_->set_enabled(false);
    if (bus_)
        if (auto* player = bus_->game_object().get_component<vehicle::PlayerDriver>()) player->set_enabled(true);
    driver_.reset();
    bus_.reset();
}

void Autopilot::refresh_goal() {
    // The goal holds while its marker is shown; a missing goal is looked for now and then.
    if (has_goal_ && shown(goal_.marker)) return;
    if (!has_goal_ && --steps_to_search_ > 0) return;
    steps_to_search_ = kSearchSteps;
    std::optional<Goal> found = find_goal(engine());
    has_goal_ = found.has_value();
    if (!found) {
        goal_ = {};
        return;
    }
    const bool moved = !(found->marker == goal_.marker) ||
                       flat(found->position - goal_.position).magnitude() > 0.5f;
    goal_ = std::move(*found);
    if (moved) {
        replan_ = true;
        engine().log().info(cat("autopilot: driving to ", goal_.what));
    }
}

void Autopilot::plan() {
    replan_ = false;
    finished_seconds_ = 0;
    // The way in to the goal is seen from where the bus is now, which a replan may find far from where
    // it was when the goal was first seen.
    if (std::optional<Goal> fresh = find_goal(engine()); fresh && fresh->marker == goal_.marker) goal_ = std::move(*fresh);
    const GameObject& bus = bus_->game_object();
    const Pose from{flat(bus.transform().position()), flat(bus.transform().forward())};
    const RoadMap* roads = engine().find_object_of_type<RoadMap>();

    const Vector3 road_end = goal_.approach.empty() ? goal_.position : goal_.approach.front();
    std::vector<Vector3> points;
    if (goal_.by_road && roads)
        points = roads->graph.route(from, {road_end, goal_.approach.empty() ? goal_.forward : Vector3::zero()});
    if (points.empty()) points = {from.position};
    const std::size_t road_points = points.size();

    // Off the road: through the approach to the goal, and on a little, so the bus stops inside.
    std::vector<Vector3> tail{points.back()};
    tail.insert(tail.end(), goal_.approach.begin(), goal_.approach.end());
    tail.push_back(goal_.position);
    Vector3 onward = flat(goal_.forward);
    if (onward.magnitude() < 1e-3f) onward = flat(goal_.position - tail[tail.size() - 2]);
    if (onward.magnitude() > 1e-3f && goal_.overshoot > 0)
        tail.push_back(goal_.position + onward.normalized() * goal_.overshoot);
    const float radius = roads ? roads->graph.turn_radius : 10.0f;
    const float spacing = roads ? roads->graph.spacing : 4.0f;
    const std::vector<Vector3> rounded = goal_.smooth ? tail : round_corners(tail, radius, spacing);
    points.insert(points.end(), rounded.begin() + (rounded.empty() ? 0 : 1), rounded.end());

    CourseSpeeds speeds;
    if (roads) {
        speeds.cruise = roads->cruise_speed;
        speeds.grip = roads->corner_grip;
        speeds.braking = roads->braking;
    }
    if (goal_.cruise_speed > 0) speeds.cruise = goal_.cruise_speed;
    if (goal_.corner_grip > 0) speeds.grip = goal_.corner_grip;
    if (goal_.braking > 0) speeds.braking = goal_.braking;
    if (const auto* c = bus.get_component<vehicle::Controller>())
        speeds.cruise = std::min(speeds.cruise, c->tuning.top_speed);
    speeds.end = goal_.arrival_speed;
    course_ = Course(std::move(points), speeds);
    if (goal_.approach_speed > 0) {
        const float road_length = course_.along(std::min(road_points, course_.points().size()) - 1);
        course_.cap_from(std::max(0.0f, road_length - goal_.approach_distance), goal_.approach_speed);
    }

    // The AI driver steers through objects: one per point, under this object, kept for the next plan.
    GameObject& holder = *points_;
    const auto& children = holder.children();
    std::vector<Ref<GameObject>> waypoints;
    for (std::size_t i = 0; i < course_.points().size(); ++i) {
        GameObject& p = i < children.size() ? *children[i] : holder.create_child(cat("Point ", i));
        p.transform().set_position(course_.points()[i]);
        waypoints.push_back(Ref<GameObject>(p));
    }
    vehicle::AIDriver& ai = *driver_;
    ai.waypoints = std::move(waypoints);
    ai.restart();
}

void Autopilot::find_traffic() {
    traffic_.clear();
    const physics::Body* own = bus_.get();
    engine().for_each_active_object([&](GameObject& o) {
        physics::Body* body = o.get_component<physics::Body>();
        if (!body || body == own) return true;
        // Only solid things stop a bus; passengers and the stops' volumes are triggers.
        for (const physics::Collider* c : o.get_components_in_children<physics::Collider>())
            if (!c->is_trigger) {
                traffic_.push_back(Ref<physics::Body>(*body));
                break;
            }
        return true;
    });
}

float Autopilot::traffic_speed(float at) const {
    // A driver watches the road it is about to drive, not the line its bonnet points along: in a turn
    // that line crosses the pavement of the corner and the lanes of the road it turns into.
    const std::vector<Vector3>& points = course_.points();
    float allowed = std::numeric_limits<float>::infinity();
    for (const Ref<physics::Body>& other : traffic_) {
        if (!other || !other->game_object().active_in_hierarchy()) continue;
        const Vector3 p = flat(other->game_object().transform().position());
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const float from = course_.along(i), to = course_.along(i + 1);
            if (to <= at) continue;
            if (from > at + kLookAhead) break;
            const Vector3 a = flat(points[i]), leg = flat(points[i + 1]) - a;
            const float length = leg.magnitude();
            if (length <= 0) continue;
            const Vector3 along_leg = leg / length;
            const float t = std::clamp(Vector3::dot(p - a, along_leg), 0.0f, length);
            if ((p - (a + along_leg * t)).magnitude() > kInTheWay) continue;
            const float distance = from + t - at;
            if (distance <= 0) continue;
            const float gap = distance - kBusFront - kKeepClear;
            const float its_speed = std::max(0.0f, Vector3::dot(other->velocity(), along_leg));
            allowed = std::min(allowed, gap <= 0 ? 0.0f : std::sqrt(its_speed * its_speed + 2 * kTrafficBraking * gap) * kKmhPerMs);
            break;  // the first place along the road where it is in the way
        }
    }
    return allowed;
}

void Autopilot::fixed_update() {
    if (!engaged_) return;
    if (!take_bus()) return;
    refresh_goal();
    physics::Body& body = *bus_;
    vehicle::AIDriver& ai = *driver_;
    const float dt = engine().time().fixed_delta_time();
    // Put back on the road (or anywhere else) by the level, the bus drives on from where it is now.
    const Vector3 now = body.game_object().transform().position();
    if (flat(now - last_position_).magnitude() > kJumped) replan_ = true;
    last_position_ = now;
    if (body.is_kinematic) {
        // Held at a stop (or at the end): the passengers walk, the autopilot waits.
        stuck_seconds_ = 0;
        if (outcome_ == Outcome::Started || outcome_ == Outcome::None) state_ = "at a stop";
        return;
    }
    if (!has_goal_) {
        ai.max_speed = 0;
        if (outcome_ == Outcome::Started || outcome_ == Outcome::None) state_ = "no goal";
        return;
    }
    if (replan_) plan();

    const auto* controller = body.game_object().get_component<vehicle::Controller>();
    const float speed = controller ? controller->speed() : 0.0f;
    const float at = course_.progress(body.game_object().transform().position(), std::size_t(std::max(0, ai.current)));
    if (--steps_to_traffic_ <= 0) {
        find_traffic();
        steps_to_traffic_ = kTrafficSteps;
    }
    const float course_speed = course_.allowed_speed(at, kBusFront);
    const float traffic = traffic_speed(at);
    ai.max_speed = std::min(course_speed, traffic);
    // Steer at a point further ahead the faster it goes; close in at the end of a short course.
    ai.reach_distance = course_.length() - at < 10 ? 2.5f : std::clamp(std::abs(speed) / kKmhPerMs * 0.8f, 4.0f, 10.0f);

    if (ai.finished()) {
        // Stopped short of the goal's volume: come on a little further.
        finished_seconds_ += dt;
        if (finished_seconds_ > 1) replan_ = true;
        state_ = "driving";
        return;
    }
    const bool meant_to_move = ai.max_speed > 3;
    if (traffic < 1) state_ = "held by traffic";
    if (meant_to_move && std::abs(speed) < 1) {
        stuck_seconds_ += dt;
        if (stuck_seconds_ >= replan_when_stuck_ + kStuckReplan) {
            replan_when_stuck_ = stuck_seconds_;
            replan_ = true;
        }
    } else if (std::abs(speed) > 3) {
        stuck_seconds_ = replan_when_stuck_ = 0;
    }
    if (stuck_seconds_ > kStuckReplan) state_ = "stuck";
    else if (traffic >= 1) state_ = "driving";
}

}  // namespace autopilot
