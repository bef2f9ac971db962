/*
 * Steps a scrolling strip through a small set of flags, read and written once a frame by update.
 * repeat chooses the direction, IsMoving lets the strip travel, and once is a request that an
 * arrival raises and the same update consumes to start the pause routine. Move_content ends the
 * pause by setting IsMoving again. The button handlers are a separate path that only hands a link
 * to the app service.
 */
#include "menus/Cross_Promotion.h"

#include "gameplay/scene_access.h"
#include "platform/core/engine.h"
#include "platform/services/app/app.h"
#include "platform/ui/layout.h"

namespace {

ui::RectTransform* rect_of(const core::Ref<core::GameObject>& object) {
    return object ? object->get_component<ui::RectTransform>() : nullptr;
}

}  // namespace

float Cross_Promotion::x_of(const core::Ref<core::GameObject>& object) {
    const ui::RectTransform* r = rect_of(object);
    return r ? r->anchored_position.x : 0.0f;
}

void Cross_Promotion::move_content(float dx) {
    if (ui::RectTransform* r = rect_of(content)) r->anchored_position.x += dx;
}

void Cross_Promotion::on_enable() {
    counter = 1;
    IsMoving = true;
    if (ui::RectTransform* r = rect_of(content)) r->anchored_position.x = x_of(gameplay::entry(Button_positions, 0));
    invoke("ActivateBool", 2.0f);
}

core::Routine Cross_Promotion::Move_content() {
    co_await core::wait_real_seconds(2.0f);
    IsMoving = true;
    once = false;
}

void Cross_Promotion::update() {
    if (!starting_wait || Button_positions.empty()) return;
    const float dt = engine().time().unscaled_delta_time();
    if (!repeat) {
        if (IsMoving) {
            move_content(-Increament_speed * dt);
            // The test is "at or past", since a frame's step rarely lands exactly on the stop: at
            // speed 60 and a 0.02 s frame the strip moves 1.2.
            if (x_of(content) <= x_of(gameplay::entry(Button_positions, counter))) {
                engine().log().info("Arrived");
                IsMoving = false;
                once = true;
                // With four stops counter runs 1, 2, 3; the arrival at stop 3 makes it 4, which
                // turns the strip round. The 0 set here becomes 1 again on the arrival at home.
                if (++counter == int(Button_positions.size())) {
                    repeat = true;
                    counter = 0;
                }
            }
        }
        if (once) {
            once = false;
            start_routine(Move_content());
        }
        // After the last outward arrival control falls through, but IsMoving and once are both
        // false by then, so the way back waits for the routine.
        if (!repeat) return;
    }
    if (IsMoving) {
        move_content(Decreament_speed * dt);
        if (x_of(content) >= x_of(Button_positions[0])) {
            engine().log().info("Repeat Arrived");
            repeat = false;
            IsMoving = false;
            once = true;
            ++counter;
        }
    }
    if (once) {
        once = false;
        start_routine(Move_content());
    }
}

void Cross_Promotion::open(const std::string& link) {
    if (auto* app = engine().find_service<services::App>()) app->open_url(link);
}

void Cross_Promotion::Main_Menu_Game_1_Button_Pressed() { open(Cp_MM_Button_1_Link); }
void Cross_Promotion::Main_Menu_Game_2_Button_Pressed() { open(Cp_MM_Button_2_Link); }
void Cross_Promotion::Main_Menu_Game_3_Button_Pressed() { open(Cp_MM_Button_3_Link); }
void Cross_Promotion::GamePlay_Game_1_Button_Pressed() { open(Cp_Gp_Button_1_Link); }
void Cross_Promotion::GamePlay_Game_2_Button_Pressed() { open(Cp_Gp_Button_2_Link); }
void Cross_Promotion::GamePlay_Game_3_Button_Pressed() { open(Cp_Gp_Button_3_Link); }
