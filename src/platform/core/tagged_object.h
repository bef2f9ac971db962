#pragma once
// The first active object with a tag, as Engine::find_with_tag finds it, kept from one call to the next
// and looked up again only when the one kept is gone, hidden or retagged. For a component that asks every
// frame (the bus, the stop shown now), so that it does not walk the whole scene every frame. While the
// kept object stays, another one given the tag is not seen: for tags that one object carries at a time.
// When none was found, it looks again only once the engine has seen a change that may bring one.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace core {

class TaggedObject {
public:
    explicit TaggedObject(std::string tag) : tag_(std::move(tag)) {}

    GameObject* find(const Engine& engine) {
        GameObject* kept = kept_.get();
        if (kept && kept->active_in_hierarchy() && kept->compare_tag(tag_)) return kept;
        if (!kept && missed_ && *missed_ == engine.finding_changes()) return nullptr;
        GameObject* found = engine.find_with_tag(tag_);
        kept_ = found ? Ref<GameObject>(*found) : Ref<GameObject>();
        missed_ = found ? std::nullopt : std::optional(engine.finding_changes());
        return found;
    }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) {
        tag_ = std::move(tag);
        kept_.reset();
        missed_.reset();
    }

private:
    std::string tag_;
    Ref<GameObject> kept_;
    std::optional<std::uint64_t> missed_;  // the engine's count of changes when the last look found none
};

}  // namespace core
