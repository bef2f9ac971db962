/*
 * Turns the arrow each frame toward the shared target, if set.
 */
#include "modes/parking_sign.h"

void parking_sign::update() {
    if (park) transform().look_at(park->transform().position());
}
