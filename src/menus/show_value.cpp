/*
 * Copies a stored number into a text label when enabled or asked to; instance refers to the label
 * enabled last.
 */
#include "menus/show_value.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/graphics.h"
#include "state/game_services.h"

void show_value::on_enable() {
    instance = core::Ref<show_value>(this);
    calculate_values();
}

void show_value::calculate_values() {
    // Any em_value other than 0 or 1 gives no key, and the label keeps its text.
    const char* key = em_value == Coins ? "coins" : em_value == Airstrike ? "airstrike" : nullptr;
    if (!key) {
        engine().log().info("nothing");
        return;
    }
    if (text_value) text_value->text = std::to_string(prefs(*this).get_int(key));
}

void show_value::reward_complete() {
    if (text_value) text_value->text = std::to_string(prefs(*this).get_int("coins"));
}
