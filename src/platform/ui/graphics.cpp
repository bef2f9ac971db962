#include "platform/ui/graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/engine.h"

namespace ui {

void Image::set_fill_amount(float amount) {
    if (std::isnan(amount)) {
        engine().log().error(services::cat("image ", game_object().path(), ": fill amount is not a number; kept at ",
                                           fill_amount_));
        return;
    }
    fill_amount_ = core::clamp01(amount);
}

namespace {

FillVertex vertex(const Rect& rect, Vector2 p) {
    const float w = rect.width(), h = rect.height();
    return {p, {w > 0 ? (p.x - rect.min.x) / w : 0, h > 0 ? (p.y - rect.min.y) / h : 0}};
}

std::vector<FillVertex> quad(const Rect& whole, Vector2 min, Vector2 max) {
    return {vertex(whole, min), vertex(whole, {max.x, min.y}), vertex(whole, max), vertex(whole, {min.x, max.y})};
}

constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

// The radial fills are worked out with y up and angles counter-clockwise from +x, then turned back into
// the rect's y-down coordinates.
struct Radial {
    Vector2 center;    // in the rect, y down
    float start;       // degrees
    float sweep;       // signed degrees for a full fill
};

Radial radial_for(const Image& image, const Rect& r) {
    const float dir = image.fill_clockwise ? -1.0f : 1.0f;
    const int o = ((image.fill_origin % 4) + 4) % 4;
    switch (image.fill_method) {
    case FillMethod::Radial90: {
        // Corner and the inward diagonal from it.
        const Vector2 corners[] = {{r.min.x, r.max.y}, {r.min.x, r.min.y}, {r.max.x, r.min.y}, {r.max.x, r.max.y}};
        const float inward[] = {45, -45, -135, 135};
        return {corners[o], inward[o] - dir * 45.0f, dir * 90.0f};
    }
    case FillMethod::Radial180: {
        const Vector2 mids[] = {{r.center().x, r.max.y}, {r.min.x, r.center().y},
                                {r.center().x, r.min.y}, {r.max.x, r.center().y}};
        const float inward[] = {90, 0, -90, 180};
        return {mids[o], inward[o] - dir * 90.0f, dir * 180.0f};
    }
    default: {
        const float towards[] = {-90, 0, 90, 180};
        return {r.center(), towards[o], dir * 360.0f};
    }
    }
}

// Where a ray from c at `degrees` (y up) leaves the rect, in y-down coordinates.
Vector2 exit_point(const Rect& r, Vector2 c, float degrees) {
    const float dx = std::cos(degrees * kDeg), dy = -std::sin(degrees * kDeg);  // y down
    float t = INFINITY;
    constexpr float kTiny = 1e-6f;
    if (dx > kTiny) t = std::min(t, (r.max.x - c.x) / dx);
    if (dx < -kTiny) t = std::min(t, (r.min.x - c.x) / dx);
    if (dy > kTiny) t = std::min(t, (r.max.y - c.y) / dy);
    if (dy < -kTiny) t = std::min(t, (r.min.y - c.y) / dy);
    if (!std::isfinite(t) || t < 0) t = 0;
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

std::vector<FillVertex> fill_shape(const Image& image, const Rect& rect) {
    const float amount = image.type == ImageType::Filled ? image.fill_amount() : 1.0f;
    if (amount <= 0 || rect.width() <= 0 || rect.height() <= 0) return {};
    if (amount >= 1) return quad(rect, rect.min, rect.max);

    switch (image.fill_method) {
    case FillMethod::Horizontal: {
        const float w = rect.width() * amount;
        return image.fill_origin == 1 ? quad(rect, {rect.max.x - w, rect.min.y}, rect.max)
                                      : quad(rect, rect.min, {rect.min.x + w, rect.max.y});
    }
    case FillMethod::Vertical: {
        const float h = rect.height() * amount;
        return image.fill_origin == 1 ? quad(rect, rect.min, {rect.max.x, rect.min.y + h})
                                      : quad(rect, {rect.min.x, rect.max.y - h}, rect.max);
    }
    default:
        break;
    }

    const Radial radial = radial_for(image, rect);
    const float sweep = radial.sweep * amount;
    const float step = sweep < 0 ? -1.0f : 1.0f;
    // Angles along the sweep: its start, every corner it passes (so each fan edge runs along one side
    // of the rect), and its end.
    std::vector<float> angles{0.0f};
    const Vector2 corners[] = {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
    for (Vector2 k : corners) {
        const Vector2 d = k - radial.center;
        if (d.magnitude() < 1e-4f) continue;
        const float a = std::atan2(-d.y, d.x) / kDeg;
        float along = std::fmod((a - radial.start) * step, 360.0f);
        if (along < 0) along += 360.0f;
        if (along > 0 && along < std::abs(sweep)) angles.push_back(along);
    }
    angles.push_back(std::abs(sweep));
    std::sort(angles.begin(), angles.end());

    std::vector<FillVertex> fan{vertex(rect, radial.center)};
    for (float along : angles) fan.push_back(vertex(rect, exit_point(rect, radial.center, radial.start + step * along)));
    return fan;
}

}  // namespace ui
