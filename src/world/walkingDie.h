#pragma once
// A pedestrian the player's bus can knock down: hit, it falls (its animator's "Die"), cries out (a woman's
// or a man's cry, by is_famele), lies 2 s, is gone 5 s and comes back on its feet.
//
// It is a light body the bus pushes aside, not a post it stops against. A walker on its object stops
// while it lies and walks on when it is back.

#include "platform/core/component.h"

namespace ui {
class Animator;
}
class interactiveSound;

class walkingDie : public core::Component {
public:
    core::Ref<interactiveSound> intrcsound;  // found by the tag "interactiveSound"
    core::Ref<ui::Animator> die_animator;    // its own, if it has one
    bool is_famele = false;

    void start() override;
    void on_collision_enter(const core::Collision& other) override;
    void hide_me();
    void show_me();

private:
    bool down_ = false;  // from the hit until it is back
};
