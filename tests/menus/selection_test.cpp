// The mode panel's snow lock, the level screens' locks and pulse, their carousel, the paged level list
// and the back button.

#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "menus/ModesSelection.h"
#include "menus/level_next_controller.h"
#include "menus/level_screens.h"
#include "menus/nec_selection.h"
#include "platform/ui/button.h"

namespace {

using core::Ref;
using menus_testing::MenuFixture;
using menus_testing::panel;

using menus_testing::on;

TEST(ModesSelectionTest, TheSnowModeOpensOnceTheRaceLevelHasPassedFifteen) {
    // 15 is still closed, 16 is the first value that opens the mode, and 0 stands for a race not
    // yet played. A new fixture for each case keeps one case's store and scene out of the next.
    for (const auto& [race_level, open] : {std::pair{15, false}, std::pair{16, true}, std::pair{0, false}}) {
        SCOPED_TRACE(race_level);
        MenuFixture f;
        f.store.set_int("race_level", race_level);
        ui::Button* snow = nullptr;
        ModesSelection* modes = nullptr;
        f.load([&](core::Scene& s) {
            auto& root = s.create("Modes");
            modes = &root.add_component<ModesSelection>();
            for (int i = 0; i < 6; ++i) {
                modes->unselectedImages.push_back(panel(root, "Plain"));
                modes->selectedImages.push_back(panel(root, "Lit"));
            }
            // Slot 3 of the six is the snow mode. Its button starts switched off, so with a race
            // level of 16 the true must come from ModesSelection.
            snow = &modes->unselectedImages[3]->add_component<ui::Button>();
            snow->interactable = false;
            modes->LockImage = panel(root, "Lock");
        });
        EXPECT_EQ(snow->interactable, open);
        EXPECT_EQ(on(modes->LockImage), !open);
        for (const auto& lit : modes->selectedImages) EXPECT_FALSE(on(lit));
        EXPECT_EQ(ModesSelection::instance.get(), modes);
    }
}

// A screen with buttons for levels 1..n, each open button with an animator.
template <class Screen>
Screen& level_screen_scene(MenuFixture& f, int n) {
    Screen* screen = nullptr;
    f.load([&](core::Scene& s) {
        auto& root = s.create("Levels");
        screen = &root.add_component<Screen>();
        // Runs from 0 to n, so slot 0 is a filler and a button's index is its level number.
        for (int k = 0; k <= n; ++k) {
            screen->glowImage.push_back(panel(root, "Glow", false));
            auto open = panel(root, "Level " + std::to_string(k));
            auto& anim = open->add_component<ui::Animator>();
            anim.add_bool("active");
            anim.add_state("Idle", 1, true);
            // The animator starts disabled with active false, so a pulse seen later means that the
            // screen switched both on.
            anim.set_enabled(false);
            screen->unlocked_level.push_back(open);
            screen->locked_level.push_back(panel(root, "Locked " + std::to_string(k)));
        }
    });
    // The screen belongs to the scene, and a second call on the same fixture loads a new scene, so
    // a reference returned earlier must not be used after that.
    return *screen;
}

TEST(LevelScreenTest, LevelsUpToTheUnlockValueAreOpenAndTheHighestPulses) {
    struct Case {
        int unlock;
        int open;    // levels 1..open are open
        int pulses;  // 0: none
    };
    // 20 levels: none stored, the first start, the middle, and every level open (none pulses then).
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {7, 7, 7}, {21, 20, 0}, {40, 20, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlock);
        MenuFixture f;
        f.store.set_int("unlock_level", c.unlock);
        auto& screen = level_screen_scene<parkinglevelselection>(f, 20);
        EXPECT_EQ(screen.temp, c.unlock);
        // With 7 stored, buttons 1 to 7 are open, 8 to 20 are locked and 7 alone pulses. With 21
        // the highest open level would be 21, which has no button, so nothing pulses; pulses is 0
        // then, which no k equals.
        for (int k = 1; k <= 20; ++k) {
            const auto& open = screen.unlocked_level[std::size_t(k)];
            EXPECT_EQ(on(open), k <= c.open) << k;
            EXPECT_EQ(on(screen.locked_level[std::size_t(k)]), k > c.open) << k;
            const auto* anim = open->get_component<ui::Animator>();
            EXPECT_EQ(anim->enabled() && anim->get_bool("active"), k == c.pulses) << k;
        }
        EXPECT_EQ(parkinglevelselection::instance.get(), &screen);
    }
}

