/*
 * Describes the camera, traffic and street furniture components to the registry: each add ties a
 * type to a name, and the calls chained to it attach fields, statics and methods under names of
 * their own. The names are plain strings that the compiler does not compare with the members, so
 * renaming a member leaves its string as it was. Methods that a component invokes by string, such
 * as hide_me and off_me, are listed here too. Private state such as down_, hit_ and turn_ is left
 * out and starts from its in-class default.
 */
#include "world/world_types.h"

#include "platform/audio/source.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/render_components.h"
#include "platform/ui/animator.h"
#include "world/interactiveSound.h"
#include "world/CamMovement.h"
#include "world/CameraChange.h"
#include "world/CameraRotating.h"
#include "world/OrbitMovement.h"
#include "world/Rotate_CharacterByTouch.h"
#include "world/SimulationBubble.h"
#include "world/moving_car.h"
#include "world/rotating.h"
#include "world/trafic_light.h"
#include "world/triggers.h"
#include "world/walkingDie.h"

void register_view_and_traffic_types(core::Registry& r) {
    r.add<CamMovement>("CamMovement")
        .field("firstpoint", &CamMovement::firstpoint)
        .field("secondpoint", &CamMovement::secondpoint)
        .field("xAngle", &CamMovement::xAngle)
        .field("yAngle", &CamMovement::yAngle)
        .field("xAngTemp", &CamMovement::xAngTemp)
        .field("yAngTemp", &CamMovement::yAngTemp);
    // A type with static state also hands over its reset_statics, so that the registry can put
    // that state back without an object of the type. The ad tests' fixture does so through the
    // registry when it is torn down.
    r.add<FixedTouchField>("FixedTouchField")
        .instance(&FixedTouchField::instance)
        .reset_statics(&FixedTouchField::reset_statics)
        .field("TouchDist", &FixedTouchField::TouchDist)
        .field("PointerOld", &FixedTouchField::PointerOld)
        .field("PointerId", &FixedTouchField::PointerId)
        .field("Pressed", &FixedTouchField::Pressed);
    r.add<OrbitMovement>("OrbitMovement")
        .instance(&OrbitMovement::instance)
        .reset_statics(&OrbitMovement::reset_statics)
        .field("target", &OrbitMovement::target)
        .field("target_tag", &OrbitMovement::target_tag)
        .field("distance", &OrbitMovement::distance)
        .field("xSpeed", &OrbitMovement::xSpeed)
        .field("ySpeed", &OrbitMovement::ySpeed)
        .field("yMinLimit", &OrbitMovement::yMinLimit)
        .field("yMaxLimit", &OrbitMovement::yMaxLimit)
        .field("smoothTime", &OrbitMovement::smoothTime)
        .field("rotationYAxis", &OrbitMovement::rotationYAxis)
        .field("rotationXAxis", &OrbitMovement::rotationXAxis)
        .field("velocityX", &OrbitMovement::velocityX)
        .field("velocityY", &OrbitMovement::velocityY)
        .field("xpos", &OrbitMovement::xpos)
        .field("ypos", &OrbitMovement::ypos);
    // currentPos is a static member and goes in through static_field: one value for the type, not
    // one for each object.
    r.add<CameraRotating>("CameraRotating")
        .reset_statics(&CameraRotating::reset_statics)
        .static_field("currentPos", &CameraRotating::currentPos)
        .field("center", &CameraRotating::center)
        .field("axis", &CameraRotating::axis)
        .field("radius", &CameraRotating::radius)
        .field("radiusSpeed", &CameraRotating::radiusSpeed)
        .field("rotationSpeed", &CameraRotating::rotationSpeed)
        .field("desiredPosition", &CameraRotating::desiredPosition);
    r.add<CameraChange>("CameraChange")
        .instance(&CameraChange::instance)
        .reset_statics(&CameraChange::reset_statics)
        .field("cam", &CameraChange::cam)
        .field("off", &CameraChange::off)
        .method("changecamera", &CameraChange::changecamera);
    r.add<Rotate_CharacterByTouch>("Rotate_CharacterByTouch")
        .field("center", &Rotate_CharacterByTouch::center)
        .field("rotationSpeed", &Rotate_CharacterByTouch::rotationSpeed);

    // lighting_time can be used to set where in the cycle a light begins, as update only adds to
    // it: a light given 8 shows green from start, then turns red in its first update.
    r.add<trafic_light>("trafic_light")
        .field("lighting_time", &trafic_light::lighting_time)
        .field("green_light", &trafic_light::green_light)
        .field("yellow_light", &trafic_light::yellow_light)
        .field("red_light", &trafic_light::red_light);
    // stop_moving is one value for all the cars. Its reset leaves it false, which means standing,
    // and the next car to wake sets it true again.
    r.add<moving_car>("moving_car")
        .reset_statics(&moving_car::reset_statics)
        .static_field("stop_moving", &moving_car::stop_moving)
        .field("drons_moves_point", &moving_car::drons_moves_point)
        .field("start_point", &moving_car::start_point)
        .field("count", &moving_car::count)
        .field("temp", &moving_car::temp)
        .field("speed", &moving_car::speed)
        .field("explosion_particle", &moving_car::explosion_particle)
        .field("explosion_sound", &moving_car::explosion_sound)
        .field("adsource", &moving_car::adsource)
        .method("destroy_car", &moving_car::destroy_car)
        .method("come_back", &moving_car::come_back);
    r.add<police_siran>("police_siran")
        .field("red", &police_siran::red)
        .field("blue", &police_siran::blue)
        .field("is_change", &police_siran::is_change)
        .method("change_lights", &police_siran::change_lights);
    // start overwrites die_animator whatever was set here, and intrcsound whenever an object with
    // the tag is found. hide_me and show_me must keep these exact names, since walkingDie invokes
    // them by string and relies on show_me to bring the pedestrian back.
    r.add<walkingDie>("walkingDie")
        .field("intrcsound", &walkingDie::intrcsound)
        .field("die_animator", &walkingDie::die_animator)
        .field("is_famele", &walkingDie::is_famele)
        .method("hide_me", &walkingDie::hide_me)
        .method("show_me", &walkingDie::show_me);
    r.add<destroy_auto>("destroy_auto")
        .field("auto_disbale", &destroy_auto::auto_disbale)
        .field("time", &destroy_auto::time)
        .method("disable_me", &destroy_auto::disable_me)
        .method("destroy_me", &destroy_auto::destroy_me);
    // The trigger handlers are virtual overrides of Component, so these three volumes list only
    // the things they act on and no methods.
    r.add<triger2>("triger2").field("myDoor", &triger2::myDoor).field("myDoorright", &triger2::myDoorright);
    r.add<triggercolor>("triggercolor").field("material", &triggercolor::material);
    r.add<Animationtriger>("Animationtriger").field("gate", &Animationtriger::gate);
    r.add<SimulationBubble>("SimulationBubble").field("radius", &SimulationBubble::radius);
    // With is_tyre_off set, x, y and z are overwritten from the angles when the part is enabled,
    // and copied back to them when it is disabled, so values given to them here do not last. turn_
    // needs no entry: update makes it again whenever the angles differ from those it was made for.
    r.add<rotating>("rotating")
        .field("xAngle", &rotating::xAngle)
        .field("yAngle", &rotating::yAngle)
        .field("zAngle", &rotating::zAngle)
        .field("is_self", &rotating::is_self)
        .field("is_tyre_off", &rotating::is_tyre_off)
        .field("wait_time", &rotating::wait_time)
        .field("x", &rotating::x)
        .field("y", &rotating::y)
        .field("z", &rotating::z)
        .method("off_me", &rotating::off_me);
}
