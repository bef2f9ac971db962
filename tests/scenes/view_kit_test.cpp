// The views the players meet in the scenes: the driving HUD's camera switch and its free look, the
// menu's view circling behind the main panel and the garage's bus turned by drags.

#include <cmath>

#include <gtest/gtest.h>

#include "gameplay/GameStarter.h"
#include "menus/mainManu.h"
#include "platform/ui/button.h"
#include "scene_fixture.h"
#include "world/OrbitMovement.h"

namespace {

using core::GameObject;
using scenes_testing::SceneFixture;

TEST(ViewKitTest, TheCameraButtonShowsTheFreeLookRoundTheBusAndHidesItAgain) {
    SceneFixture f;
    f.store.set_int("mode", 1);
    f.store.set_int("level_no", 1);
    f.load(2);
    GameStarter::instance->callPanelShow();
    f.frames(2);
    GameObject& look = f.at("/Free Look");
    auto& button = *f.at("/InGame GUI/HUD/Camera Button").get_component<ui::Button>();
    EXPECT_FALSE(look.active_self());

    ASSERT_TRUE(button.click());
    f.frames(2);
    EXPECT_TRUE(look.active_in_hierarchy());
    const GameObject& bus = *f.engine().find_with_tag("Player");
    EXPECT_EQ(look.get_component<OrbitMovement>()->target.get(), &bus);
    const float away = (look.transform().position() - bus.transform().position()).magnitude();
    EXPECT_NEAR(away, std::hypot(22.0f, 2.0f), 0.01f);

    ASSERT_TRUE(button.click());
    EXPECT_FALSE(look.active_self());
    ASSERT_TRUE(button.click());
    EXPECT_TRUE(look.active_self());
}

TEST(ViewKitTest, TheViewCirclesBehindTheMainPanelAndADragTurnsTheGaragesBus) {
    SceneFixture f;
    f.store.set_int("openusername_Panel", 1);
    f.load(1);
    f.frames(2);
    GameObject& circling = f.at("/Menu Canvas/Main Panel/Circling Camera");
    ASSERT_TRUE(circling.active_in_hierarchy());
    const core::Vector3 before = circling.transform().position();
    f.frames(60);
    const core::Vector3 after = circling.transform().position();
    const core::Vector3 stage = f.at("/Showcase Stage").transform().position();
    EXPECT_GT(core::Vector3::distance(before, after), 1);
    EXPECT_NEAR(core::Vector3::distance(after, stage), core::Vector3::distance(before, stage), 1e-2f);

    // In the garage the main panel goes, and its camera with it; a drag to the right turns the bus left.
    mainManu::instance->play_btn_pressed();
    f.frames(2);
    EXPECT_FALSE(circling.active_in_hierarchy());
    GameObject& showcase = f.at("/Showcase");
    ASSERT_TRUE(showcase.active_in_hierarchy());
    const float heading = showcase.transform().euler_angles().y;
    f.input.touch_down(0, {600, 300});
    f.frames(1);
    f.input.touch_move(0, {650, 300});
    f.frames(1);
    f.input.touch_up(0, {650, 300});
    f.frames(1);
    EXPECT_NEAR(showcase.transform().euler_angles().y, heading - 50 * 0.4f, 1e-3f);
}

}  // namespace
