/*
 * Turns an object by the first touch's horizontal movement, on frames when that touch reports a
 * move.
 */
#include "world/Rotate_CharacterByTouch.h"

#include "platform/core/engine.h"

void Rotate_CharacterByTouch::update() {
    const input::Input* in = engine().find_service<input::Input>();
    const input::Touch* first = in ? in->touch(0) : nullptr;
    if (!first || first->phase != input::TouchPhase::Moved) return;
    touch = *first;
    if (center) transform().look_at(center->transform().position());
    rotationY = core::Quaternion::euler(0, -(touch.delta.x * rotationSpeed), 0);
    // Multiplying the step from the left turns about the world's vertical, even for a tilted
    // piece.
    transform().set_rotation(rotationY * transform().rotation());
}