TEST(LevelScreenTest, EachScreenReadsItsOwnModesUnlockValue) {
    MenuFixture f;
    f.store.set_int("unlock_level", 9);
    f.store.set_int("snowunlock_level", 4);
    f.store.set_int("Parking_level", 2);  // picked last, below the highest open one
    f.store.set_int(kParkingUnlockKey, 6);
    f.store.set_int("Parking_level_mode2", 1);
    // The five stored values all differ, so a screen reading the wrong key would show a wrong
    // temp. snowlevel_selection reads the parking unlock key, whatever its name suggests, hence 6
    // and not the snow value 4 or the picked level 2.
    EXPECT_EQ(level_screen_scene<snowlevel_selection2>(f, 15).temp, 4);
    EXPECT_EQ(level_screen_scene<snowlevel_selection>(f, 15).temp, 6);
    EXPECT_EQ(level_screen_scene<parkinglevelselection2>(f, 25).temp, 1);
    EXPECT_EQ(level_screen_scene<level_selection>(f, 19).temp, 9);
    // A screen manages only the levels below its slot count, however many buttons it has.
    f.store.set_int("unlock_level", 0);
    // The screen manages levels up to 19 here, though 25 buttons exist. With 0 stored, level 19 is
    // locked, while button 20 keeps the active state it was built with.
    auto& few = level_screen_scene<level_selection>(f, 25);
    EXPECT_TRUE(on(few.unlocked_level[20]));
    EXPECT_FALSE(on(few.locked_level[19]) && on(few.unlocked_level[19]));
    EXPECT_TRUE(on(few.locked_level[19]));
}

TEST(LevelScreenTest, TheCarouselShowsPageOneThenTwoAndBackAndHidesTheArrowAtEachEnd) {
    MenuFixture f;
    auto& screen = level_screen_scene<snowlevel_selection2>(f, 15);
    // The pages and arrows are handed over after the load, so they are put by hand into the state
    // of page 0: the other pages and the left arrow are hidden.
    screen.guns = {panel(screen.game_object(), "Page 0"), panel(screen.game_object(), "Page 1", false),
                   panel(screen.game_object(), "Page 2", false)};
    screen.rightBtn = panel(screen.game_object(), "Right");
    screen.leftBtn = panel(screen.game_object(), "Left", false);
    struct Press {
        bool next;
        int page, selected;
        bool left, right;
    };
    // selected is the page the same arrow shows next; a Previous right after one Next shows page 1 again.
    const Press presses[] = {{true, 1, 2, true, true},   {true, 2, 2, true, false}, {false, 1, 0, true, true},
                             {false, 0, 0, false, true}, {true, 1, 2, true, true},  {false, 1, 0, true, true}};
    int n = 0;
    // selected is 2 after one Next and also after two, and Previous shows page 1 from either
    // place. The last press checks this: page 1 was on screen and stays there, while selected goes
    // from 2 to 0.
    for (const Press& p : presses) {
        SCOPED_TRACE(n++);
        if (p.next) screen.Next();
        else screen.Previous();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(on(screen.guns[std::size_t(i)]), i == p.page) << i;
        EXPECT_EQ(screen.selected, p.selected);
        EXPECT_EQ(on(screen.leftBtn), p.left);
        EXPECT_EQ(on(screen.rightBtn), p.right);
    }
}

TEST(LevelScreenTest, PagingSlidesThePagesThroughTheirAnimators) {
    MenuFixture f;
    auto& screen = level_screen_scene<parkinglevelselection2>(f, 25);
    for (int i = 0; i < 3; ++i) {
        auto page = panel(screen.game_object(), "Slide " + std::to_string(i));
        auto& anim = page->add_component<ui::Animator>();
        for (const char* b : {"panel1", "panel2", "panel1reset", "panel2reset"}) anim.add_bool(b);
        anim.add_state("Idle", 1, true);
        // levelsPanel holds the objects whose animators slide, Levelpanels the pages that are
        // switched on and off. Each press is checked on both lists.
        screen.levelsPanel.push_back(page);
        screen.Levelpanels.push_back(panel(screen.game_object(), "Page " + std::to_string(i), i == 0));
    }
    auto get = [&](int i, const char* b) { return screen.levelsPanel[std::size_t(i)]->get_component<ui::Animator>()->get_bool(b); };
    screen.right_btn_Pressed();
    EXPECT_TRUE(get(0, "panel1") && get(1, "panel2"));
    EXPECT_FALSE(get(0, "panel1reset") || get(1, "panel2reset"));
    EXPECT_TRUE(on(screen.Levelpanels[1]));
    // The pair of flags moves one place along: page 1, which has just come in with panel2, now
    // goes out with panel1 as page 2 comes in with panel2.
    screen.right1_btn_Pressed();
    EXPECT_TRUE(get(1, "panel1") && get(2, "panel2") && get(1, "panel2reset"));
    EXPECT_TRUE(on(screen.Levelpanels[2]));
    EXPECT_FALSE(on(screen.Levelpanels[1]));
    screen.left1_btn_Pressed();
    EXPECT_TRUE(get(0, "panel1reset") && get(1, "panel2reset"));
    EXPECT_FALSE(get(0, "panel1") || get(1, "panel2"));
    EXPECT_TRUE(on(screen.Levelpanels[1]));
    EXPECT_FALSE(on(screen.Levelpanels[2]));
}

