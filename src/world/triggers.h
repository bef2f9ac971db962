#pragma once
// One-shot pieces of the level furniture: doors and a gate that open for the bus, a colour that changes
// when it passes, and objects that take themselves away after a while.

#include "platform/core/component.h"

namespace core {
class MeshRenderer;
}
namespace ui {
class Animator;
}

// Doors that open (their animators' "OpenDoor") when the bus's door sensor, tagged "cube", reaches
// this volume. They are never closed again.
class triger2 : public core::Component {
public:
    core::Ref<ui::Animator> myDoor, myDoorright;
    void on_trigger_enter(const core::Collision& other) override;
};

// Turns `material` opaque red when the player's bus enters this volume; it stays red.
class triggercolor : public core::Component {
public:
    core::Ref<core::MeshRenderer> material;
    void on_trigger_enter(const core::Collision& other) override;
};

// Opens a gate (its animator's state "gate_animation_levl6") when the player's bus enters this volume.
class Animationtriger : public core::Component {
public:
    core::Ref<ui::Animator> gate;
    void on_trigger_enter(const core::Collision& other) override;
};

// Hides (auto_disbale) or destroys its object `time` seconds after it starts.
class destroy_auto : public core::Component {
public:
    bool auto_disbale = false;
    float time = 0;

    void start() override;
    void disable_me();
    void destroy_me();
};
