#include "world/CameraChange.h"

#include "platform/core/game_object.h"

void CameraChange::start() {
    instance = core::Ref<CameraChange>(this);
    if (cam) cam->set_active(false);
}

// `off` is set again when the camera goes, so that the button goes on switching after its second press.
void CameraChange::changecamera() {
    if (off) {
        if (cam) cam->set_active(true);
        off = false;
    } else {
        if (cam) cam->set_active(false);
        off = true;
    }
}
