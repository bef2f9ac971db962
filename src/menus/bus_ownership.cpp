#include "menus/bus_ownership.h"

#include <algorithm>

std::string bus_owned_key(int bus) { return "bus_owned_" + std::to_string(bus); }

bool bus_owned(const store::Store& store, int bus) { return bus >= 1 && store.get_int(bus_owned_key(bus)) == 1; }

void first_ownership_records(store::Store& store) {
    if (store.has_key(bus_owned_key(1))) return;
    store::Transaction records(store);
    // Bus numbers in the data stop at 1000; a larger stored number is no bus.
    const int owned = std::clamp(store.get_int("gun_no"), 1, 1000);
    for (int bus = 1; bus <= owned; ++bus) store.set_int(bus_owned_key(bus), 1);
    records.commit();
}
