#pragma once
// What the canvases show this frame, in drawing order: canvases by sort order, then hierarchy order
// (an object before its children, its components in their order). The front-end draws the list as it
// comes; the EventSystem hit-tests the same list from its end.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout.h"
#include "platform/ui/particles.h"

namespace core {
class Engine;
}

namespace ui {

class Animator;
class Button;

enum class DrawKind { Image, RawImage, Text, Particles };

// One thing to draw. Its pointers are valid until the hierarchy changes: build, draw, drop.
struct DrawItem {
    DrawKind kind;
    const core::Component* component;  // the Image, RawImage, Text or ParticleEffect
    const Button* button = nullptr;    // the button whose state tints this graphic, if any
    Rect rect;                         // screen pixels
    Vector2 pivot;                     // screen pixels; animator scale grows about it
    // The graphic's colour times the button tint, its alpha times the animator alphas of the object and
    // of every object above it. Particles carry their own colours: for them only the alpha counts.
    core::Color color;
    // Screen pixels per reference pixel, animator scales included: font sizes and particle positions
    // and sizes (below a canvas) are multiplied by it.
    float scale = 1;

    const Graphic* graphic() const { return kind == DrawKind::Particles ? nullptr : static_cast<const Graphic*>(component); }
    const Image* image() const { return kind == DrawKind::Image ? static_cast<const Image*>(component) : nullptr; }
    const RawImage* raw_image() const {
        return kind == DrawKind::RawImage ? static_cast<const RawImage*>(component) : nullptr;
    }
    const Text* text() const { return kind == DrawKind::Text ? static_cast<const Text*>(component) : nullptr; }
    const ParticleEffect* particles() const {
        return kind == DrawKind::Particles ? static_cast<const ParticleEffect*>(component) : nullptr;
    }
};

// Shown objects below active, enabled canvases; enabled graphics and particle effects only. An empty
// screen gives an empty list. Only the canvases and what lies below them are visited.
std::vector<DrawItem> build_draw_list(const core::Engine& engine, Vector2 screen);

// The transform of an element whose layout put its pivot at `pivot`, under `parent`'s transform: the
// animator's pose moves it by the offset and scales it about the pivot. Its alpha is folded into
// `alpha`. A null animator leaves the parent's transform.
Affine2 posed(const Animator* animator, Vector2 pivot, const Affine2& parent, float& alpha);

}  // namespace ui
