#include "frontend/runner/module_commands.h"
#include "frontend/runner/runner.h"
#include "platform/services/app/app.h"

namespace frontend {

void add_app_commands(Runner& runner) {
    // The window losing or getting back the focus, as the desktop reports it.
    runner.add_command("focus", {"focus on|off", 1, 1, [](CommandContext& ctx) {
                                     const bool on = ctx.bool_arg(0);
                                     if (auto* app = ctx.engine().find_service<services::App>()) app->set_focus(on);
                                     else ctx.engine().broadcast_focus(on);
                                 }});
}

}  // namespace frontend
