#include "platform/ui/event_system.h"

#include "platform/ui/draw_list.h"

namespace ui {

namespace {

bool takes_presses(const core::Component& c) {
    return c.is_active_and_enabled() && (dynamic_cast<const Button*>(&c) || dynamic_cast<const InputField*>(&c) ||
                                         dynamic_cast<const PointerHandler*>(&c));
}

template <class T>
T* live_component(core::GameObject* o) {
    if (!o) return nullptr;
    T* c = o->get_component<T>();
    return c && c->is_active_and_enabled() ? c : nullptr;
}

// Handlers are gathered first and each is checked again before its call: an earlier one may hide or
// disable the next.
template <class Call>
void each_handler(core::GameObject* o, Call call) {
    if (!o) return;
    std::vector<std::pair<core::Ref<core::Component>, PointerHandler*>> handlers;
    for (const auto& c : o->components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(*c, h);
    for (auto& [ref, handler] : handlers)
        if (ref && ref->is_active_and_enabled()) call(*handler);
}

}  // namespace

core::GameObject* EventSystem::hit_test(Vector2 position) const {
    const std::vector<DrawItem> items = build_draw_list(engine_, screen_);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const Graphic* g = it->graphic();
        if (g && g->raycast_target && it->rect.contains(position)) return &g->game_object();
    }
    return nullptr;
}

core::GameObject* EventSystem::press_target(core::GameObject* hit) const {
    for (core::GameObject* at = hit; at; at = at->parent())
        for (const auto& c : at->components())
            if (takes_presses(*c)) return at;
    return nullptr;
}

bool EventSystem::pointer_down(int pointer_id, Vector2 position) {
    core::GameObject* hit = hit_test(position);
    core::GameObject* target = press_target(hit);
    Pointer& p = pointers_[pointer_id];
    p.position = position;
    p.down = true;
    p.press = target;
    p.hover = target;

    InputField* field = live_component<InputField>(target);
    if (field && !field->interactable) field = nullptr;
    if (focus_.get() != field) {
        clear_focus();
        if (field) {
            focus_ = field;
            field->focused_.value = true;
        }
    }
    const PointerEvent event{pointer_id, position};
    each_handler(target, [&](PointerHandler& h) { h.on_pointer_down(event); });
    refresh_buttons();
    return hit != nullptr;
}

bool EventSystem::pointer_up(int pointer_id, Vector2 position) {
    core::GameObject* hit = hit_test(position);
    auto it = pointers_.find(pointer_id);
    if (it == pointers_.end() || !it->second.down) return hit != nullptr;

    const core::Ref<core::GameObject> pressed = it->second.press;
    if (pointer_id < 0) {
        it->second = {position, false, nullptr, press_target(hit)};
    } else {
        pointers_.erase(it);
    }
    const PointerEvent event{pointer_id, position};
    each_handler(pressed.get(), [&](PointerHandler& h) { h.on_pointer_up(event); });
    // The up handlers may have changed what lies under the pointer.
    if (pressed && press_target(hit_test(position)) == pressed.get())
        if (Button* b = live_component<Button>(pressed.get())) b->click();
    refresh_buttons();
    return hit != nullptr;
}

bool EventSystem::pointer_move(int pointer_id, Vector2 position) {
    core::GameObject* hit = hit_test(position);
    auto it = pointers_.find(pointer_id);
    // A touch exists only while it is down; the mouse hovers without a press.
    if (it == pointers_.end()) {
        if (pointer_id >= 0) return hit != nullptr;
        it = pointers_.emplace(pointer_id, Pointer{}).first;
    }
    it->second.position = position;
    it->second.hover = press_target(hit);
    refresh_buttons();
    return hit != nullptr;
}

bool EventSystem::held(const core::GameObject& object) const {
    for (const auto& [id, p] : pointers_)
        if (p.down && p.press.get() == &object) return true;
    return false;
}

void EventSystem::refresh_buttons() {
    for (auto& b : flagged_)
        if (b) b->hovered_.value = b->pressed_.value = false;
    flagged_.clear();
    for (auto& [id, p] : pointers_) {
        if (Button* b = live_component<Button>(p.hover.get())) {
            b->hovered_.value = true;
            flagged_.emplace_back(*b);
            if (p.down && p.press.get() == p.hover.get()) b->pressed_.value = true;
        }
    }
}

InputField* EventSystem::focused_field() const {
    InputField* f = focus_.get();
    return f && f->focused() && f->is_active_and_enabled() && f->interactable ? f : nullptr;
}

void EventSystem::clear_focus() {
    if (InputField* f = focus_.get()) f->focused_.value = false;
    focus_ = nullptr;
}

bool EventSystem::text_input(std::string_view utf8) {
    InputField* f = focused_field();
    return f && f->type(utf8);
}

void EventSystem::key(EditKey key) {
    InputField* f = focused_field();
    if (!f) return;
    if (key == EditKey::Backspace) f->backspace();
    else clear_focus();
}

}  // namespace ui
