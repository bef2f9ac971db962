#pragma once
// The click of the menu screens: the message "Click" to the main camera's object, where playfx plays it;
// no receiver is required.

#include "platform/core/camera.h"
#include "platform/core/engine.h"

inline void menu_click(const core::Component& from) {
    if (core::Camera* camera = from.engine().main_camera())
        camera->game_object().send_message("Click", {}, core::Receiver::NotRequired);
}
