// drive-to TARGET: the player's bus put down at a target, so that a script reaches a stop or a trigger
// without driving there. The next physics step reports the bus's entry into the target's volume.

#include <cmath>
#include <numbers>

#include "frontend/runner/module_commands.h"
#include "frontend/runner/runner.h"
#include "platform/physics/body.h"
#include "platform/physics/physics_types.h"

namespace frontend {

void add_drive_commands(Runner& runner) {
    runner.add_command("drive-to", {"drive-to TARGET", 1, 1, [](CommandContext& ctx) {
        std::string missing;
        core::GameObject* target = ctx.object_arg(0, &missing);
        const std::string expected = "the bus driven to " + ctx.arg(0).text;
        if (!target) return ctx.expect(false, expected, missing);
        core::GameObject* tagged = ctx.engine().find_with_tag("Player");
        if (!tagged) return ctx.expect(false, expected, "no active object tagged Player");

        // The bus moves as its body's object; a tag on a part of it still moves the whole bus.
        physics::Body* body = physics::body_of(*tagged);
        core::GameObject& bus = body ? body->game_object() : *tagged;

        // Upright, facing along the target's forward as seen from above (or as it faced, if the
        // target looks straight up or down).
        const core::Vector3 ahead = target->transform().forward();
        const float yaw = std::hypot(ahead.x, ahead.z) > 1e-4f
                              ? std::atan2(ahead.x, ahead.z) * 180.0f / std::numbers::pi_v<float>
                              : bus.transform().euler_angles().y;
        bus.transform().set_position_and_rotation(target->transform().position(), core::Quaternion::euler(0, yaw, 0));
        if (body) {
            body->set_velocity(core::Vector3::zero());
            body->set_angular_velocity(core::Vector3::zero());
        }
    }});
}

}  // namespace frontend
