#pragma once
// Small helpers for the scene builders' screens: a canvas, boxes anchored in the 1280 x 720 reference
// layout (anchors 0..1 with y down, positions and sizes in reference pixels), images, labels, buttons
// bound by name, and hold buttons that report press and release.

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/core/value.h"
#include "platform/ui/button.h"
#include "platform/ui/graphics.h"

class Loading;

namespace scenes {
struct AvatarLook;
}

namespace scenes::kit {

using core::Color;
using core::GameObject;
using core::Vector2;

// A weak handle to something the builder has just made, for the fields that hold it.
template <class T>
core::Ref<T> ref(T& thing) {
    return core::Ref<T>(thing);
}

// Anchors.
inline constexpr Vector2 kCentre{0.5f, 0.5f};
inline constexpr Vector2 kTop{0.5f, 0};
inline constexpr Vector2 kBottom{0.5f, 1};
inline constexpr Vector2 kTopLeft{0, 0};
inline constexpr Vector2 kTopRight{1, 0};
inline constexpr Vector2 kBottomLeft{0, 1};
inline constexpr Vector2 kBottomRight{1, 1};

inline constexpr Color kPanel = Color::rgb(20, 30, 45, 235);
inline constexpr Color kButton = Color::rgb(245, 170, 30);
inline constexpr Color kText = Color::rgb(255, 255, 255);

GameObject& canvas(core::Scene& scene, std::string name, int sort_order = 0);
// A box of `size` whose point at `anchor` (a corner, an edge's middle, the centre) lies `position` away
// from the same point of the parent.
GameObject& box(GameObject& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size);
// A box covering the parent, `margin` inside its edges.
GameObject& fill(GameObject& parent, std::string name, float margin = 0);

ui::Image& image(GameObject& o, Color color);
ui::Text& text(GameObject& o, std::string text, int font_size = 28, Color color = kText);
// A box with a label in it; the label takes no presses.
ui::Text& label(GameObject& parent, std::string name, std::string text, Vector2 anchor, Vector2 position,
                Vector2 size, int font_size = 28);
// A panel box with a background; hidden when `shown` is false.
GameObject& panel(GameObject& parent, std::string name, Vector2 size, bool shown = false, Color color = kPanel);

// A button with a caption (child "Text") whose click calls `method` on `target`.
ui::Button& button(GameObject& parent, std::string name, std::string caption, Vector2 anchor, Vector2 position,
                   Vector2 size, core::Component& target, std::string method, core::Arg arg = {});
// A button held down: pressing calls `down` on `target`, letting go calls `up`.
ui::PointerListener& hold_button(GameObject& parent, std::string name, std::string caption, Vector2 anchor,
                                 Vector2 position, Vector2 size, core::Component& target, std::string down,
                                 std::string up, core::Arg down_arg = {}, core::Arg up_arg = {});

// A box of `size` filled by a sprite's shape ("circle", "rounded") in a colour; it takes no presses.
ui::Image& shape(GameObject& parent, std::string name, const char* sprite, Color colour, Vector2 anchor,
                 Vector2 position, Vector2 size);
// The profile's picture: a head and shoulders on a round background, `size` across.
GameObject& avatar(GameObject& parent, std::string name, const AvatarLook& look, Vector2 anchor, Vector2 position,
                   float size);

// The loading screen: a hidden, full-size panel "Loading Panel" under `parent` with a caption, a filled
// bar and a percentage label, and the Loading component that will load `scene_index` when it is shown.
Loading& loading_screen(GameObject& parent, int scene_index, float wait_time, bool is_gameplay);

}  // namespace scenes::kit
