#include "platform/ui/draw_list.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"

namespace ui {

namespace {

core::Color times(core::Color a, core::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

struct Walker {
    std::vector<DrawItem>& out;
    std::unordered_map<const Graphic*, const Button*> tinted_elsewhere;

    // `p` is the object's layout in its parent's unanimated space; `parent` maps that space to the screen.
    void walk(const core::GameObject& o, const Placement& p, const Affine2& parent, float alpha) {
        const Affine2 xform = posed(o.get_component<Animator>(), p.pivot, parent, alpha);
        const Button* own_button = o.get_component<Button>();
        const Graphic* own_tinted = own_button ? own_button->tinted_graphic() : nullptr;

        for (const auto& owned : o.components()) {
            const core::Component* c = owned.get();
            if (!c->enabled()) continue;
            DrawItem item{DrawKind::Image, c, nullptr, xform.apply(p.rect), xform.apply(p.pivot), {},
                          std::abs(xform.scale.y)};
            if (const auto* g = dynamic_cast<const Graphic*>(c)) {
                if (dynamic_cast<const Image*>(g)) item.kind = DrawKind::Image;
                else if (dynamic_cast<const RawImage*>(g)) item.kind = DrawKind::RawImage;
                else if (dynamic_cast<const Text*>(g)) item.kind = DrawKind::Text;
                else continue;
                if (own_tinted == g) item.button = own_button;
                else if (auto it = tinted_elsewhere.find(g); it != tinted_elsewhere.end()) item.button = it->second;
                item.color = item.button ? times(g->color, item.button->tint()) : g->color;
                item.color.a *= alpha;
            } else if (dynamic_cast<const ParticleEffect*>(c)) {
                item.kind = DrawKind::Particles;
                item.color = {1, 1, 1, alpha};
            } else {
                continue;
            }
            out.push_back(item);
        }
        for (const auto& child : o.children())
            if (child->active_self()) walk(*child, place(child->get_component<RectTransform>(), p.rect), xform, alpha);
    }
};

// Buttons that tint a graphic on another object, below any of the canvases.
void find_remote_tints(const core::GameObject& o, std::unordered_map<const Graphic*, const Button*>& out) {
    if (const Button* b = o.get_component<Button>(); b && b->target_graphic && &b->target_graphic->game_object() != &o)
        out[b->target_graphic.get()] = b;
    for (const auto& child : o.children())
        if (child->active_self()) find_remote_tints(*child, out);
}

}  // namespace

std::vector<DrawItem> build_draw_list(const core::Engine& engine, Vector2 screen) {
    std::vector<DrawItem> out;
    const float s = Canvas::scale_for(screen);
    if (s <= 0) return out;

    // The live canvases, not a walk of the scene: the UI is a small part of it.
    std::vector<const Canvas*> roots;
    for (const core::Component* c : engine.live_of_type<Canvas>()) {
        const auto* canvas = static_cast<const Canvas*>(c);
        const core::GameObject& o = canvas->game_object();
        if (o.get_component<Canvas>() == canvas && root_canvas(o) == canvas) roots.push_back(canvas);
    }
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sort_order != b->sort_order) return a->sort_order < b->sort_order;
        return a->game_object().precedes(b->game_object());
    });

    Walker walker{out, {}};
    for (const Canvas* c : roots) find_remote_tints(c->game_object(), walker.tinted_elsewhere);
    const Rect root = Canvas::reference_rect(screen);
    for (const Canvas* c : roots) walker.walk(c->game_object(), {root, root.center()}, Affine2{{s, s}, {0, 0}}, 1);
    return out;
}

}  // namespace ui
