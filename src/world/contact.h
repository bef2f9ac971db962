#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

// Whether the other side of a trigger or collision contact carries `tag`.
inline bool tagged(const core::Collision& contact, std::string_view tag) {
    return contact.other && contact.other->compare_tag(tag);
}
