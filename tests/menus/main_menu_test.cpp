// The menu controller: first-run defaults, the bus to drive after a restart, the two bars, the mode
// buttons and the level picks, the Play button of each mode, the settings, exit and links.

#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "menus/ModesSelection.h"
#include "menus/bus_ownership.h"
#include "menus/level_screens.h"
#include "menus/mainManu.h"

namespace {

using core::Ref;
using menus_testing::MenuFixture;
using menus_testing::panel;
using menus_testing::ref;

// Kept apart from the test fixture so that a test can make a fresh menu, with its own store, for
// each row of a table. Values written to the store before build() act as the progress of an
// earlier session.
struct MenuRun {
    MenuFixture f;
    mainManu* menu = nullptr;
    ModesSelection* modes = nullptr;
    parkinglevelselection* passenger_levels = nullptr;
    snowlevel_selection* parking_levels = nullptr;
    Loading* loading = nullptr;

    // The menu with its panels; the level screens with three levels each.
    void build() {
        f.load([this](core::Scene& s) {
            auto& root = s.create("Menu");
            menu = &root.add_component<mainManu>();
            menu->main_panel = panel(root, "Main");
            menu->mainMenu_envirn = panel(root, "Surroundings");
            menu->setting_panel = panel(root, "Settings", false);
            // Closing the settings sets the "back" flag on this animator, so the panel needs one
            // that knows the flag.
            auto& closing = menu->setting_panel->add_component<ui::Animator>();
            closing.add_bool("back");
            closing.add_state("Open", 1);
            menu->exit_panel = panel(root, "Exit", false);
            menu->UserNamePanel = panel(root, "Names", false);
            menu->weapon_panel = panel(root, "Garage Panel", false);
            menu->players = panel(root, "Showcase", false);
            // Two fields differ only in the case of their first letter, and each gets its own
            // object. A start of the menu switches off the lower-case one.
            menu->garage = panel(root, "garage");
            menu->Garage = panel(root, "Garage");
            menu->lMode = panel(root, "Race", false);
            menu->mode_Panel = panel(root, "Modes", false);
            modes = &menu->mode_Panel->add_component<ModesSelection>();
            // Six entries give positions 0 to 5. The mode buttons light positions up to 5, so a
            // shorter list would leave mode 4 without its image.
            for (int i = 0; i < 6; ++i) {
                modes->unselectedImages.push_back(panel(*menu->mode_Panel, "Plain " + std::to_string(i)));
                modes->selectedImages.push_back(panel(*menu->mode_Panel, "Lit " + std::to_string(i)));
            }
            menu->ParkingLevels = panel(root, "Passenger Levels", false);
            passenger_levels = &menu->ParkingLevels->add_component<parkinglevelselection>();
            menu->ParkingLevels2 = panel(root, "Parking Levels", false);
            parking_levels = &menu->ParkingLevels2->add_component<snowlevel_selection>();
            menu->snowlevel_panel = panel(root, "Snow Levels", false);
            // Both screens are handled through their shared base type. Each gets four glows, so
            // that level n sits at index n and index 0 belongs to no level.
            for (level_screen* screen : std::initializer_list<level_screen*>{passenger_levels, parking_levels})
                for (int k = 0; k < 4; ++k) screen->glowImage.push_back(panel(screen->game_object(), "Glow"));
            menu->playBtn = panel(root, "Play");
            menu->ParkPlayBtn = panel(root, "Park Play");
            menu->snowplayBtn = panel(root, "Snow Play");
            menu->loading_panel = panel(root, "Loading", false);
            loading = &menu->loading_panel->add_component<Loading>();
            // The loop goes over the addresses of the two fields, so that the assignment fills the
            // menu's own references and not copies of them.
            for (auto* bar : {&menu->soundfillbar, &menu->musicfillbar}) {
                auto& o = root.create_child("Bar");
                *bar = Ref<ui::Image>(o.add_component<ui::Image>());
            }
            menu->rate_link = "market://details?id=com.example.busgame";
            menu->more_games_link = "market://search?q=pub:Example";
            menu->privacy_link = "https://example.com/privacy";
        });
    }
    // This also depends on the parents: an object switched on inside a hidden panel does not count
    // as shown. Use on() where only the object's own switch matters.
    bool shown(const Ref<core::GameObject>& o) const { return f.shown(o); }
    // Switched on itself, whether or not its panel is shown now.
    static bool on(const Ref<core::GameObject>& o) { return o && o->active_self(); }
    float stored(const char* key) const { return f.store.get_float(key); }
};

// Gives the single-scene tests direct access to the members of MenuRun. Tests that need several
// menus make MenuRun objects themselves.
struct MenuScene : ::testing::Test, MenuRun {};

TEST_F(MenuScene, AFirstStartWritesEveryDefaultOnceAndLaterStartsChangeNothing) {
    build();
    // These are the values a new player starts with. All the keys are absent before build(), so
    // each number here must have been written by the menu's start.
    const std::pair<const char*, int> ints[] = {
        {"coins", 100}, {"mode", 1}, {"race_level", 1}, {"controls", 1}, {"airstrike", 20}, {"gun_no", 1},
        {"unlock_level", 1}, {"snowunlock_level", 1}, {"Parking_level", 1}, {"Parking_level_mode2", 1}};
    for (const auto& [key, value] : ints) EXPECT_EQ(f.store.get_int(key), value) << key;
    EXPECT_EQ(stored("Sound"), 1.0f);
    EXPECT_EQ(stored("Music"), 1.0f);
    EXPECT_TRUE(bus_owned(f.store, 1));
    EXPECT_FALSE(bus_owned(f.store, 2));
    EXPECT_EQ(GameManager1::sound_value, 1.0f);
    EXPECT_EQ(GameManager1::music_value, 1.0f);
    EXPECT_TRUE(GameManager1::is_sound_playing);
    EXPECT_EQ(GameManager1::level_no, 1);
    EXPECT_TRUE(shown(menu->UserNamePanel)) << "no name chosen yet";
    EXPECT_TRUE(shown(menu->main_panel));
    EXPECT_FALSE(shown(menu->garage));
    EXPECT_FALSE(shown(menu->playBtn) || shown(menu->ParkPlayBtn) || shown(menu->snowplayBtn));
    EXPECT_EQ(mainManu::instance.get(), menu);

    // The values now differ from the defaults of 100 and 1, so a second start that wrote its
    // defaults again would be caught.
    f.store.set_int("coins", 5);
    f.store.set_float("Sound", 0.4f);
    f.store.set_int("openusername_Panel", 1);
    // Clearing the session's values imitates a new run of the program. The 0.4 expected in
    // sound_value can then come only from the store.
    GameManager1::reset_statics();
    build();  // the menu again, as after a level
    EXPECT_EQ(f.store.get_int("coins"), 5);
    EXPECT_EQ(stored("Sound"), 0.4f);
    EXPECT_EQ(GameManager1::sound_value, 0.4f);
    EXPECT_FALSE(GameManager1::is_sound_playing) << "only a first Sound default sets it";
    EXPECT_FALSE(shown(menu->UserNamePanel));
    EXPECT_FLOAT_EQ(menu->soundfillbar->fill_amount(), 0.4f) << "the bar shows the stored level";
    EXPECT_EQ(stored("Sound"), 0.4f) << "opening the menu never changes it";
}

TEST(MenuRunTest, TheBusChosenInTheGarageIsTheOneToDriveAfterARestart) {
    struct Case {
        const char* what;
        int gun_no;
        std::vector<int> owned;  // records before the menu starts
        int drive;
        std::vector<int> owned_after;
    };
    // A bus with a record is kept. With no records at all, a stored 4 grants buses 1 to 4. Once
    // there is a record, a stored 5 without its own grants nothing, and the player drives bus 1.
    const Case cases[] = {
        {"a bought bus chosen", 3, {1, 3}, 3, {1, 3}},
        {"progress from before the records: every bus up to the chosen one", 4, {}, 4, {1, 2, 3, 4}},
        {"a chosen bus nobody paid for", 5, {1, 2}, 1, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuRun run;
        run.f.store.set_int("gun_no", c.gun_no);
        for (int bus : c.owned) run.f.store.set_int(bus_owned_key(bus), 1);
        run.build();
        EXPECT_EQ(GameManger::gun_no, c.drive);
        // The check runs to bus 6, beyond the highest number in the table, so a record granted to
        // one bus too many is noticed as well.
        for (int bus = 1; bus <= 6; ++bus)
            EXPECT_EQ(bus_owned(run.f.store, bus), std::count(c.owned_after.begin(), c.owned_after.end(), bus) == 1)
                << bus;
    }
}

TEST_F(MenuScene, TheBarsStepByAFifthAndStoreEachLevelUnderBothKeys) {
    build();
    f.t.frames(1);
    struct Step {
        int n;
        // The two are listed apart because the stored level may go above 1, while the bar's fill
        // ends at 1.
        float stored, shown;
    };
    // Lowering a full bar five times: the fourth step keeps 0.2 (single precision leaves it a little
    // above 0.2), the fifth reaches 0, and a sixth stays there; raising from full stores 1.2.
    const Step steps[] = {{0, 0.8f, 0.8f}, {0, 0.6f, 0.6f}, {0, 0.4f, 0.4f}, {0, 0.2f, 0.2f}, {0, 0, 0},
                          {0, 0, 0},       {1, 0.2f, 0.2f}, {1, 0.4f, 0.4f}};
    for (const Step& s : steps) {
        // Argument 0 lowers the level by 0.2 and 1 raises it. Each step starts from the value the
        // one before it stored, so the rows only hold in this order.
        menu->sound_btn_pressed(s.n);
        EXPECT_NEAR(stored("Sound"), s.stored, 1e-6f);
        // The second key must hold exactly the same number, so this comparison has no tolerance,
        // unlike the one with the rounded value in the table.
        EXPECT_EQ(stored("savesoundslider"), stored("Sound"));
        EXPECT_NEAR(menu->soundfillbar->fill_amount(), s.shown, 1e-6f);
    }
    // Raising the full music level stores 1 + 0.2 = 1.2 without a limit, while the bar stays full
    // at 1.
    menu->music_btn_pressed(1);
    EXPECT_NEAR(stored("Music"), 1.2f, 1e-6f);
    EXPECT_EQ(stored("savemusicslider"), stored("Music"));
    EXPECT_EQ(menu->musicfillbar->fill_amount(), 1.0f);
    EXPECT_EQ(GameManager1::sound_value, 1.0f) << "the bars leave the session's copy alone";
}

TEST(MenuRunTest, AModeButtonStoresTheModeAndOpensItsScreenHalfASecondLater) {
    struct Case {
        int mode;
        // A pointer to a member lets the table name a panel before any menu exists. Each row
        // applies it to the menu built for that row.
        Ref<core::GameObject> mainManu::*opens;  // null: nothing opens
        std::vector<int> lit;                    // highlighted positions
    };
    // Mode and position are the same number up to 3, but mode 4 lights position 5. Mode 7 has no
    // screen: the number is still stored, yet nothing lights up and the mode panel stays.
    const Case cases[] = {{1, &mainManu::ParkingLevels, {1}},
                          {2, &mainManu::lMode, {2}},
                          {3, &mainManu::snowlevel_panel, {3}},
                          {4, &mainManu::ParkingLevels2, {5}},
                          {7, nullptr, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        MenuRun run;
        run.build();
        run.f.t.frames(1);
        mainManu& m = *run.menu;
        // These two calls bring the menu from its opening state to the mode panel, the only place
        // where a mode is picked. The assertion after them stops the row if that fails.
        m.Mode_Back_btn_Pressed();
        m.weapon_play_btn_pressed();
        ASSERT_TRUE(run.shown(m.mode_Panel));
        m.Mode_Btn_Pressed(c.mode);
        EXPECT_EQ(run.f.store.get_int("mode"), c.mode);
        // The checks lie on both sides of the half second: nothing is open at 0.45 s, and the
        // screen is there at 0.55 s.
        run.f.t.run_for(0.45f);
        if (c.opens) {
            EXPECT_FALSE(run.shown(m.*c.opens));
            run.f.t.run_for(0.1f);
            EXPECT_TRUE(run.shown(m.*c.opens));
        }
        // The mode panel gives way to a level screen, and stays under the race object.
        EXPECT_EQ(run.shown(m.mode_Panel), c.mode == 2 || !c.opens);
        for (int p = 1; p <= 5; ++p) {
            const bool lit = std::count(c.lit.begin(), c.lit.end(), p) == 1;
            // The images are asked for their own switch, because by now the mode panel above them
            // may be hidden.
            EXPECT_EQ(run.on(run.modes->selectedImages[std::size_t(p)]), lit) << p;
        }
    }
}

TEST_F(MenuScene, ModeFourLightsPositionFiveUntilTheBackButtonResetsIt) {
    build();
    f.t.frames(1);
    f.store.set_int("mode", 4);
    modes->modeBtnImages();
    // Going from mode 4 to mode 1 lights position 1 without putting out position 5. Position 5
    // then has both its lit and its plain image on, and only the back button restores it.
    f.store.set_int("mode", 1);
    modes->modeBtnImages();
    EXPECT_TRUE(on(modes->selectedImages[1]));
    EXPECT_TRUE(on(modes->selectedImages[5]));
    EXPECT_TRUE(on(modes->unselectedImages[5]));
    menu->back_level_selection();
    for (int p : {1, 3, 5}) {
        EXPECT_FALSE(on(modes->selectedImages[std::size_t(p)])) << p;
        EXPECT_TRUE(on(modes->unselectedImages[std::size_t(p)])) << p;
    }
}

TEST_F(MenuScene, APickedLevelLightsItsGlowAloneAndShowsItsPlayButton) {
    build();
    // The level screens start hidden, and a glow counts as shown only while its screen is, so both
    // are opened first.
    menu->ParkingLevels->set_active(true);
    menu->ParkingLevels2->set_active(true);
    menu->parkinglevel_btn_pressed(2);
    EXPECT_EQ(f.store.get_int("level_no"), 2);
    // The second pick has to put out the glow of level 2, which is why every index is checked and
    // not just 3.
    menu->parkinglevel_btn_pressed(3);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(shown(passenger_levels->glowImage[std::size_t(j)]), j == 3) << j;
    EXPECT_TRUE(shown(menu->ParkPlayBtn));

    // Parking: the level to play is also the highest open one, which a lower pick no longer takes away.
    f.store.set_int("Parking_level", 3);
    menu->MediumDrivinglevel_btn_pressed(1);
    EXPECT_EQ(f.store.get_int("Parking_level"), 1);
    EXPECT_EQ(f.store.get_int(kParkingUnlockKey), 3);
    EXPECT_TRUE(shown(parking_levels->glowImage[1]));
    EXPECT_TRUE(shown(menu->playBtn));

    // Switched on by hand so that the next lines can tell whether the back button touches it. Of
    // the three play buttons, going back hides only playBtn.
    menu->snowplayBtn->set_active(true);
    menu->back_level_selection();
    EXPECT_FALSE(shown(menu->playBtn));
    EXPECT_TRUE(shown(menu->ParkPlayBtn));
    EXPECT_TRUE(shown(menu->snowplayBtn));
    EXPECT_FALSE(shown(menu->ParkingLevels));
    EXPECT_TRUE(shown(menu->mode_Panel));
}

TEST(MenuRunTest, PlayLoadsTheGameplaySceneOfTheMode) {
    struct Case {
        int mode;
        int scene;  // -1: nothing loads
        int level_no;
    };
    // Mode 1 copies "parking_level", which nothing writes; mode 4 copies the last snow pick; mode 2 leaves
    // the first-run 1.
    const Case cases[] = {{1, 2, 0}, {3, 4, 6}, {4, 3, 6}, {2, -1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        MenuRun run;
        run.build();
        run.f.store.set_int("mode", c.mode);
        // The two stored levels differ, 6 and 2, so level_no reveals which key was copied. No row
        // expects 2, so Parking_level is not the source in any mode.
        run.f.store.set_int("snow_level", 6);
        run.f.store.set_int("Parking_level", 2);
        run.menu->PlayBtn_Pressed();
        EXPECT_EQ(run.shown(run.menu->loading_panel), c.scene >= 0);
        // The scene number means something only when the loading panel opens. Mode 2 loads
        // nothing, so it is skipped there.
        if (c.scene >= 0) {
            EXPECT_EQ(run.loading->scen_index, c.scene);
        }
        EXPECT_EQ(GameManager1::level_no, c.level_no);
    }
}

TEST_F(MenuScene, SettingsOpenAfterAFifthOfASecondAndCloseThroughTheirAnimation) {
    build();
    menu->setting_btn_pressed();
    // Two waits enclose the 0.2 s delay: still closed at 0.15 s, open at 0.25 s.
    f.t.run_for(0.15f);
    EXPECT_FALSE(shown(menu->setting_panel));
    f.t.run_for(0.1f);
    EXPECT_TRUE(shown(menu->setting_panel));
    menu->back_setting_pressed();
    EXPECT_TRUE(menu->setting_panel->get_component<ui::Animator>()->get_bool("back"));
    // Closing takes 1.4 s, which leaves the animation time to play: the panel is still there at
    // 1.35 s and gone at 1.45 s. Hiding it at once would cut the animation off.
    f.t.run_for(1.35f);
    EXPECT_TRUE(shown(menu->setting_panel));
    f.t.run_for(0.1f);
    EXPECT_FALSE(shown(menu->setting_panel));
    EXPECT_TRUE(shown(menu->main_panel));

    // The controls screen: the settings leave 1.4 s after, and the main panel is back 1.4 s after its back.
    menu->settingOpen();
    // The main panel goes away at once, while the settings stay for their 1.4 s. The way back has
    // the same delay, so each half of the check waits 1.45 s.
    menu->control_btn();
    EXPECT_FALSE(shown(menu->main_panel));
    f.t.run_for(1.45f);
    EXPECT_FALSE(shown(menu->setting_panel));
    menu->back_control_btn_pressed();
    f.t.run_for(1.45f);
    EXPECT_TRUE(shown(menu->main_panel));
}

TEST_F(MenuScene, TheExitDialogQuitsOnlyOnYesAndTheLinksOpenThroughTheAppServices) {
    build();
    menu->exit_btn_pressed();
    EXPECT_TRUE(shown(menu->exit_panel));
    EXPECT_FALSE(shown(menu->main_panel));
    // Answering no must bring back the main panel without asking the app to quit. This is checked
    // before yes is pressed, because the request would hide a mistake here.
    menu->no_btn_pressed();
    EXPECT_TRUE(shown(menu->main_panel));
    EXPECT_FALSE(f.app.quit_requested());
    menu->yes_btn_pressed();
    EXPECT_TRUE(f.t.logged("App is quiting...."));
    EXPECT_TRUE(f.app.quit_requested());

    menu->RateUs();
    menu->MoreGames();
    menu->Privacy();
    menu->OpenURL("javascript:alert(1)");  // refused: only http, https and store links open
    // Four links were tried and three calls arrived, so the refused one never reached the opener.
    // The count is asserted first because the lines below index into the list.
    ASSERT_EQ(f.opener.calls().size(), 3u);
    // The link is the last element of each recorded call, and the calls are kept in the order they
    // were made.
    EXPECT_EQ(f.opener.calls()[0].back(), menu->rate_link);
    EXPECT_EQ(f.opener.calls()[1].back(), menu->more_games_link);
    EXPECT_EQ(f.opener.calls()[2].back(), menu->privacy_link);
    EXPECT_TRUE(f.t.logged("refused to open link \"javascript:alert(1)\""));
}

}  // namespace
