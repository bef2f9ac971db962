#pragma once
// What a data file held when it was first read in the run, kept among the engine's templates: next and
// restart load a scene again without reading the file, or logging its faults, a second time.

#include <string>

#include "platform/core/engine.h"

namespace scenes::kit {

// The value `read()` gave the first time `name` was asked for in this run; it is kept for the run.
template <class T, class Read>
const T& read_once(core::Engine& engine, const std::string& name, Read&& read) {
    struct Kept final : core::Component {
        T value;
    };
    core::Scene& kept = engine.templates();
    if (const core::GameObject* held = kept.find_root(name))
        if (const Kept* k = held->get_component<Kept>()) return k->value;
    Kept& k = kept.create(name).add_component<Kept>();
    k.value = read();
    return k.value;
}

}  // namespace scenes::kit
