// The menu scene as its components need it, built from the data: every panel the controller switches,
// as many level buttons as each mode has levels, the garage's prices and numbers from the buses' data,
// the links from their file; and what broken data does to it.

#include <gtest/gtest.h>

#include "menus/Cross_Promotion.h"
#include "menus/ModesSelection.h"
#include "menus/Profile.h"
#include "menus/gun.h"
#include "menus/level_next_controller.h"
#include "menus/level_screens.h"
#include "menus/mainManu.h"
#include "menus/sharesocial.h"
#include "menus/weaponSelection.h"
#include "platform/audio/source.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "scene_fixture.h"
#include "scenes/bus_kit.h"
#include "scenes/menu_data.h"
#include "state/Loading.h"

namespace {

using core::GameObject;
using core::Ref;
using scenes_testing::SceneFixture;
using scenes_testing::TempData;

// Counts the filled slots from 1 up; slot 0 is left out because levels are numbered from 1. Each
// Ref turns into a bool that adds 0 or 1, so slots {empty, set, set, set} give 3, and an empty
// list gives 0 because the loop never starts. A hole in the middle lowers the count rather than
// ending it.
int buttons_of(const level_screen& screen) {
    int n = 0;
    for (std::size_t k = 1; k < screen.unlocked_level.size(); ++k) n += bool(screen.unlocked_level[k]);
    return n;
}

TEST(MenuSceneTest, TheControllerReachesEveryPanelAndEachModeHasAButtonForEachOfItsLevels) {
    SceneFixture f;
    f.load(1);
    // The shipped data has to build without a single error record, so a new data file that logs an
    // error fails here first.
    EXPECT_EQ(f.errors(), 0u);
    ASSERT_TRUE(mainManu::instance);
    mainManu& m = *mainManu::instance;
    // The list holds addresses, so each Ref is tested where it sits in the controller.
    for (auto* o : {&m.main_panel, &m.mainMenu_envirn, &m.weapon_panel, &m.players, &m.garage, &m.Garage, &m.mode_Panel,
                    &m.ParkingLevels, &m.ParkingLevels2, &m.snowlevel_panel, &m.playBtn, &m.ParkPlayBtn, &m.snowplayBtn,
                    &m.lMode, &m.loading_panel, &m.setting_panel, &m.exit_panel, &m.UserNamePanel})
        EXPECT_TRUE(*o);
    // These two members differ only in the case of one letter, so wiring both to the same object
    // would pass the loop above and is caught only here.
    EXPECT_NE(m.garage.get(), m.Garage.get());
    EXPECT_TRUE(m.soundfillbar && m.musicfillbar);
    EXPECT_NE(m.loading_panel->get_component<Loading>(), nullptr);
    EXPECT_NE(m.setting_panel->get_component<ui::Animator>(), nullptr);

    // Mode 1's screen on ParkingLevels, mode 3's on snowlevel_panel, mode 4's on ParkingLevels2.
    auto* passengers = m.ParkingLevels->get_component<parkinglevelselection>();
    auto* snow = m.snowlevel_panel->get_component<snowlevel_selection2>();
    auto* parking = m.ParkingLevels2->get_component<snowlevel_selection>();
    ASSERT_TRUE(passengers && snow && parking);
    const scenes::MenuData data = scenes::read_menu(f.engine());
    // Mode 1 gets its expected count from the highest level in levels.json, while modes 3 and 4
    // take theirs from the menu data. Nothing is hard-coded, so adding levels to the data moves
    // the expectation along with the scene.
    EXPECT_EQ(buttons_of(*passengers), scenes::check_levels(*f.engine().resources().load_json("levels.json"), "").highest());
    EXPECT_EQ(buttons_of(*snow), data.screen(3)->levels);
    EXPECT_EQ(buttons_of(*parking), data.screen(4)->levels);
    EXPECT_NE(m.ParkingLevels->get_component<level_next_controller>(), nullptr);
    EXPECT_EQ(snow->guns.size(), 3u);
    EXPECT_TRUE(snow->rightBtn && snow->leftBtn);

    // The mode panel: four mode buttons, the snow one locked on a first start.
    m.mode_Panel->set_active(true);
    // The instance is read only after the mode panel has been switched on.
    ASSERT_TRUE(ModesSelection::instance);
    ModesSelection& modes = *ModesSelection::instance;
    // Slot 4 is passed over, so the slots are listed by hand instead of being counted through.
    for (int p : {1, 2, 3, 5}) EXPECT_NE(modes.unselectedImages[std::size_t(p)]->get_component<ui::Button>(), nullptr) << p;
    // The fixture starts with a fresh in-memory store and this test saves nothing to it, which is
    // what makes this a first start.
    EXPECT_FALSE(modes.unselectedImages[3]->get_component<ui::Button>()->interactable);
    EXPECT_TRUE(modes.LockImage && modes.LockImage->active_self());

    // The name panel: a field of 16 characters at most and six avatars at least.
    GameObject* badge = f.engine().find_path("/Menu Canvas/Main Panel/Player Badge");
    ASSERT_NE(badge, nullptr);
    const Profile& profile = *badge->get_component<Profile>();
    EXPECT_EQ(profile.userName->get_component<ui::InputField>()->character_limit, 16);
    EXPECT_GE(profile.SelectAvatarImage.size(), 6u);
    EXPECT_EQ(profile.SelectAvatarImage.size(), profile.DisplayAvatarImage.size());
}

TEST(MenuSceneTest, TheGarageShowsEachBusWithTheNumbersAndPriceOfItsData) {
    SceneFixture f;
    f.load(1);
    mainManu::instance->weapon_panel->set_active(true);
    ASSERT_TRUE(weaponSelection::instance);
    const weaponSelection& garage = *weaponSelection::instance;
    const scenes::BusSet buses = scenes::kit::read_buses(f.engine());
    ASSERT_EQ(garage.bus_count(), 6);
    for (const scenes::BusData& bus : buses.buses) {
        SCOPED_TRACE(bus.bus);
        // The bus number is used directly as the index into prices, players, guns and specsPanel:
        // bus 3 sits in slot 3 of each.
        const auto k = std::size_t(bus.bus);
        EXPECT_EQ(garage.prices[k], bus.price);
        // The checks below dereference these slots, so an empty one ends the whole test here, not
        // just this bus's turn.
        ASSERT_TRUE(garage.players[k] && garage.guns[k] && garage.specsPanel[k]);
        EXPECT_EQ(garage.guns[k]->get_component<gun>()->gun_no, bus.bus);
        // The path is relative to the given root and a slash goes one child deeper, as in
        // "Locked/Price".
        const auto text = [&](const Ref<GameObject>& root, const char* path) {
            return root->find_child(path)->get_component<ui::Text>()->text;
        };
        EXPECT_EQ(text(garage.specsPanel[k], "Name"), bus.name);
        EXPECT_EQ(text(garage.specsPanel[k], "Seats"), std::to_string(bus.seats));
        // The cast cuts the fraction off instead of rounding, so a top speed of 87.9 has to read
        // "87 km/h".
        EXPECT_EQ(text(garage.specsPanel[k], "Top Speed"), std::to_string(int(bus.tuning.top_speed)) + " km/h");
        EXPECT_EQ(text(garage.guns[k], "Locked/Price"), std::to_string(bus.price));
        const auto& buy = *garage.guns[k]->find_child("Locked/Buy Button")->get_component<ui::Button>();
        // The buy button hands over its bus number as the argument; at(0) throws if nothing is
        // bound, which fails the test.
        EXPECT_EQ(buy.bindings.at(0).arg, core::Arg(bus.bus));
    }
}

TEST(MenuSceneTest, TheLinksComeFromTheirFileAndTheMusicAndClicksFollowTheirLevels) {
    SceneFixture f;
    f.load(1);
    const scenes::Links links = scenes::read_links(f.engine());
    // The message is evaluated only when the assertion fails, so errors[0] is never read from an
    // empty list.
    ASSERT_TRUE(links.errors.empty()) << links.errors[0];
    EXPECT_EQ(mainManu::instance->rate_link, links.store_page);
    EXPECT_EQ(mainManu::instance->more_games_link, links.developer_page);
    EXPECT_EQ(mainManu::instance->privacy_link, links.privacy_page);
    const auto* strip = f.engine().find_object_of_type<Cross_Promotion>();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->Cp_MM_Button_1_Link, links.promotions.at(0).link);
    EXPECT_EQ(strip->Button_positions.size(), 3u);
    const auto* share = f.engine().find_object_of_type<sharesocial>();
    ASSERT_NE(share, nullptr);
    EXPECT_NE(share->body().find(links.share_download), std::string::npos);

