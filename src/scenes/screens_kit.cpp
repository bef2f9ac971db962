#include "scenes/screens_kit.h"

#include <string>

#include "platform/vehicle/controls.h"
#include "scenes/ui_kit.h"

namespace scenes::kit {

std::vector<core::Ref<core::GameObject>> driving_controls(GameObject& controls) {
    auto& mobile = controls.add_component<vehicle::MobileControls>();
    const Vector2 pedal{130, 150};
    auto pedals = [&](GameObject& layout) {
        hold_button(layout, "Gas Pedal", "GAS", kBottomRight, {-30, -30}, pedal, mobile, "gas_down", "gas_up");
        hold_button(layout, "Brake Pedal", "BRAKE", kBottomRight, {-180, -30}, pedal, mobile, "brake_down",
                    "brake_up");
    };

    GameObject& touch = fill(controls, "Touch Buttons");
    hold_button(touch, "Left Button", "<", kBottomLeft, {30, -30}, {130, 130}, mobile, "left_down", "left_up");
    hold_button(touch, "Right Button", ">", kBottomLeft, {180, -30}, {130, 130}, mobile, "right_down", "right_up");
    pedals(touch);

    GameObject& wheel_layout = fill(controls, "Steering Wheel");
    GameObject& wheel = box(wheel_layout, "Wheel", kBottomLeft, {30, -30}, {260, 260});
    image(wheel, Color::rgb(40, 40, 45, 220));
    // Held on its left or right half, the wheel turns fully that way; let go, it comes back straight.
    hold_button(wheel, "Turn Left", "(", kTopLeft, {0, 0}, {130, 260}, mobile, "set_wheel", "set_wheel", -1.0f, 0.0f);
    hold_button(wheel, "Turn Right", ")", kTopRight, {0, 0}, {130, 260}, mobile, "set_wheel", "set_wheel", 1.0f, 0.0f);
    pedals(wheel_layout);

    GameObject& tilt = fill(controls, "Tilt");
    label(tilt, "Hint", "Tilt to steer", kBottomLeft, {30, -60}, {300, 40}, 24);
    pedals(tilt);

    return {core::Ref<GameObject>(touch), core::Ref<GameObject>(wheel_layout), core::Ref<GameObject>(tilt)};
}

void panel_buttons(GameObject& panel, core::Component& target,
                   std::initializer_list<std::pair<const char*, const char*>> buttons) {
    const float width = 190, gap = 20;
    float x = -(float(buttons.size()) * (width + gap) - gap) / 2 + width / 2;
    for (const auto& [name, method] : buttons) {
        std::string caption = name;
        caption.erase(caption.find(" Button"));
        button(panel, name, caption, kBottom, {x, -30}, {width, 70}, target, method);
        x += width + gap;
    }
}

}  // namespace scenes::kit
