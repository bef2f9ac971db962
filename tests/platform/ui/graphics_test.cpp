/*
 * Checks the fill amount of an image and the shape that a partly filled image produces. The amount
 * is tested through its setter and through the type registry, which have to obey the same range.
 * The shape comes back as a triangle fan, and two helpers reduce it to an area and a bounding box
 * so that cases can state their results without listing vertices.
 */
#include "platform/ui/graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ui_fixture.h"

namespace {

using ui_testing::UiTest;
using GraphicsTest = UiTest;

TEST_F(GraphicsTest, FillAmountIsKeptWithin0And1) {
    auto& image = canvas().create_child("Bar").add_component<ui::Image>();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float set;
        float read;
    };
    // Infinities clamp to the nearer end like other values out of range. The last case leaves 0.75
    // behind, which the not-a-number check below relies on.
    const Case cases[] = {{0.3f, 0.3f}, {-0.5f, 0}, {0, 0}, {1, 1}, {1.2f, 1}, {inf, 1}, {-inf, 0}, {0.75f, 0.75f}};
    for (const Case& c : cases) {
        image.set_fill_amount(c.set);
        EXPECT_EQ(image.fill_amount(), c.read) << "set " << c.set;
    }
    // Clamping is silent; the log is kept for input that has no nearest valid value.
    EXPECT_EQ(log_lines(), 0u);

    image.set_fill_amount(std::nanf(""));
    EXPECT_EQ(image.fill_amount(), 0.75f);
    EXPECT_EQ(logged_count("image /Canvas/Bar: fill amount is not a number; kept at 0.75"), 1u);

    // The registry's writes go through the same clamp.
    const core::FieldInfo* field = te.engine.registry().find("Image")->find_field("fill_amount");
    ASSERT_NE(field, nullptr);
    // A clamped write still counts as a success; false is for a value of the wrong type, such as
    // the string below. The integer -2 is accepted for this float field.
    EXPECT_TRUE(field->set(image, core::Value(1.8f)));
    EXPECT_EQ(image.fill_amount(), 1.0f);
    EXPECT_TRUE(field->set(image, core::Value(-2)));
    EXPECT_EQ(image.fill_amount(), 0.0f);
    EXPECT_FALSE(field->set(image, core::Value(std::string("half"))));

    // A bar stepped up by a fraction each frame lands on exactly 1 and stays there.
    image.set_fill_amount(0);
    // Each step is 1/180, so 200 frames overshoot the 180 needed, and rounding in the sum cannot
    // keep the bar short of full.
    for (int frame = 0; frame < 200; ++frame) image.set_fill_amount(image.fill_amount() + (1.0f / 3.0f) / 60.0f);
    EXPECT_EQ(image.fill_amount(), 1.0f);
}

float fan_area(const std::vector<ui::FillVertex>& fan) {
    float area = 0;
    // Sums the triangles (0, i, i + 1). Writing i + 1 < size keeps an empty fan from wrapping the
    // unsigned subtraction that size - 1 would need. Taking absolute values makes the result
    // independent of the winding.
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        const ui::Vector2 a = fan[0].position, b = fan[i].position, c = fan[i + 1].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

ui::Rect bounds(const std::vector<ui::FillVertex>& fan) {
    // Starts inside out so that the first vertex sets both corners; an empty fan would return it
    // that way, so callers skip that case.
    ui::Rect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const auto& v : fan) {
        r.min = {std::min(r.min.x, v.position.x), std::min(r.min.y, v.position.y)};
        r.max = {std::max(r.max.x, v.position.x), std::max(r.max.y, v.position.y)};
    }
    return r;
}

TEST_F(GraphicsTest, FillShapesCoverTheFilledPart) {
    auto& image = canvas().create_child("Fill").add_component<ui::Image>();
    image.type = ui::ImageType::Filled;
    const ui::Rect rect{{100, 100}, {300, 300}};  // a square, so every half and quarter cut is exact
    struct Case {
        ui::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area_fraction;
        ui::Rect box;  // bounds of the visible part
    };
    // Y grows downwards, so the bottom half is y 200 to 300. Half of a Radial90 is cut along the
    // diagonal: its area is 20000 of 40000, yet its bounds are the whole square.
    const Case cases[] = {
        {ui::FillMethod::Horizontal, 0, true, 0.25f, 0.25f, {{100, 100}, {150, 300}}},
        {ui::FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {{250, 100}, {300, 300}}},
        {ui::FillMethod::Vertical, 0, true, 0.5f, 0.5f, {{100, 200}, {300, 300}}},  // from the bottom
        {ui::FillMethod::Vertical, 1, true, 0.5f, 0.5f, {{100, 100}, {300, 200}}},
        {ui::FillMethod::Radial90, 0, true, 0.5f, 0.5f, {{100, 100}, {300, 300}}},
        {ui::FillMethod::Radial180, 0, true, 0.5f, 0.5f, {{100, 100}, {200, 300}}},  // left half first
        {ui::FillMethod::Radial180, 0, false, 0.5f, 0.5f, {{200, 100}, {300, 300}}},
        {ui::FillMethod::Radial360, 2, true, 0.5f, 0.5f, {{200, 100}, {300, 300}}},  // top, then right
        {ui::FillMethod::Radial360, 0, true, 0.25f, 0.25f, {{100, 200}, {200, 300}}},
        {ui::FillMethod::Radial360, 3, true, 0.75f, 0.75f, {{100, 100}, {300, 300}}},
        {ui::FillMethod::Radial360, 0, true, 1.0f, 1.0f, {{100, 100}, {300, 300}}},
        {ui::FillMethod::Radial360, 0, true, 0.0f, 0.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << int(c.method) << " origin " << c.origin << " amount " << c.amount);
        image.fill_method = c.method;
        image.fill_origin = c.origin;
        image.fill_clockwise = c.clockwise;
        image.set_fill_amount(c.amount);
        const auto fan = ui::fill_shape(image, rect);
        EXPECT_NEAR(fan_area(fan), c.area_fraction * 200 * 200, 1.0f);
        // The area was checked first, so a fan that is empty by mistake has already failed; here
        // only the zero amount should arrive.
        if (fan.empty()) continue;
        const ui::Rect box = bounds(fan);
        EXPECT_NEAR(box.min.x, c.box.min.x, 0.01f);
        EXPECT_NEAR(box.min.y, c.box.min.y, 0.01f);
        EXPECT_NEAR(box.max.x, c.box.max.x, 0.01f);
        EXPECT_NEAR(box.max.y, c.box.max.y, 0.01f);
        for (const auto& v : fan) {
            // Texture coordinates refer to the whole rectangle, so a partial fill cuts the picture
            // instead of squeezing it: a vertex at x 150 has u 0.25.
            EXPECT_NEAR(v.uv.x, (v.position.x - 100) / 200, 1e-4f);
            EXPECT_NEAR(v.uv.y, (v.position.y - 100) / 200, 1e-4f);
        }
    }
    // A simple image shows whole whatever its fill amount says.
    image.type = ui::ImageType::Simple;
    image.set_fill_amount(0.1f);
    EXPECT_NEAR(fan_area(ui::fill_shape(image, rect)), 200 * 200, 0.01f);
}

}  // namespace
