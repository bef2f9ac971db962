#pragma once
// Canvases and anchored rectangles. Every UI element lives on an object below an object that carries a
// Canvas. Positions are laid out in a 1280 x 720 reference layout and scaled to the screen.
//
// Coordinates, in reference pixels and in screen pixels alike: origin at the top-left corner, x to the
// right, y DOWN (as window and touch coordinates are). Anchors and pivots are fractions of the parent's
// rectangle in the same orientation: (0, 0) is the parent's top-left corner, (1, 1) its bottom-right.
//
// Scaling ("expand"): the canvas scale is min(screen width / 1280, screen height / 720), so the whole
// reference layout always fits on the screen; on a screen of another shape the canvas is longer than
// 1280 x 720 reference pixels on one side and stretched anchors take up the extra room.

#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace core {
class Engine;
class GameObject;
}  // namespace core

namespace ui {

using core::Vector2;

struct Rect {
    Vector2 min, max;

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vector2 size() const { return {width(), height()}; }
    Vector2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    // Edges at min count as inside, edges at max do not, so two touching rectangles never share a point.
    bool contains(Vector2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    Rect scaled(float s) const { return {min * s, max * s}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The root of a tree of UI elements; its rectangle is the whole screen. A canvas below another canvas
// is laid out as a plain element of the outer one. Canvases draw in ascending sort_order, equal ones in
// hierarchy order.
class Canvas : public core::Component {
public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    int sort_order = 0;

    // Screen pixels per reference pixel; 0 for an empty screen.
    static float scale_for(Vector2 screen);
    // The canvas's own rectangle in reference pixels.
    static Rect reference_rect(Vector2 screen);
};

// Where an element sits inside its parent's rectangle. An object below a canvas without a
// RectTransform fills its parent's rectangle.
class RectTransform : public core::Component {
public:
    Vector2 anchor_min{0.5f, 0.5f};
    Vector2 anchor_max{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // From the pivot's place in the anchors' rectangle to the element's pivot, in reference pixels.
    Vector2 anchored_position{0, 0};
    // Added to the anchors' span: with both anchors at one point, this is the element's size.
    Vector2 size_delta{100, 100};

    // A fixed-size element: anchors and pivot at `anchor`, offset by `position`.
    void set_fixed(Vector2 anchor, Vector2 position, Vector2 size);
    // Fills the parent, inset by `margin` reference pixels on every side.
    void set_stretch(float margin = 0);
};

struct Placement {
    Rect rect;          // reference pixels
    Vector2 pivot;      // the pivot point, reference pixels
};

// x' = x * scale + offset on each axis: where an animated element and everything below it end up.
struct Affine2 {
    Vector2 scale{1, 1};
    Vector2 offset{0, 0};

    Vector2 apply(Vector2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    Rect apply(const Rect& r) const;  // kept with min <= max under a negative scale
    // This transform after `inner`.
    Affine2 after(const Affine2& inner) const {
        return {{scale.x * inner.scale.x, scale.y * inner.scale.y}, apply(inner.offset)};
    }
};

// The element's rectangle inside `parent`; a null transform fills the parent.
Placement place(const RectTransform* transform, const Rect& parent);

// The canvas that lays `object` out: the outermost Canvas above or on it, or null when there is none.
const Canvas* root_canvas(const core::GameObject& object);

// The object's rectangle on a screen of `screen` pixels, with the animators of it and of the objects
// above it applied (offset and scale); nothing when it is not below a canvas.
std::optional<Rect> screen_rect(const core::GameObject& object, Vector2 screen);

}  // namespace ui
