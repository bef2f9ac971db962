#pragma once
// A camera on an object: the renderer draws through the main camera, the active camera object
// tagged "MainCamera".

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace core {

class Camera : public Component {
public:
    float field_of_view = 60.0f;  // vertical, degrees
    float near_clip = 0.3f;
    float far_clip = 1000.0f;
    Color background = Color::rgb(120, 170, 230);
    int depth = 0;  // cameras with a higher depth draw later, on top
};

}  // namespace core
