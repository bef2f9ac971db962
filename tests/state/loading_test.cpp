// The consent screen and the loading screen.

#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace {

using testing_support::ref;

// One start of the game on the consent scene, with a store of its own.
struct ConsentRun {
    testing_support::GameFixture f;
    // Null until start() has built the scene. The fixture is declared before the pointer and the
    // Refs, so it is destroyed after them.
    preloading* pre = nullptr;
    core::Ref<core::GameObject> gdpr, loading_panel;

    // The consent panel closes through an animator unless `animated` is false.
    void start(bool animated = true) {
        // Preloading gets index 0 and the empty MainMenu index 1, which is the scene the loader
        // asks for. The builder holds `animated` by reference, so it must not run after start()
        // has returned.
        f.t.load({{"Preloading",
                   [&](core::Scene& s) {
                       auto& gdpr_obj = s.create("Consent");
                       gdpr_obj.set_active(false);  // shown by the check on a first run only
                       if (animated) {
                           auto& anim = gdpr_obj.add_component<ui::Animator>();
                           anim.add_bool("back");
                           anim.add_state("Open", 1.0f, true);
                           anim.add_state("Close", 1.4f);
                           anim.add_transition({"Open", "Close", {{"back", true}}});
                       }
                       auto& lp = s.create("LoadingPanel");
                       lp.set_active(false);
                       auto& loader = lp.add_component<Loading>();
                       loader.scen_index = 1;
                       loader.fill_bar = core::Ref<ui::Image>(&lp.create_child("Bar").add_component<ui::Image>());
                       auto& root = s.create("Preloader");
                       root.set_active(false);  // filled in before it wakes
                       pre = &root.add_component<preloading>();
                       pre->gdpr_panel = ref(gdpr_obj);
                       pre->loading_panel = ref(lp);
                       gdpr = pre->gdpr_panel;
                       loading_panel = pre->loading_panel;
                       // Waking comes last, once both panels are set, because the first-run check
                       // shows one of them.
                       root.set_active(true);
                   }},
                  {"MainMenu", {}}});
    }
};

TEST(ConsentTest, FirstRunAnswersAndTheirStoredKeys) {
    struct Case {
        int answer;
        int consent_after_answer;  // "GDPR_CONSENT" once the handler returned
        bool privacy_set;
    };
    // Both 1 and 0 are real answers and store Privacy. 5 is neither, so Privacy stays unset, yet
    // the panel closes all the same.
    for (const Case c : {Case{1, 1, true}, Case{0, 1, true}, Case{5, 1, false}}) {
        SCOPED_TRACE(c.answer);
        ConsentRun run;  // a first run each time
        // The names follow the order of ConsentRun's members. They refer to the members
        // themselves, so they see what start() fills in afterwards.
        auto& [f, pre, gdpr, loading_panel] = run;
        run.start();
        EXPECT_TRUE(gdpr->active_self());
        EXPECT_FALSE(loading_panel->active_self());
        // The key is already 1 before any answer is given, so it cannot tell whether the player
        // has answered; Privacy does that.
        EXPECT_EQ(f.store.get_int("GDPR_CONSENT"), 1);
        pre->gdpr_btn_yes_no(c.answer);
        EXPECT_EQ(f.store.get_int("GDPR_CONSENT"), c.consent_after_answer);
        EXPECT_EQ(f.store.get_int("Privacy") == 1, c.privacy_set);
        EXPECT_TRUE(gdpr->get_component<ui::Animator>()->get_bool("back"));
        // Close lasts 1.4 s: at 1.35 s the loading panel must still be hidden, and at 1.45 s it
        // must have taken over.
        f.t.run_for(1.35f);
        EXPECT_FALSE(loading_panel->active_self());
        f.t.run_for(0.1f);
        EXPECT_TRUE(loading_panel->active_self());
        EXPECT_FALSE(gdpr->active_self());
    }
}

