/*
 * Runs the garage: it shows one bus with its panels, steps through the list, sells buses for coins
 * and stores the chosen one. Every change of view goes through show_bus, which keeps current_gun
 * and temp equal. Browsing alone stores nothing; buy_gun and setValues write "gun_no" to the store
 * and copy it to GameManger::gun_no.
 */
#include "menus/weaponSelection.h"

#include "gameplay/scene_access.h"
#include "menus/bus_ownership.h"
#include "menus/gun.h"
#include "menus/mainManu.h"
#include "menus/menu_click.h"
#include "menus/show_value.h"
#include "platform/ui/particles.h"
#include "state/GameManger.h"
#include "state/game_services.h"

using gameplay::entry;
using gameplay::set_shown;
using services::cat;

void weaponSelection::on_enable() {
    for (auto& bus : players) set_shown(bus, false);
    active_gun();
    instance = core::Ref<weaponSelection>(this);
}

void weaponSelection::show_bus(int bus, float particle_delay) {
    // Everything is hidden first, so the bus shown before needn't be known.
    for (auto& model : players) set_shown(model, false);
    for (auto& panel : guns) set_shown(panel, false);
    for (auto& panel : specsPanel) set_shown(panel, false);
    current_gun = bus;
    temp = bus;
    set_shown(entry(players, bus), true);
    invoke("Particle_Play", particle_delay);
    set_shown(entry(specsPanel, bus), true);
    set_shown(entry(guns, bus), true);
}

void weaponSelection::active_gun() {
    const store::Store& s = prefs(*this);
    int bus = s.get_int("gun_no");
    // A stored number that is out of range or not owned falls back to bus 1 for display, without
    // rewriting the store.
    if (bus < 1 || bus > bus_count() || !bus_owned(s, bus)) {
        if (bus_count() > 0)
            engine().log().warning(cat("weaponSelection: stored \"gun_no\" ", bus, " is no bus the player owns (",
                                       bus_count(), " buses); showing bus 1"));
        bus = 1;
    }
    show_bus(bus, 0.4f);
}

void weaponSelection::Particle_Play() {
    if (particle) particle->play();
    if (Spark) Spark->play();
}

void weaponSelection::next_click() {
    if (bus_count() < 1) return;
    int bus = temp + 1;
    // Slot 0 is skipped. With six entries in guns, going on from bus 5 gives 6, which wraps to 1.
    if (bus >= int(guns.size())) bus = 1;
    show_bus(bus, 0.1f);
    menu_click(*this);
}

void weaponSelection::pre_click() {
    if (bus_count() < 1) return;
    int bus = temp - 1;
    // The same wrap backwards: with six entries, bus 1 gives 0, which becomes 5.
    if (bus <= 0) bus = int(guns.size()) - 1;
    show_bus(bus, 0.1f);
    menu_click(*this);
}

void weaponSelection::buy_gun(int no) {
    store::Store& s = prefs(*this);
    if (no < 1 || no > bus_count() || std::size_t(no) >= prices.size()) {
        engine().log().error(cat("weaponSelection: buy_gun(", no, "): no such bus (", bus_count(), " buses)"));
        return;
    }
    // Checked before the price, so an owned bus is never charged twice.
    if (bus_owned(s, no)) {
        engine().log().info(cat("weaponSelection: bus ", no, " is already the player's; nothing to pay"));
        return;
    }
    const int price = prices[std::size_t(no)];
    const int coins = s.get_int("coins");
    if (coins < price) {
        engine().log().info(cat("weaponSelection: bus ", no, " costs ", price, " coins; the player has ", coins));
        return;
    }
    current_gun = temp = no;
    {
        // The payment, the ownership and the selection belong to one transaction. With 500 coins
        // and a price of 300, the store gets 200 coins together with the bus.
        store::Transaction purchase(s);
        s.set_int("coins", coins - price);
        s.set_int(bus_owned_key(no), 1);
        s.set_int("gun_no", no);
        if (!purchase.commit()) return;  // the store said why; nothing was paid or bought
    }
    // Reached only after a successful commit, so the static copy and the labels don't show a
    // purchase that failed.
    GameManger::gun_no = no;
    if (auto panel = entry(guns, no))
        if (auto* look = panel->get_component<gun>()) look->active_panel();
    if (auto* label = engine().find_object_of_type<show_value>()) label->calculate_values();
}

void weaponSelection::setValues() {
    store::Store& s = prefs(*this);
    // A bus that was only looked at is not taken; the earlier choice stays.
    if (!bus_owned(s, current_gun)) {
        engine().log().info(cat("weaponSelection: bus ", current_gun, " is not the player's; bus ",
                                GameManger::gun_no, " stays the one to drive"));
        return;
    }
    s.set_int("gun_no", current_gun);
    GameManger::gun_no = s.get_int("gun_no");
}

void weaponSelection::Next_btn_pressed() {
    set_shown(playerParent, false);
    set_shown(envirnmentParent, false);
    // Settles the choice before the mode panel appears.
    setValues();
    if (mainManu::instance) set_shown(mainManu::instance->mode_Panel, true);
    game_object().set_active(false);
    menu_click(*this);
}

void weaponSelection::on_playerEnvirnmentParent() {
    set_shown(playerParent, true);
    set_shown(envirnmentParent, true);
}

void weaponSelection::off_playerEnvirnmentParent() {
    set_shown(playerParent, false);
    set_shown(envirnmentParent, false);
}
