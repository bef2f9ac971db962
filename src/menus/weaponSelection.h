#pragma once
// The garage: one bus at a time in the showcase with its specification panel and a short particle
// effect, arrows that cycle through the buses, buying a bus not yet owned, and going on to the modes
// with the shown bus as the one to drive. Per-bus arrays hold bus k at element k (element 0 is no bus);
// the number of buses is guns.size() - 1.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace ui {
class ParticleEffect;
class Text;
}  // namespace ui

class weaponSelection : public core::Component {
public:
    static inline core::Ref<weaponSelection> instance;

    std::vector<core::Ref<core::GameObject>> players;     // the showcase's bus models
    std::vector<core::Ref<core::GameObject>> guns;        // the per-bus panels, each with a gun
    std::vector<core::Ref<core::GameObject>> specsPanel;  // the per-bus specification panels
    std::vector<int> prices;                              // coins, from the buses' data
    int current_gun = 0;
    int temp = 0;
    core::Ref<ui::Text> coins_text;
    core::Ref<core::GameObject> playerParent, envirnmentParent;
    core::Ref<ui::ParticleEffect> particle, Spark;

    void on_enable() override;

    // Shows the bus stored in "gun_no" (bus 1 when that is no bus the player owns).
    void active_gun();
    void Particle_Play();
    void next_click();
    void pre_click();
    // The buy button of bus `no`: pays its price from the stored coins and makes it the player's and
    // the one to drive, all in one store transaction. Nothing happens (one log line says why) for a bus
    // already owned, one that costs more than the coins, or when the store refuses the transaction.
    void buy_gun(int no);
    // Stores the shown bus as the one to drive, when the player owns it.
    void setValues();
    void Next_btn_pressed();
    void on_playerEnvirnmentParent();
    void off_playerEnvirnmentParent();

    int bus_count() const { return guns.empty() ? 0 : int(guns.size()) - 1; }

    static void reset_statics() { instance.reset(); }

private:
    void show_bus(int bus, float particle_delay);
};