TEST(ConsentTest, ASecondStartGoesStraightToTheLoadingScreen) {
    ConsentRun run;
    // Privacy alone marks a later start; GDPR_CONSENT is left unset here.
    run.f.store.set_int("Privacy", 1);
    run.start();
    EXPECT_FALSE(run.gdpr->active_self());
    EXPECT_TRUE(run.loading_panel->active_self());
}

TEST(ConsentTest, WithoutAnAnimatorThePanelClosesAtOnce) {
    ConsentRun run;
    run.start(/*animated=*/false);
    // No frame runs between the answer and the checks, so the handler itself must swap the panels.
    run.pre->gdpr_btn_yes_no(1);
    EXPECT_FALSE(run.gdpr->active_self());
    EXPECT_TRUE(run.loading_panel->active_self());
}

struct LoadingScene : ::testing::Test {
    testing_support::GameFixture f;
    Loading* loading = nullptr;
    std::vector<std::string> labels;

    void start(float wait, bool gameplay) {
        f.t.load({{"From",
                   [&](core::Scene& s) {
                       auto& o = s.create("Loading");
                       // Kept inactive until the load is over, so that the wait starts with all
                       // fields set.
                       o.set_active(false);
                       loading = &o.add_component<Loading>();
                       loading->fill_bar = core::Ref<ui::Image>(&o.create_child("Bar").add_component<ui::Image>());
                       loading->prctage_txt = core::Ref<ui::Text>(&o.create_child("Pct").add_component<ui::Text>());
                       loading->scen_index = 1;
                       loading->waitTime = wait;
                       loading->is_gamePlay = gameplay;
                   }},
                  {"To", {}}});
        loading->game_object().set_active(true);
    }

    // Frames until the scene switches; returns the seconds it took.
    double run_until_switch(double limit = 20) {
        const double t0 = f.engine().time().unscaled_time();
        // The limit ends the loop if the scene never switches; the time returned is then about 20
        // s, which fails the callers' checks.
        while (f.engine().active_scene_index() == 0 && f.engine().time().unscaled_time() - t0 < limit) {
            f.t.frames(1);
            // The scene index is checked again because the frame just run may have switched
            // scenes, and `loading` belongs to the first one.
            if (f.engine().active_scene_index() == 0 && loading->prctage_txt) labels.push_back(loading->prctage_txt->text);
        }
        return f.engine().time().unscaled_time() - t0;
    }
};

TEST_F(LoadingScene, TheBarFillsOverTheWaitAndTheSceneComesWhenItIsFull) {
    start(3.0f, false);
    const double took = run_until_switch();
    EXPECT_NEAR(took, 3.0, 0.1);
    ASSERT_FALSE(labels.empty());
    // The last label before the switch must be the full one, so the player sees the bar complete
    // for at least a frame.
    EXPECT_EQ(labels.back(), "100 %");
    EXPECT_EQ(labels.front(), "0 %");
    // stoi reads the number and stops at the space before the percent sign.
    for (std::size_t i = 1; i < labels.size(); ++i) EXPECT_GE(std::stoi(labels[i]), std::stoi(labels[i - 1]));
}

TEST_F(LoadingScene, FromALevelTheSceneSwitchesAtOnce) {
    start(3.0f, true);
    f.t.frames(1);  // the loading screen starts and asks for the scene
    // The bar is still empty after the first frame, so the 3 s wait plays no part here.
    EXPECT_FLOAT_EQ(loading->fill_bar->fill_amount(), 0.0f);
    EXPECT_LT(run_until_switch(), 0.1);
}

TEST_F(LoadingScene, ANegativeWaitLoadsAtOnceInsteadOfHoldingForever) {
    start(-1.0f, false);
    EXPECT_LT(run_until_switch(), 0.1);
    // The bad value is also logged, so the skipped wait does not go unnoticed.
    EXPECT_TRUE(f.t.logged("waitTime -1 is not positive"));
}

}  // namespace
