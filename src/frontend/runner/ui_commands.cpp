#include "frontend/runner/module_commands.h"
#include "frontend/runner/runner.h"
#include "platform/ui/graphics.h"

namespace frontend {

void add_ui_commands(Runner& runner) {
    runner.add_text_reader([](const core::GameObject& object) -> std::optional<std::string> {
        if (const auto* text = object.get_component<ui::Text>()) return text->text;
        return std::nullopt;
    });
}

}  // namespace frontend
