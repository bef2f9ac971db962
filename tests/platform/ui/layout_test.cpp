/*
 * Checks how elements are sized and placed, from the canvas scale through anchors and animator
 * poses to the finished draw list. Layout is done in reference pixels with the origin at the top
 * left, and the canvas scale then converts it to screen pixels. The earlier tests call the canvas
 * and placement functions directly, while the later ones build a hierarchy and read the combined
 * result.
 */
#include "platform/ui/layout.h"

#include <gtest/gtest.h>

#include "platform/ui/draw_list.h"
#include "ui_fixture.h"

namespace {

using ui::Rect;
using ui::Vector2;
using ui_testing::UiTest;
using LayoutTest = UiTest;

void expect_rect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.min.x, want.min.x, 1e-3f);
    EXPECT_NEAR(got.min.y, want.min.y, 1e-3f);
    EXPECT_NEAR(got.max.x, want.max.x, 1e-3f);
    EXPECT_NEAR(got.max.y, want.max.y, 1e-3f);
}

TEST(CanvasScale, TheReferenceLayoutAlwaysFitsTheScreen) {
    struct Case {
        Vector2 screen;
        float scale;
        Vector2 reference;  // the canvas in reference pixels
    };
    // The scale is the smaller of width / 1280 and height / 720, and the canvas grows along the
    // other axis. For 2340 x 1080 that is 1.5 rather than 1.83, giving a width of 1560. An empty
    // screen yields scale 0 and an empty canvas, not a division by zero.
    const Case cases[] = {
        {{1280, 720}, 1, {1280, 720}},      {{2560, 1440}, 2, {1280, 720}},
        {{1920, 1080}, 1.5f, {1280, 720}},  {{2340, 1080}, 1.5f, {1560, 720}},  // a long phone: wider canvas
        {{720, 720}, 0.5625f, {1280, 1280}}, {{0, 720}, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ui::Canvas::scale_for(c.screen), c.scale) << c.screen.x << "x" << c.screen.y;
        EXPECT_EQ(ui::Canvas::reference_rect(c.screen).size(), c.reference) << c.screen.x << "x" << c.screen.y;
    }
}

