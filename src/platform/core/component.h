#pragma once
// The base of every behaviour. The engine calls the virtual hooks below; see engine.h for their order.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/value.h"

namespace core {

class Engine;
class GameObject;
class Transform;
struct TypeInfo;

// What the physics reports about a contact: the other side's collider, its object and its body.
struct Collision {
    Ref<GameObject> other;           // the object of the other collider
    Ref<Component> other_collider;   // a physics::Collider
    Ref<Component> other_body;       // the other collider's physics::Body, when it has one
    Vector3 point;                   // a contact point in world space (collisions only)
    Vector3 relative_velocity;

    GameObject* game_object() const { return other.get(); }
};

class Component : public Trackable {
public:
    Component() = default;
    // Copies (from templates) take the settings, never the lifecycle state or the owner.
    Component(const Component& other)
        : Trackable(other),
          enabled_(other.enabled_),
          starts_(other.starts_),
          lists_(other.lists_),
          contact_hooks_(other.contact_hooks_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // Components come from the engine's slabs (pool.h): those made together lie together.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    GameObject& game_object() const { return *object_; }
    inline Transform& transform() const;  // in game_object.h
    inline Engine& engine() const;        // in game_object.h
    const TypeInfo* type_info() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool is_active_and_enabled() const;

    // Runs this component's registered method after `seconds` of scaled time. It fires while the object
    // is inactive, waits while the time scale is 0, and dies with the component.
    void invoke(std::string_view method, float seconds);
    void cancel_invoke(std::string_view method);
    void cancel_all_invokes();
    bool is_invoking(std::string_view method) const;

    // The routine has already run up to its first wait; from here the engine resumes it. It stops for
    // good when this object becomes inactive or is destroyed.
    void start_routine(Routine routine);
    void stop_all_routines();

    // Lifecycle hooks. The engine calls update, fixed_update and late_update only on components whose
    // type overrides them (see lists_of).
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixed_update() {}
    virtual void late_update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_trigger_enter(const Collision&) {}
    virtual void on_trigger_stay(const Collision&) {}
    virtual void on_trigger_exit(const Collision&) {}
    virtual void on_collision_enter(const Collision&) {}
    virtual void on_collision_stay(const Collision&) {}
    virtual void on_collision_exit(const Collision&) {}
    virtual void on_focus(bool /*has_focus*/) {}

    // The contact hooks as bits. The physics calls a component only for those its type overrides, and
    // makes no event at all for a contact that no component on either side takes.
    enum ContactHook : std::uint8_t {
        kTriggerEnter = 1u << 0,
        kTriggerStay = 1u << 1,
        kTriggerExit = 1u << 2,
        kCollisionEnter = 1u << 3,
        kCollisionStay = 1u << 4,
        kCollisionExit = 1u << 5,
        kEveryContactHook = (1u << 6) - 1,
    };
    std::uint8_t contact_hooks() const { return contact_hooks_; }

private:
    friend class GameObject;
    friend class Engine;

    // The engine's lists of live components: one for each pass, and one of them all.
    enum List { kFixedList, kUpdateList, kLateList, kAllList, kListCount };
    static constexpr std::uint8_t kEveryList = (1u << kListCount) - 1;

    // The lists a component of type T belongs in: a pass's only when T overrides its hook. Where T
    // leaves a hook alone, &T::hook still names Component's own; one T hides from us counts as overridden.
    template <class T>
    static constexpr std::uint8_t lists_of() {
        std::uint8_t lists = 1u << kAllList;
        if constexpr (!requires { requires std::same_as<decltype(&T::fixed_update), void (Component::*)()>; })
            lists |= 1u << kFixedList;
        if constexpr (!requires { requires std::same_as<decltype(&T::update), void (Component::*)()>; })
            lists |= 1u << kUpdateList;
        if constexpr (!requires { requires std::same_as<decltype(&T::late_update), void (Component::*)()>; })
            lists |= 1u << kLateList;
        return lists;
    }

    // Whether T overrides start, by the same test.
    template <class T>
    static constexpr bool starts_of() {
        return !requires { requires std::same_as<decltype(&T::start), void (Component::*)()>; };
    }

    // The contact hooks T overrides, by the same test.
    template <class T>
    static constexpr std::uint8_t contact_hooks_of() {
        using Hook = void (Component::*)(const Collision&);
        std::uint8_t hooks = 0;
        if constexpr (!requires { requires std::same_as<decltype(&T::on_trigger_enter), Hook>; })
            hooks |= kTriggerEnter;
        if constexpr (!requires { requires std::same_as<decltype(&T::on_trigger_stay), Hook>; })
            hooks |= kTriggerStay;
        if constexpr (!requires { requires std::same_as<decltype(&T::on_trigger_exit), Hook>; })
            hooks |= kTriggerExit;
        if constexpr (!requires { requires std::same_as<decltype(&T::on_collision_enter), Hook>; })
            hooks |= kCollisionEnter;
        if constexpr (!requires { requires std::same_as<decltype(&T::on_collision_stay), Hook>; })
            hooks |= kCollisionStay;
        if constexpr (!requires { requires std::same_as<decltype(&T::on_collision_exit), Hook>; })
            hooks |= kCollisionExit;
        return hooks;
    }

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;      // on_enable delivered, on_disable not yet
    bool started_ = false;
    bool destroying_ = false;
    bool starts_ = true;     // its type has a start; set from its type when it is made, as the two below
    std::uint8_t lists_ = kEveryList;     // set from its type when it is made; a copy keeps it
    std::uint8_t contact_hooks_ = kEveryContactHook;  // the same
    std::array<int, kListCount> slots_{-1, -1, -1, -1};  // its place in each list, while it is there
    int type_list_ = -1;     // which of the engine's lists of live components by type is its type's
    int type_slot_ = -1;     // place in that list, while it is there
};

}  // namespace core
