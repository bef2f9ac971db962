// The garage: the arrows, buying (exactly the price, too little, a bus owned already, a lower bus after a
// higher one, a store that refuses), going on with the shown bus; the coin label; the player's profile.

#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "menus/Profile.h"
#include "menus/bus_ownership.h"
#include "menus/gun.h"
#include "menus/mainManu.h"
#include "menus/show_value.h"
#include "menus/weaponSelection.h"
#include "platform/ui/input_field.h"

namespace {

using core::Ref;
using menus_testing::MenuFixture;
using menus_testing::panel;

using menus_testing::on;

// A store whose writes together are refused, as a full disk would.
class RefusingStore final : public store::Store {
public:
    bool persistent() const override { return true; }

private:
    // Single writes succeed, so a test can still prepare coins and ownership records with set_int.
    // Only a group of writes handed over together is refused, and nothing of such a group may be
    // visible afterwards.
    bool commit(std::string_view, const store::Value&) override { return true; }
    bool commit_all(const std::vector<store::Entry>&) override { return false; }
};

// Each test makes its own garage, puts the starting values into the store and then calls build().
// The order matters, because the opening bus and the shown coins are worked out from the store
// while the scene starts.
struct Garage {
    MenuFixture f;
    weaponSelection* garage = nullptr;
    show_value* coins = nullptr;
    ui::Text* coins_text = nullptr;

    // Four buses: bus 1 free, then 300, 800 and 1500 coins.
    void build() {
        f.load([this](core::Scene& s) {
            // The garage needs a menu beside it: going on with a bus opens the mode panel through
            // mainManu::instance.
            auto& menu_object = s.create("Menu");
            auto& menu = menu_object.add_component<mainManu>();
            menu.mode_Panel = panel(menu_object, "Modes", false);
            auto& root = s.create("Garage");
            auto& label = root.create_child("Coins");
            coins_text = &label.add_component<ui::Text>();
            coins = &label.add_component<show_value>();
            // The coin label and the garage share one text, so a purchase and a refresh by
            // show_value end up in the same place.
            coins->text_value = Ref<ui::Text>(coins_text);
            garage = &root.add_component<weaponSelection>();
            garage->coins_text = Ref<ui::Text>(coins_text);
            // Prices are indexed by bus number, with slot 0 as filler: prices[2] is 300 and
            // prices[4] is 1500. The three lists below get an empty entry at 0 for the same
            // reason, and all four must keep the same length.
            garage->prices = {0, 0, 300, 800, 1500};
            garage->players.push_back({});
            garage->guns.push_back({});
            garage->specsPanel.push_back({});
            for (int bus = 1; bus <= 4; ++bus) {
                garage->players.push_back(panel(root, "Model " + std::to_string(bus)));
                garage->specsPanel.push_back(panel(root, "Details " + std::to_string(bus)));
                auto lock = panel(root, "Bus " + std::to_string(bus));
                auto& look = lock->add_component<gun>();
                // The number ties the panel pair to a bus. It has to match the position in guns,
                // since look() finds a bus by position.
                look.gun_no = bus;
                look.locked_panel = panel(*lock, "Locked");
                look.unlock_panel = panel(*lock, "Owned");
                garage->guns.push_back(lock);
            }
            garage->playerParent = panel(root, "Showcase");
        });
        f.t.frames(1);
    }
    // Valid for buses 1 to 4 only, because slot 0 holds an empty reference that must not be
    // followed.
    gun& look(int bus) { return *garage->guns[std::size_t(bus)]->get_component<gun>(); }
    // Both panels are checked, so a bus that shows neither or both does not count as owned. The
    // check also has to work for buses not on display, whose parent object is switched off.
    bool looks_owned(int bus) { return on(look(bus).unlock_panel) && !on(look(bus).locked_panel); }
};

TEST(GarageTest, TheArrowsCycleThroughEveryBusAndShowItsPanels) {
    Garage g;
    g.f.store.set_int("gun_no", 1);
    g.build();
    EXPECT_EQ(g.garage->current_gun, 1);
    EXPECT_TRUE(on(g.garage->players[1]) && on(g.garage->specsPanel[1]) && on(g.garage->guns[1]));
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        g.garage->next_click();
        seen.push_back(g.garage->current_gun);
    }
    // Five steps from bus 1 pass the last bus and wrap to 1, not to the filler slot 0. Two steps
    // back from bus 2 then give 1 and 4, which covers the wrap in the other direction.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 1, 2}));
    g.garage->pre_click();
    g.garage->pre_click();
    EXPECT_EQ(g.garage->current_gun, 4) << "from bus 1 to the last";
    for (int bus = 1; bus <= 4; ++bus) {
        EXPECT_EQ(on(g.garage->players[std::size_t(bus)]), bus == 4);
        EXPECT_EQ(on(g.garage->guns[std::size_t(bus)]), bus == 4);
    }
    // On a first start only bus 1 looks owned.
    for (int bus = 1; bus <= 4; ++bus) EXPECT_EQ(g.looks_owned(bus), bus == 1) << bus;
}

