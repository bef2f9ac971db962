#include "platform/ui/layout.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/animator.h"
#include "platform/ui/draw_list.h"

namespace ui {

float Canvas::scale_for(Vector2 screen) {
    if (!(screen.x > 0 && screen.y > 0)) return 0;
    return std::min(screen.x / kReferenceWidth, screen.y / kReferenceHeight);
}

Rect Canvas::reference_rect(Vector2 screen) {
    const float s = scale_for(screen);
    if (s <= 0) return {};
    return {{0, 0}, {screen.x / s, screen.y / s}};
}

void RectTransform::set_fixed(Vector2 anchor, Vector2 position, Vector2 size) {
    anchor_min = anchor_max = pivot = anchor;
    anchored_position = position;
    size_delta = size;
}

void RectTransform::set_stretch(float margin) {
    anchor_min = {0, 0};
    anchor_max = {1, 1};
    pivot = {0.5f, 0.5f};
    anchored_position = {0, 0};
    size_delta = {-2 * margin, -2 * margin};
}

Placement place(const RectTransform* t, const Rect& parent) {
    if (!t) return {parent, parent.center()};
    const Vector2 psize = parent.size();
    const Vector2 amin{parent.min.x + t->anchor_min.x * psize.x, parent.min.y + t->anchor_min.y * psize.y};
    const Vector2 amax{parent.min.x + t->anchor_max.x * psize.x, parent.min.y + t->anchor_max.y * psize.y};
    const Vector2 span = amax - amin;
    const Vector2 size = span + t->size_delta;
    const Vector2 pivot{amin.x + span.x * t->pivot.x + t->anchored_position.x,
                        amin.y + span.y * t->pivot.y + t->anchored_position.y};
    const Vector2 min{pivot.x - size.x * t->pivot.x, pivot.y - size.y * t->pivot.y};
    return {{min, min + size}, pivot};
}

Rect Affine2::apply(const Rect& r) const {
    const Vector2 a = apply(r.min), b = apply(r.max);
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

Affine2 posed(const Animator* animator, Vector2 pivot, const Affine2& parent, float& alpha) {
    if (!animator) return parent;
    const Pose& pose = animator->pose();
    alpha *= pose.alpha;
    // v -> pivot + offset + (v - pivot) * scale
    const Affine2 local{{pose.scale.x, pose.scale.y},
                        {pivot.x + pose.offset.x - pivot.x * pose.scale.x, pivot.y + pose.offset.y - pivot.y * pose.scale.y}};
    return parent.after(local);
}

const Canvas* root_canvas(const core::GameObject& object) {
    const Canvas* found = nullptr;
    for (const core::GameObject* at = &object; at; at = at->parent())
        if (const Canvas* c = at->get_component<Canvas>()) found = c;
    return found;
}

std::optional<Rect> screen_rect(const core::GameObject& object, Vector2 screen) {
    const Canvas* canvas = root_canvas(object);
    const float s = Canvas::scale_for(screen);
    if (!canvas || s <= 0) return std::nullopt;
    std::vector<const core::GameObject*> chain;
    for (const core::GameObject* at = &object; at != &canvas->game_object(); at = at->parent()) chain.push_back(at);
    const Rect root = Canvas::reference_rect(screen);
    Placement p{root, root.center()};
    float alpha = 1;
    Affine2 xform = posed(canvas->game_object().get_component<Animator>(), p.pivot, Affine2{{s, s}, {0, 0}}, alpha);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        p = place((*it)->get_component<RectTransform>(), p.rect);
        xform = posed((*it)->get_component<Animator>(), p.pivot, xform, alpha);
    }
    return xform.apply(p.rect);
}

}  // namespace ui