TEST(LevelNextControllerTest, OpensThePageOfTheHighestOpenLevelAndCyclesThroughPagesOneToFour) {
    struct Case {
        int unlock, per_page, page;
    };
    // 8 levels a page: 8 is on page 1, 9 on page 2; nothing stored or no page size opens page 1; past the
    // last page opens the last.
    const Case cases[] = {{8, 8, 1}, {9, 8, 2}, {0, 8, 1}, {17, 8, 3}, {9, 0, 1}, {100, 8, 4}};
    // With 8 to a page, the pages end at levels 8, 16, 24 and 32: 17 falls on page 3, and 100
    // would need page 13 but is held at 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unlock << " at " << c.per_page);
        MenuFixture f;
        f.store.set_int("unlock_level", c.unlock);
        level_next_controller* list = nullptr;
        f.load([&](core::Scene& s) {
            auto& root = s.create("List");
            std::vector<Ref<core::GameObject>> pages;
            // Five panels make four pages. Slot 0 is built active and must be switched off, as no
            // case expects it to show.
            for (int i = 0; i < 5; ++i) pages.push_back(panel(root, "Page " + std::to_string(i)));
            list = &root.add_component<level_next_controller>();
            list->Panels = pages;
            list->level_in_panel = c.per_page;
        });
        EXPECT_EQ(list->count, c.page);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(on(list->Panels[std::size_t(i)]), i == c.page) << i;
    }

    MenuFixture f;
    f.store.set_int("unlock_level", 9);
    level_next_controller* list = nullptr;
    f.load([&](core::Scene& s) {
        auto& root = s.create("List");
        list = &root.add_component<level_next_controller>();
        for (int i = 0; i < 5; ++i) list->Panels.push_back(panel(root, "Page " + std::to_string(i)));
        list->level_in_panel = 8;
    });
    std::vector<int> seen;
    // Level 9 opens page 2, so three presses give 3 and 4 and then wrap to 1, not to slot 0.
    // pre_btn from page 1 wraps the other way, to 4.
    for (int i = 0; i < 3; ++i) {
        list->next_btn();
        seen.push_back(list->count);
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 1}));
    list->pre_btn();
    EXPECT_EQ(list->count, 4);
    EXPECT_FALSE(on(list->Panels[0]));
}

TEST(NecSelectionTest, GoesBackAtOnceOrAfterItsClosingAnimation) {
    for (bool animated : {false, true}) {
        SCOPED_TRACE(animated);
        MenuFixture f;
        nec_selection* back = nullptr;
        Ref<core::GameObject> before;
        f.load([&](core::Scene& s) {
            auto& root = s.create("Root");
            before = panel(root, "Before", false);
            auto dialog = panel(root, "Dialog");
            back = &dialog->add_component<nec_selection>();
            // The animator on the dialog is the one difference between the two runs, so it is what
            // decides whether the press closes the dialog at once.
            if (animated) {
                auto& anim = dialog->add_component<ui::Animator>();
                anim.add_bool("back");
                anim.add_state("Open", 1, true);
            }
        });
        back->set_panel(before);
        back->back_style_pressed();
        // With an animator the dialog has to stay active after the press, as its closing animation
        // still has to play, and the switch is checked 1.45 s later. Without one no frame is run,
        // so hiding the dialog and showing the panel given to set_panel both happen inside the
        // call.
        if (animated) {
            EXPECT_TRUE(back->game_object().active_self());
            f.t.run_for(1.45f);
        }
        EXPECT_FALSE(back->game_object().active_self());
        EXPECT_TRUE(on(before));
    }
}

}  // namespace