TEST(GarageTest, BuyingPaysThePriceFromTheStoredCoinsOnceAndKeepsTheBusForGood) {
    struct Case {
        const char* what;
        int coins;
        int bus;
        bool bought;
        int coins_after;
    };
    // The price is subtracted from the stored coins: 300 - 300 leaves 0 and 2000 - 1500 leaves
    // 500. With 299 coins the price of 300 is out of reach by one, so nothing changes.
    const Case cases[] = {
        {"exactly the price", 300, 2, true, 0},
        {"one coin short", 299, 2, false, 299},
        {"more than enough", 2000, 4, true, 500},
        {"bus 1, the player's from the start", 50, 1, false, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Garage g;
        g.f.store.set_int("coins", c.coins);
        g.build();
        g.garage->buy_gun(c.bus);
        EXPECT_EQ(g.f.store.get_int("coins"), c.coins_after);
        EXPECT_EQ(g.coins_text->text, std::to_string(c.coins_after));
        // Bus 1 is owned without being bought, so the checks below, which take "not bought" to
        // mean "not owned", do not fit it.
        if (c.bus == 1) continue;
        EXPECT_EQ(bus_owned(g.f.store, c.bus), c.bought);
        EXPECT_EQ(g.looks_owned(c.bus), c.bought);
        // Buying a bus also chooses it, both in the store and in the session's copy. The test
        // stores no gun_no itself, so the 1 expected after a failed purchase is what the scene's
        // start leaves there.
        EXPECT_EQ(g.f.store.get_int("gun_no"), c.bought ? c.bus : 1);
        EXPECT_EQ(GameManger::gun_no, c.bought ? c.bus : 1);
        // A second press never pays again.
        g.garage->buy_gun(c.bus);
        EXPECT_EQ(g.f.store.get_int("coins"), c.coins_after);
    }
}

TEST(GarageTest, ALowerBusChosenAfterAHigherOneLocksNothingThatWasPaidFor) {
    Garage g;
    g.f.store.set_int("coins", 1000);
    g.build();
    // Two steps from bus 1 lead to bus 3, passing bus 2 without buying it. The purchase then
    // leaves 1000 - 800 = 200 coins.
    g.garage->next_click();
    g.garage->next_click();
    g.garage->buy_gun(3);
    ASSERT_EQ(g.f.store.get_int("coins"), 200);
    // Bus 2 was not bought with bus 3.
    EXPECT_FALSE(bus_owned(g.f.store, 2));
    EXPECT_FALSE(g.looks_owned(2));
    g.garage->pre_click();
    g.garage->pre_click();
    ASSERT_EQ(g.garage->current_gun, 1);
    // Going on stores the shown bus as the chosen one, opens the mode panel and closes the garage.
    // Choosing bus 1 here must not touch the record of bus 3.
    g.garage->Next_btn_pressed();
    EXPECT_EQ(g.f.store.get_int("gun_no"), 1);
    EXPECT_EQ(GameManger::gun_no, 1);
    EXPECT_TRUE(on(mainManu::instance->mode_Panel));
    EXPECT_FALSE(g.garage->game_object().active_self());

    // Back in the garage in another visit: bus 3 is still the player's, and costs nothing more.
    Garage again;
    // The second garage has a store of its own, so the state left by the first visit is written by
    // hand: 200 coins, bus 1 chosen, and records for buses 1 and 3 but none for 2.
    again.f.store.set_int("coins", 200);
    again.f.store.set_int("gun_no", 1);
    again.f.store.set_int(bus_owned_key(1), 1);
    again.f.store.set_int(bus_owned_key(3), 1);
    again.build();
    again.garage->next_click();
    again.garage->next_click();
    ASSERT_EQ(again.garage->current_gun, 3);
    EXPECT_TRUE(again.looks_owned(3));
    again.garage->buy_gun(3);
    EXPECT_EQ(again.f.store.get_int("coins"), 200);

    // Going on with a bus nobody paid for keeps the bus chosen before.
    again.garage->next_click();
    // One step from bus 3 shows bus 4, which has no record, so setValues() leaves the stored 1
    // alone.
    again.garage->setValues();
    EXPECT_EQ(again.f.store.get_int("gun_no"), 1);
}

TEST(GarageTest, AStoreThatRefusesThePurchaseLeavesTheCoinsAndTheBusAsTheyWere) {
    RefusingStore refusing;  // outlives the garage, which reaches it on its way out
    Garage g;
    // With 500 coins for a price of 300 the purchase is affordable, so the refused write is the
    // only thing that can stop it.
    refusing.set_int("coins", 500);
    refusing.set_int("gun_no", 1);
    refusing.set_int(bus_owned_key(1), 1);
    // The replacement has to be in place before build(), so that the scene's components use it.
    // From here on the results are read from this store and not from the fixture's own.
    g.f.engine().provide<store::Store>(refusing);
    g.build();
    g.garage->buy_gun(2);
    EXPECT_EQ(refusing.get_int("coins"), 500);
    EXPECT_FALSE(bus_owned(refusing, 2));
    EXPECT_EQ(refusing.get_int("gun_no"), 1);
    // The session's copy must not run ahead of the store: after a refusal both still name bus 1.
    EXPECT_EQ(GameManger::gun_no, 1);
    EXPECT_FALSE(g.looks_owned(2));
}

TEST(GarageTest, AStoredBusThePlayerDoesNotOwnOpensTheGarageOnBusOne) {
    Garage g;
    g.f.store.set_int("gun_no", 3);
    // This record matters. With no records at all, a stored bus number counts as progress from
    // before records existed and grants every bus up to it, so bus 3 would be owned.
    g.f.store.set_int(bus_owned_key(1), 1);
    g.build();
    EXPECT_EQ(g.garage->current_gun, 1);
    EXPECT_TRUE(g.f.t.logged("stored \"gun_no\" 3 is no bus the player owns"));
}

TEST(ShowValueTest, ShowsTheStoredCoinsOrAirstrikes) {
    MenuFixture f;
    f.store.set_int("coins", 340);
    f.store.set_int("airstrike", 20);
    ui::Text* shown[3] = {};
    f.load([&](core::Scene& s) {
        // Kind 0 shows coins and kind 1 airstrikes. Kind 2 stands for neither, so its label keeps
        // the "-" written beforehand and a message is logged.
        for (int kind = 0; kind < 3; ++kind) {
            auto& o = s.create("Label " + std::to_string(kind));
            shown[kind] = &o.add_component<ui::Text>();
            shown[kind]->text = "-";
            auto& v = o.add_component<show_value>();
            v.em_value = kind;
            v.text_value = Ref<ui::Text>(shown[kind]);
        }
    });
    EXPECT_EQ(shown[0]->text, "340");
    EXPECT_EQ(shown[1]->text, "20");
    EXPECT_EQ(shown[2]->text, "-");
    EXPECT_TRUE(f.t.logged("nothing"));
    // The shared instance is the label created last, the one of kind 2. After a reward it shows
    // the coins whatever its kind, which is why its text changes from "-" to 340.
    show_value::instance->reward_complete();
    EXPECT_EQ(shown[2]->text, "340");
}

// Values that should be there when the scene starts, such as a stored name or avatar, have to be
// set before build(); the field's text is set after it.
struct NameScene {
    MenuFixture f;
    Profile* profile = nullptr;
    ui::InputField* field = nullptr;
    ui::Text* display = nullptr;

    void build() {
        f.load([this](core::Scene& s) {
            auto& root = s.create("Names");
            auto& field_object = root.create_child("Field");
            field = &field_object.add_component<ui::InputField>();
            field->character_limit = 16;
            auto& shown = root.create_child("Name");
            display = &shown.add_component<ui::Text>();
            profile = &root.add_component<Profile>();
            profile->userName = menus_testing::ref(field_object);
            profile->DisplayText = Ref<ui::Text>(display);
            // The three lists run in parallel: index i is the same avatar as a choice, as its glow
            // and as the player's picture.
            for (int i = 0; i < 6; ++i) {
                profile->SelectAvatarImage.push_back(panel(root, "Pick " + std::to_string(i)));
                profile->SelectedGlowAvatarImage.push_back(panel(root, "Glow " + std::to_string(i)));
                profile->DisplayAvatarImage.push_back(panel(root, "Picture " + std::to_string(i)));
            }
        });
    }
};

TEST(ProfileTest, ANameIsStoredAndShownByteForByteAndAnEmptyOneStillCounts) {
    // Quotes, SQL text and multi-byte characters have to come back unchanged, so the results are
    // compared as plain bytes with no conversion on the way.
    const std::string names[] = {
        "",
        "Ana \"the\" 'bus'",
        "'; DROP TABLE x; --",
        "\xF0\x9F\x9A\x8C \xF0\x9F\x98\x80 Zo\xC3\xAB",      // emoji and an accented letter
        "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85",  // right-to-left scripts
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        NameScene n;
        n.build();
        n.field->character_limit = 0;  // the SQL line is longer than the 16 characters a player may type
        n.field->set_text(name);
        n.profile->ChooseBtn_pressed();
        EXPECT_EQ(n.f.store.get_string("username"), name);
        EXPECT_TRUE(n.f.store.has_key("username"));
        // This is the flag that keeps the menu from opening its name panel at later starts, so it
        // has to be set for an empty name too.
        EXPECT_EQ(n.f.store.get_int("openusername_Panel"), 1);
        EXPECT_EQ(n.display->text, name);
        EXPECT_EQ(n.profile->PlayerName, name);
    }
    NameScene typed;
    typed.build();
    // Typing obeys the field's limit of 16. The name has 20 characters, so its last four, "nder",
    // are dropped before it is stored.
    typed.field->type("Maximilian-Alexander");
    typed.profile->ChooseBtn_pressed();
    EXPECT_EQ(typed.f.store.get_string("username"), "Maximilian-Alexa") << "16 characters at most";
}

TEST(ProfileTest, TheChosenAvatarGlowsAndIsThePlayersPicture) {
    NameScene n;
    n.f.store.set_int("setavater", 2);
    n.f.store.set_string("username", "Ana");
    n.build();
    EXPECT_EQ(n.display->text, "Ana");
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(on(n.profile->SelectedGlowAvatarImage[std::size_t(i)]), i == 2) << i;
        EXPECT_EQ(on(n.profile->SelectAvatarImage[std::size_t(i)]), i != 2) << i;
        EXPECT_EQ(on(n.profile->DisplayAvatarImage[std::size_t(i)]), i == 2) << i;
    }
    // Picking an avatar stores the number and moves the glow at once. The displayed picture stays
    // at 2 until the name is confirmed, so the two can differ in between.
    n.profile->SelectAvater(5);
    EXPECT_EQ(n.f.store.get_int("setavater"), 5);
    EXPECT_TRUE(on(n.profile->SelectedGlowAvatarImage[5]));
    EXPECT_FALSE(on(n.profile->SelectedGlowAvatarImage[2]));
    EXPECT_TRUE(on(n.profile->DisplayAvatarImage[2])) << "the picture changes once the name is chosen";
    n.profile->ChooseBtn_pressed();
    EXPECT_TRUE(on(n.profile->DisplayAvatarImage[5]));
}

}  // namespace