    EXPECT_EQ(f.component<audio::Source>("/Menu Music").channel(), audio::Channel::Music);
    for (const char* effects : {"/Main Camera", "/Sound Hooks"})
        EXPECT_EQ(f.component<audio::Source>(effects).channel(), audio::Channel::Effects) << effects;
}

TEST(MenuSceneTest, BrokenMenuDataIsNamedAtTheBuildAndLeavesOutOnlyWhatItNames) {
    TempData data;
    // Only bus 2 is broken, its price being text; buses 1 and 3 around it show whether a neighbour
    // is affected.
    data.write("buses.json", R"({"buses": [
        {"bus": 1, "price": 0, "seats": 40, "tuning": {}},
        {"bus": 2, "price": "300 coins", "seats": 16, "tuning": {}},
        {"bus": 3, "price": 800, "seats": 50, "tuning": {}}]})");
    // The raw string needs its own delimiter: the link ending in alert(1) is followed by a quote,
    // and that pair of characters would end a plain raw string early.
    data.write("links.json", R"json({"store_page": "javascript:alert(1)", "developer_page": "market://search?q=pub:X",
        "privacy_page": "https://example.com/p", "share_download": "https://example.com/s",
        "promotions": [{"title": "A", "link": "https://example.com/a"}]})json");
    // Declared after the folder, so the engine is torn down before its data is deleted.
    SceneFixture f(data.dir);
    f.load(1);
    EXPECT_TRUE(f.t.logged("buses.json: bus 2: field \"price\": expected a price in whole coins"));
    EXPECT_TRUE(f.t.logged("links.json: field \"store_page\": \"javascript:alert(1)\""));
    // One error for each broken entry and no more: the bad price and the bad link make two.
    EXPECT_EQ(f.errors(), 2u);
    mainManu::instance->weapon_panel->set_active(true);
    const weaponSelection& garage = *weaponSelection::instance;
    // Bus 3 keeps slot 3 although bus 2 is left out; the slots do not close up.
    EXPECT_TRUE(garage.guns[1] && garage.guns[3]);
    EXPECT_FALSE(garage.guns[2]) << "no bus without a price to sell it at";
    // The refused link is left empty, while the market: link from the same file is kept.
    EXPECT_TRUE(mainManu::instance->rate_link.empty());
    EXPECT_EQ(mainManu::instance->more_games_link, "market://search?q=pub:X");

    // Without its own numbers the menu still opens, without level screens.
    TempData bare;
    // The file has to go before the fixture loads the scene; the other copied files stay.
    std::filesystem::remove(bare.dir / "menu.json");
    // The first fixture is still alive. This constructor resets the registry's statics and the
    // load builds a new menu, so the instance checked below belongs to this second engine.
    SceneFixture g(bare.dir);
    g.load(1);
    EXPECT_TRUE(g.t.logged("menu.json"));
    ASSERT_TRUE(mainManu::instance);
    EXPECT_TRUE(mainManu::instance->main_panel->active_self());
    // Mode 1's screen is missing too, even though levels.json is still in the folder.
    EXPECT_FALSE(mainManu::instance->ParkingLevels);
}

}  // namespace
