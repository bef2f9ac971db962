// print-pose and expect-near: where an object is in the world, so that a script that drives can see
// how far it got.

#include <cmath>
#include <cstdio>
#include <numbers>

#include "frontend/runner/module_commands.h"
#include "frontend/runner/runner.h"

namespace frontend {

namespace {

std::string fixed(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(v));
    std::string s = text;
    if (s == "-0.00") s = "0.00";
    return s;
}

std::string position_text(core::Vector3 p) { return fixed(p.x) + ' ' + fixed(p.y) + ' ' + fixed(p.z); }

// Degrees from +Z towards +X, 0 up to 360, of the forward seen from above.
float heading_of(const core::Transform& transform) {
    const core::Vector3 ahead = transform.forward();
    if (std::hypot(ahead.x, ahead.z) < 1e-6f) return 0;
    float degrees = std::atan2(ahead.x, ahead.z) * 180.0f / std::numbers::pi_v<float>;
    if (degrees < 0) degrees += 360.0f;
    return degrees >= 359.995f ? 0.0f : degrees;  // a hair left of straight on still reads 0.00
}

}  // namespace

void add_pose_commands(Runner& runner) {
    runner.add_command("print-pose", {"print-pose TARGET", 1, 1, [](CommandContext& ctx) {
        std::string missing;
        const core::GameObject* o = ctx.object_arg(0, &missing);
        ctx.out() << ctx.arg(0).text << " = ";
        if (!o) {
            ctx.out() << "none (" << missing << ")\n";
            return;
        }
        const core::Transform& at = o->transform();
        ctx.out() << position_text(at.position()) << ' ' << fixed(heading_of(at)) << '\n';
    }});

    runner.add_command("expect-near", {"expect-near TARGET X Y Z METRES", 5, 5, [](CommandContext& ctx) {
        const core::Vector3 want{ctx.float_arg(1), ctx.float_arg(2), ctx.float_arg(3)};
        const float metres = ctx.float_arg(4);
        if (metres < 0) ctx.error("expected 0 or more metres, got " + ctx.arg(4).text);
        std::string missing;
        const core::GameObject* o = ctx.object_arg(0, &missing);
        const std::string expected =
            services::cat(ctx.arg(0).text, " within ", ctx.arg(4).text, " m of ", position_text(want));
        if (!o) return ctx.expect(false, expected, missing);
        const core::Vector3 got = o->transform().position();
        const float off = core::Vector3::distance(got, want);
        ctx.expect(off <= metres, expected, services::cat(position_text(got), " (", fixed(off), " m away)"));
    }});
}

}  // namespace frontend
