/*
 * Runs what is attached to buttons and pointer listeners: first the by-name bindings, then the
 * callbacks added in code. Both classes send bindings through call_binding, which resolves target
 * and method anew, checks the argument kind and logs a failure without stopping the bindings after
 * it. Callbacks carry an optional owner and are dropped when a click or pointer event finds that
 * owner gone. Lists are copied before they are run, since a callback may change them.
 */
#include "platform/ui/button.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace ui {

using services::cat;

namespace {

// The case numbers are positions of the alternatives in core::Arg, so changing their order there
// means changing them here. Every other position counts as no argument.
core::ArgKind kind_of(const core::Arg& arg) {
    switch (arg.index()) {
    case 1: return core::ArgKind::Int;
    case 2: return core::ArgKind::Float;
    case 3: return core::ArgKind::String;
    default: return core::ArgKind::None;
    }
}

const char* kind_name(core::ArgKind kind) {
    switch (kind) {
    case core::ArgKind::Int: return "an int";
    case core::ArgKind::Float: return "a float";
    case core::ArgKind::String: return "a string";
    default: return "no argument";
    }
}

// An int or float goes to an int or float method (converted); a string only to a string method; a
// method without an argument takes none.
bool fits(core::ArgKind given, core::ArgKind wanted) {
    if (given == core::ArgKind::None) return true;
    if (wanted == core::ArgKind::None) return false;
    // Both sides must be strings or both numbers: an int for a float method compares false with
    // false and fits, a string for an int method does not.
    return (given == core::ArgKind::String) == (wanted == core::ArgKind::String);
}

}  // namespace

bool call_binding(core::Engine& engine, const Binding& binding, std::string_view owner_path) {
    services::Log& log = engine.log();
    core::Component* target = binding.target.get();
    if (!target) {
        log.error(cat(owner_path, ": the target of \"", binding.method, "\" is gone"));
        return false;
    }
    const core::TypeInfo* type = engine.registry().type_of(*target);
    const core::MethodInfo* method = type ? type->find_method(binding.method) : nullptr;
    if (!method) {
        log.error(cat(owner_path, ": ", type ? type->name : std::string("an unregistered component"), " on ",
                      target->game_object().path(), " has no method \"", binding.method, "\""));
        return false;
    }
    if (!fits(kind_of(binding.arg), method->arg)) {
        log.error(cat(owner_path, ": ", type->name, ".", binding.method, " takes ", kind_name(method->arg),
                      ", but is bound with ", kind_name(kind_of(binding.arg)), " (", core::to_text(binding.arg), ")"));
        return false;
    }
    method->call(*target, binding.arg);
    return true;
}

// --- Button ----------------------------------------------------------------------------------------

void Button::bind(core::Ref<core::Component> target, std::string method, core::Arg arg) {
    bindings.push_back({std::move(target), std::move(method), std::move(arg)});
}

void Button::on_click(std::function<void()> listener, core::Ref<core::Component> owner) {
    // Read before owner is moved away. The flag later tells a listener whose owner has died from
    // one that never had an owner, as both then hold an empty reference.
    const bool owned = bool(owner);
    listeners_.value.push_back({std::move(owner), owned, std::move(listener)});
}

void Button::remove_listeners() { listeners_.value.clear(); }

std::string Button::blocked_reason() const {
    const core::GameObject& o = game_object();
    if (!o.active_in_hierarchy()) {
        // Climbs from the button towards the root and names the nearest inactive object. If each
        // one is active by itself, the cause lies outside the chain, which the last return
        // reports.
        for (const core::GameObject* at = &o; at; at = at->parent())
            if (!at->active_self()) {
                if (at == &o) return cat("button ", o.path(), " is hidden");
                return cat("button ", o.path(), " is hidden (", at->path(), " is inactive)");
            }
        return cat("button ", o.path(), " is not in a running scene");
    }
    if (!enabled()) return cat("button ", o.path(), ": its Button component is disabled");
    if (!interactable) return cat("button ", o.path(), " is not interactable");
    return {};
}

bool Button::click() {
    // Tested once, before anything runs: a binding that disables the button does not stop the rest
    // of this click.
    if (!clickable()) return false;
    const std::string who = cat("button ", game_object().path());
    // Copies: a listener may bind, add or remove listeners on this very button.
    const std::vector<Binding> bound = bindings;
    for (const Binding& b : bound) call_binding(engine(), b, who);
    // Done after the bindings, because one of them may have destroyed an owner. Listeners that a
    // binding adds are in the copy below and run in this click; those added by a listener wait for
    // the next.
    std::erase_if(listeners_.value, [](const Listener& l) { return l.owned && !l.owner; });
    const std::vector<Listener> listeners = listeners_.value;
    // The owner is tested again for each call, since an earlier listener may have destroyed it.
    for (const Listener& l : listeners)
        if (!l.owned || l.owner) l.call();
    return true;
}

ButtonState Button::state() const {
    // The order sets the priority: a button that is not interactable looks disabled even while
    // pressed, and pressed wins over hovered.
    if (!interactable) return ButtonState::Disabled;
    if (pressed_.value) return ButtonState::Pressed;
    if (hovered_.value) return ButtonState::Highlighted;
    return ButtonState::Normal;
}

core::Color Button::tint() const {
    switch (state()) {
    case ButtonState::Highlighted: return highlighted_color;
    case ButtonState::Pressed: return pressed_color;
    case ButtonState::Disabled: return disabled_color;
    default: return normal_color;
    }
}

const Graphic* Button::tinted_graphic() const {
    // Falls back to the button's own object both when no target was set and when the target no
    // longer exists.
    if (const Graphic* g = target_graphic.get()) return g;
    return game_object().get_component<Graphic>();
}

// --- PointerListener -------------------------------------------------------------------------------

void PointerListener::on_down(std::function<void(const PointerEvent&)> callback, core::Ref<core::Component> owner) {
    const bool owned = bool(owner);
    down_.value.push_back({std::move(owner), owned, std::move(callback)});
}

void PointerListener::on_up(std::function<void(const PointerEvent&)> callback, core::Ref<core::Component> owner) {
    const bool owned = bool(owner);
    up_.value.push_back({std::move(owner), owned, std::move(callback)});
}

// The bindings come by value, so a call may edit the member list while this copy is walked. The
// callbacks come by reference, so that removing dead owners shrinks the stored list itself.
void PointerListener::run(std::vector<Binding> bindings, std::vector<Callback>& callbacks, const PointerEvent& event) {
    const std::string who = cat("pointer listener ", game_object().path());
    for (const Binding& b : bindings) call_binding(engine(), b, who);
    std::erase_if(callbacks, [](const Callback& c) { return c.owned && !c.owner; });
    const std::vector<Callback> copy = callbacks;
    for (const Callback& c : copy)
        if (!c.owned || c.owner) c.call(event);
}

void PointerListener::on_pointer_down(const PointerEvent& event) { run(down_bindings, down_.value, event); }

void PointerListener::on_pointer_up(const PointerEvent& event) { run(up_bindings, up_.value, event); }

}  // namespace ui
