#include "frontend/runner/module_commands.h"
#include "frontend/runner/runner.h"
#include "platform/ui/button.h"
#include "platform/ui/graphics.h"

namespace frontend {

void add_ui_commands(Runner& runner) {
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
                                     ctx.expect(blocked.empty() && button->click(), "a click on " + object->path(),
                                                blocked.empty() ? "a button that did not fire" : blocked);
                                 }});
}

}  // namespace frontend
