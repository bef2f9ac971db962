// The game-side ad hooks: ads_starter's instance, its life across scene loads and its guards.

#include <gtest/gtest.h>

#include "ads/hooks/ads_starter.h"
#include "support/game_fixture.h"

namespace {

struct Hooks : ::testing::Test {
    testing_support::GameFixture f;
    int builds = 0;

    // Scene 0 holds a starter; scene 1 holds nothing.
    void load_starter_scene() {
        f.t.load({{"Start", [this](core::Scene& s) { ++builds, s.create("ads_starter").add_component<ads_starter>(); }},
                  {"Other", [](core::Scene& s) { s.create("Nothing"); }}});
    }
};

TEST_F(Hooks, StarterTakesInstanceAndOutlivesSceneLoads) {
    load_starter_scene();
    ASSERT_TRUE(ads_starter::instance);
    ads_starter* first = ads_starter::instance.get();
    f.engine().load_scene(1);
    f.t.frames(1);
    EXPECT_EQ(ads_starter::instance.get(), first);
    EXPECT_NE(f.engine().find_path("/ads_starter"), nullptr);

    // The start-up scene loaded again brings a second starter, which takes over.
    f.engine().load_scene(0);
    f.t.frames(1);
    ASSERT_TRUE(ads_starter::instance);
    EXPECT_NE(ads_starter::instance.get(), first);
}

TEST_F(Hooks, CallsAreSafeWithoutTheKitAndWithTheLock) {
    load_starter_scene();
    f.t.run_for(0.3f);  // the starter's own start-up has run
    for (int lock : {0, 1}) {
        f.store.set_int("adslock", lock);
        ads_starter::instance->show_banner(0);
        ads_starter::instance->hide_banner();
        ads_starter::instance->show_intersitial(1);
    }
    f.t.frames(2);
}

}  // namespace
