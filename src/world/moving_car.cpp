#include "world/moving_car.h"

#include "platform/audio/source.h"
#include "platform/core/engine.h"
#include "state/GameManager1.h"
#include "world/contact.h"

namespace {

constexpr float kBlowUpDelay = 0.7f;
constexpr float kCarAwayFor = 10;

core::GameObject* waypoint(const std::vector<core::Ref<core::GameObject>>& loop, int i) {
    return i >= 0 && std::size_t(i) < loop.size() ? loop[std::size_t(i)].get() : nullptr;
}

}  // namespace

void moving_car::start() {
    adsource = core::Ref<audio::Source>(game_object().get_component<audio::Source>());
    count = start_point;
    if (core::GameObject* at = waypoint(drons_moves_point, count)) {
        temp = core::Ref<core::GameObject>(*at);
        transform().set_position_and_rotation(at->transform().position(), at->transform().rotation());
    }
}

void moving_car::fixed_update() {
    // A car the bus has hit stands wrecked until it blows up, rather than driving on through the bus.
    if (!stop_moving || hit_ || !temp || drons_moves_point.empty()) return;
    speed = float(engine().random().range(6, 14));
    const core::Vector3 goal = temp->transform().position();
    const core::Vector3 now =
        core::Vector3::move_towards(transform().position(), goal, speed * engine().time().fixed_delta_time());
    transform().set_position(now);
    if (now != goal) return;
    transform().set_rotation(temp->transform().rotation());
    count = (count + 1) % int(drons_moves_point.size());
    // A missing entry keeps the old one: the car waits here a step, then heads for the entry after it.
    if (core::GameObject* next = waypoint(drons_moves_point, count)) temp = core::Ref<core::GameObject>(*next);
}

void moving_car::on_trigger_enter(const core::Collision& other) {
    if (tagged(other, "car") && GameManager1::is_light_red) stop_moving = false;
}

void moving_car::on_trigger_stay(const core::Collision& other) {
    if (tagged(other, "car") && !GameManager1::is_light_red) stop_moving = true;
}

void moving_car::on_collision_enter(const core::Collision& other) {
    if (!tagged(other, "Player") || hit_) return;
    hit_ = true;
    invoke("destroy_car", kBlowUpDelay);
}

void moving_car::on_collision_exit(const core::Collision& other) {
    if (tagged(other, "Player")) stop_moving = true;
}

void moving_car::destroy_car() {
    const core::Vector3 at = transform().position();
    core::GameObject* blast = explosion_particle
                                  ? &engine().instantiate(*explosion_particle, at, core::Quaternion::identity())
                                  : nullptr;
    // The car's own source falls silent with the car, so the blast is heard from the blast when it has a
    // source of its own.
    audio::Source* source = blast ? blast->get_component<audio::Source>() : nullptr;
    if (!source) source = adsource.get();
    if (source && explosion_sound) source->play_one_shot(explosion_sound);
    game_object().set_active(false);
    invoke("come_back", kCarAwayFor);
}

void moving_car::come_back() {
    hit_ = false;
    game_object().set_active(true);
}

void police_siran::start() {
    siren_ = core::Ref<audio::Source>(game_object().get_component<audio::Source>());
    change_lights();
}

void police_siran::update() {
    if (siren_) siren_->set_volume(GameManager1::is_sound_playing ? 0.7f : 0.0f);
}

void police_siran::change_lights() {
    if (is_change) {
        if (red) red->set_active(true);
        if (blue) blue->set_active(false);
        is_change = false;
    } else {
        if (red) red->set_active(false);
        if (blue) blue->set_active(true);
        is_change = true;
    }
    invoke("change_lights", 0.4f);
}