TEST(Place, AnchorsPivotPositionAndSize) {
    const Rect parent{{0, 0}, {1280, 720}};
    struct Case {
        const char* name;
        void (*setup)(ui::RectTransform&);
        Rect rect;
        Vector2 pivot;
    };
    // In the corner cases the first argument of set_fixed serves as both anchor and pivot, so the
    // bottom-right element grows up and left from (1260, 690). For the top bar, the size adds to
    // the anchor span: 1280 - 40 = 1240 wide, centred on x 640.
    const Case cases[] = {
        {"default: 100 x 100 in the middle", [](ui::RectTransform&) {}, {{590, 310}, {690, 410}}, {640, 360}},
        {"top-left corner", [](ui::RectTransform& t) { t.set_fixed({0, 0}, {20, 30}, {200, 100}); },
         {{20, 30}, {220, 130}}, {20, 30}},
        {"bottom-right corner", [](ui::RectTransform& t) { t.set_fixed({1, 1}, {-20, -30}, {200, 100}); },
         {{1060, 590}, {1260, 690}}, {1260, 690}},
        {"stretched with a margin", [](ui::RectTransform& t) { t.set_stretch(10); }, {{10, 10}, {1270, 710}}, {640, 360}},
        {"a bar along the top edge",
         [](ui::RectTransform& t) {
             t.anchor_min = {0, 0};
             t.anchor_max = {1, 0};
             t.pivot = {0.5f, 0};
             t.anchored_position = {0, 10};
             t.size_delta = {-40, 80};
         },
         {{20, 10}, {1260, 90}}, {640, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::RectTransform t;
        c.setup(t);
        const ui::Placement p = ui::place(&t, parent);
        expect_rect(p.rect, c.rect);
        EXPECT_EQ(p.pivot, c.pivot);
    }
    EXPECT_EQ(ui::place(nullptr, parent).rect, parent);  // no RectTransform: fills the parent
}

// A state that holds one pose for its whole length.
void hold(ui::Animator& a, const char* state, float alpha, core::Vector3 offset, core::Vector3 scale) {
    // Each track gets a single key at time 0. The keys are filled in through this reference before
    // play starts the state.
    ui::AnimState& s = a.add_state(state, 1);
    s.alpha = {{0, alpha}};
    s.offset = {{0, offset}};
    s.scale = {{0, scale}};
    a.play(state);
}

TEST_F(LayoutTest, AnimatorPosesMoveAndScaleAnElementWithEverythingBelowIt) {
    core::GameObject& panel = canvas().create_child("Panel");
    panel.add_component<ui::RectTransform>().set_stretch();
    core::GameObject& button = panel.create_child("Button");
    button.add_component<ui::RectTransform>();  // 100 x 100 in the middle
    const Vector2 screen{1920, 1080};

    // The reference rectangle 590 to 690 by 310 to 410, times the screen scale of 1.5.
    expect_rect(*ui::screen_rect(button, screen), {{885, 465}, {1035, 615}});
    hold(panel.add_component<ui::Animator>(), "slid", 0.5f, {100, 0, 0}, {2, 2, 1});
    // About the panel's pivot (640, 360) moved to (740, 360): the button doubles and moves with it.
    expect_rect(*ui::screen_rect(button, screen), {{960, 390}, {1260, 690}});

    // An object with no canvas above it has no place on the screen, so the result is empty.
    EXPECT_FALSE(ui::screen_rect(te.engine.create_object("Loose"), screen).has_value());
}

TEST_F(LayoutTest, TheDrawListFollowsCanvasOrderThenHierarchyWithAlphaAndTint) {
    // This call creates the canvas, which puts it ahead of the other two in the hierarchy.
    core::GameObject& back = canvas();
    core::GameObject& front = te.engine.create_object("Front");
    // Created before Later but drawn after it, because the sort order outranks the hierarchy.
    front.add_component<ui::Canvas>().sort_order = 5;
    core::GameObject& later = te.engine.create_object("Later");  // sort order 0, after Canvas in hierarchy
    later.add_component<ui::Canvas>();

    core::GameObject& panel = element(back, "Panel", {640, 360}, {400, 300});
    auto& bg = panel.add_component<ui::Image>();
    bg.color = {1, 0, 0, 0.8f};
    // Offset zero and scale one leave the rectangles alone, so the pose changes nothing but alpha.
    hold(panel.add_component<ui::Animator>(), "half", 0.5f, {0, 0, 0}, {1, 1, 1});
    core::GameObject& ok = element(panel, "Ok", {200, 150});
    auto& ok_image = ok.add_component<ui::Image>();
    ok_image.sprite = "button";
    ok.add_component<ui::Button>().interactable = false;
    auto& label = ok.create_child("Label").add_component<ui::Text>();
    label.text = "OK";
    // Neither an inactive object nor a disabled component yields an item, which is why five are
    // expected below.
    element(panel, "Hidden", {10, 10}).add_component<ui::Image>().game_object().set_active(false);
    element(panel, "Off", {10, 10}).add_component<ui::Image>().set_enabled(false);
    front.add_component<ui::Text>().text = "front";
    later.add_component<ui::RawImage>().texture = "later";

    // This screen has scale 1, so item rectangles equal reference pixels.
    const auto items = ui::build_draw_list(te.engine, {1280, 720});
    // Stops the test on a wrong count, since the lines below index up to 4.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].image(), &bg);
    EXPECT_EQ(items[1].image(), &ok_image);
    EXPECT_EQ(items[2].text(), &label);
    EXPECT_NE(items[3].raw_image(), nullptr);
    EXPECT_EQ(items[4].text()->text, "front");

    EXPECT_FLOAT_EQ(items[0].color.a, 0.4f);  // 0.8 x the panel animator's 0.5
    // The disabled button tints its image (0.78, alpha 0.5) under the same animator.
    EXPECT_EQ(items[1].button, ok.get_component<ui::Button>());
    EXPECT_FLOAT_EQ(items[1].color.r, 0.78f);
    EXPECT_FLOAT_EQ(items[1].color.a, 0.25f);
    // The tint stays on the button's own image: the label below it names no button and gets the
    // animator's 0.5 alone.
    EXPECT_EQ(items[2].button, nullptr);
    EXPECT_FLOAT_EQ(items[2].color.a, 0.5f);
    expect_rect(items[1].rect, {{590, 310}, {690, 410}});  // the panel's top-left is (440, 210)
    EXPECT_TRUE(ui::build_draw_list(te.engine, {0, 0}).empty());
}

}  // namespace
