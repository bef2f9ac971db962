/*
 * Lets a script work the UI: read a label's text, click a button, press the button bound to a
 * handler, or type into a field. The click command calls the button directly, whereas press and
 * type find where the object is drawn and send a pointer down and up there through the UI event
 * system, so for them whatever covers the object matters. A malformed or unknown handler name is a
 * script error that stops the run; a button or field that cannot be used at the moment is a failed
 * expectation, and the run goes on.
 */
#include <cmath>
#include <vector>

#include "frontend/runner/module_commands.h"
#include "frontend/runner/runner.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphics.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"

namespace frontend {

namespace {

using services::cat;

// The pointer a script presses with: neither the mouse (-1) nor a finger (0 up).
constexpr int kScriptPointer = -2;

// The error call does not return, so the reference handed back always has a service behind it.
ui::EventSystem& event_system(const CommandContext& ctx) {
    auto* ui = ctx.engine().find_service<ui::EventSystem>();
    if (!ui) ctx.error("this run has no UI event system");
    return *ui;
}

// Why a player could not press the object where it is drawn ("" when they could), and where to press.
std::string unreachable(const ui::EventSystem& ui, const core::GameObject& object, ui::Vector2& at) {
    // Something over the game (a full-screen ad) holds the player's input back.
    if (const auto* in = object.engine().find_service<input::Input>(); in && in->blocked())
        return "the game is covered and takes no input";
    const auto rect = ui::screen_rect(object, ui.screen_size());
    if (!rect) return "not on a canvas";
    at = rect->center();
    // Only the centre is tried, so an object partly in view whose centre lies outside the screen
    // counts as off it.
    if (!ui::Rect{{0, 0}, ui.screen_size()}.contains(at)) return "off the screen";
    const core::GameObject* hit = ui.hit_test(at);
    // The hit may be a child, such as the label on a button, so the walk climbs the parents;
    // meeting the object on the way means the press lands on it or inside it.
    for (const core::GameObject* o = hit; o; o = o->parent())
        if (o == &object) return {};
    return hit ? "under " + hit->path() : "where nothing takes presses";
}

// A player's press: down and up at the same place, through the same event system as the window's.
void press_at(ui::EventSystem& ui, ui::Vector2 at) {
    // Both calls carry the same pointer id and place, so they make one press and release.
    ui.pointer_down(kScriptPointer, at);
    ui.pointer_up(kScriptPointer, at);
}

// The script's ARG as the handler's argument.
core::Arg handler_arg(const CommandContext& ctx, const core::MethodInfo& method) {
    // The method's declared argument kind decides how the word is read, not how the word looks: 3
    // becomes a float for a float method and text for a string one.
    switch (method.arg) {
        case core::ArgKind::None: ctx.error(method.name + " takes no argument"); break;
        case core::ArgKind::Int: return ctx.int_arg(1);
        case core::ArgKind::Float: return ctx.float_arg(1);
        case core::ArgKind::String: return ctx.arg(1).text;
    }
    return {};
}

// Floats match within 0.0001, so a bound 0.5 fits a wanted 0.50005. Other kinds must agree in both
// kind and value, and a bound int never matches a wanted float.
bool same_arg(const core::Arg& bound, const core::Arg& wanted) {
    if (const float* w = std::get_if<float>(&wanted)) {
        const float* b = std::get_if<float>(&bound);
        return b && std::fabs(*b - *w) <= 1e-4f;
    }
    return bound == wanted;
}

// press Type.method [ARG]: the one shown, interactable button a player can reach whose binding calls
// that handler (with that argument).
void press(CommandContext& ctx) {
    const std::string& handler = ctx.arg(0).text;
    const auto dot = handler.find('.');
    // The first dot splits the name, and both sides must be non-empty: `Type`, `.method` and
    // `Type.` are all refused.
    if (dot == std::string::npos || dot == 0 || dot + 1 == handler.size())
        ctx.error("expected Type.method, got \"" + handler + '"');
    const core::TypeInfo* type = ctx.engine().registry().find(std::string_view(handler).substr(0, dot));
    if (!type) ctx.error("unknown type " + handler.substr(0, dot));
    const core::MethodInfo* method = type->find_method(handler.substr(dot + 1));
    if (!method) ctx.error(type->name + " has no method " + handler.substr(dot + 1));
    const bool with_arg = ctx.arg_count() == 2;
    const core::Arg wanted = with_arg ? handler_arg(ctx, *method) : core::Arg();
    const std::string what = with_arg ? cat(handler, ' ', core::to_text(wanted)) : handler;

    ui::EventSystem& ui = event_system(ctx);
    std::vector<std::string> found;
    // Buttons bound to the handler all go into the found list, with the reason when one cannot be
    // pressed; only the reachable ones come here, with the point to press.
    std::vector<std::pair<ui::Button*, ui::Vector2>> pressable;
    ctx.engine().for_each_live_object([&](core::GameObject& o) {
        for (ui::Button* button : o.get_components<ui::Button>()) {
            bool bound = false;
            // Without ARG a binding matches whatever argument it carries, so two buttons calling
            // one handler with different arguments both count.
            for (const ui::Binding& b : button->bindings)
                bound = bound || (b.target && b.method == method->name && type->is(*b.target) &&
                                  (!with_arg || same_arg(b.arg, wanted)));
            if (!bound) continue;
            std::string why = button->blocked_reason();
            ui::Vector2 at;
            // Reach is checked only for a button that is not blocked, so the button's own reason
            // is the one reported.
            if (why.empty()) why = unreachable(ui, o, at);
            if (why.empty()) pressable.emplace_back(button, at);
            found.push_back(why.empty() ? o.path() : cat(o.path(), " (", why, ')'));
        }
    });
    std::string list;
    for (const std::string& f : found) list += (list.empty() ? "" : ", ") + f;
    // None and several both fail, as the script must mean one button. With two bound and one
    // hidden the press goes ahead; with both reachable it fails with "2 of 2 found" and their
    // paths.
    if (pressable.size() != 1) {
        ctx.expect(false, "one button to press bound to " + what,
                   cat(pressable.size(), " of ", found.size(), " found", found.empty() ? "" : ": " + list));
        return;
    }
    // The press waits until the walk over live objects has ended, because the handler it fires may
    // change the scene.
    press_at(ui, pressable[0].second);
    // Counts the press as passed; what the handler did is for later expectations to check.
    ctx.expect(true, "", "");
}

// type TARGET "TEXT": the player presses the field, types the text (as far as the field has room) and
// ends with Enter.
void type_into(CommandContext& ctx) {
    std::string missing;
    core::GameObject* object = ctx.object_arg(0, &missing);
    if (!object) return ctx.expect(false, "an input field at " + ctx.arg(0).text, missing);
    auto* field = object->get_component<ui::InputField>();
    if (!field) return ctx.expect(false, "an input field at " + object->path(), "no input field on it");
    // The checks run from the field's own state to its place on screen, so the message names the
    // first obstacle, and nothing is pressed until all of them hold.
    if (!object->active_in_hierarchy() || !field->is_active_and_enabled())
        return ctx.expect(false, "a shown input field at " + object->path(), "a hidden one");
    if (!field->interactable)
        return ctx.expect(false, "an input field to type into at " + object->path(), "one that is not interactable");
    ui::EventSystem& ui = event_system(ctx);
    ui::Vector2 at;
    if (std::string why = unreachable(ui, *object, at); !why.empty())
        return ctx.expect(false, "an input field a player can reach at " + object->path(), why);
    press_at(ui, at);
    // The text goes to the event system rather than to the field, so the press must have put the
    // focus on this very field before any typing.
    if (ui.focused_field() != field)
        return ctx.expect(false, "the focus in " + object->path() + " once pressed", "no focus");
    ui.text_input(ctx.arg(1).text);
    ui.key(ui::EditKey::Enter);
    ctx.expect(true, "", "");
}

}  // namespace

void add_ui_commands(Runner& runner) {
    // A label with empty text still gives a value, the empty string; nothing is returned only when
    // the object has no text component.
    runner.add_text_reader([](const core::GameObject& object) -> std::optional<std::string> {
        if (const auto* text = object.get_component<ui::Text>()) return text->text;
        return std::nullopt;
    });

    // Presses a button as a player would: only a shown, interactable one fires.
    runner.add_command("click", {"click TARGET", 1, 1, [](CommandContext& ctx) {
                                     std::string missing;
                                     core::GameObject* object = ctx.object_arg(0, &missing);
                                     if (!object) {
                                         ctx.expect(false, "a button at " + ctx.arg(0).text, missing);
                                         return;
                                     }
                                     auto* button = object->get_component<ui::Button>();
                                     if (!button) {
                                         ctx.expect(false, "a button at " + object->path(), "no button on it");
                                         return;
                                     }
                                     const std::string blocked = button->blocked_reason();
                                     // The button's click runs only when no reason blocks it, and
                                     // its result decides the expectation.
                                     ctx.expect(blocked.empty() && button->click(), "a click on " + object->path(),
                                                blocked.empty() ? "a button that did not fire" : blocked);
                                 }});
    // With one or two arguments allowed, a count of two is how the handler knows ARG was given.
    runner.add_command("press", {"press Type.method [ARG]", 1, 2, press});
    runner.add_command("type", {"type TARGET \"TEXT\"", 2, 2, type_into});
}

}  // namespace frontend
