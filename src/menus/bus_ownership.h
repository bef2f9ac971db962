#pragma once
// Which buses the player owns: one stored record per bus ("bus_owned_N" = 1), written together with the
// coins that paid for it. Choosing a bus to drive ("gun_no") is apart from owning it, so choosing a lower
// bus never takes a bought one away. Bus 1 is the player's from the start.

#include <string>

#include "platform/store/store.h"

std::string bus_owned_key(int bus);
bool bus_owned(const store::Store& store, int bus);

// Once, for progress made before the records: every bus up to the stored "gun_no" counted as owned then
// and is written as owned (bus 1 when "gun_no" is absent). A store that has bus 1's record is left alone.
void first_ownership_records(store::Store& store);
