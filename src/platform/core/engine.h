#pragma once
// The engine: the frame loop, scenes, templates, survivors, time, delayed calls, routines, the registry
// and the services and modules the rest of the platform plugs in.
//
// One frame, in this order (frame()):
//   1. time advances: unscaled dt clamped to 1/3 s, scaled dt = unscaled dt x time scale
//   2. a requested scene change happens (old scene torn down, new one built, woken, activated,
//      then the after-load notification)
//   3. pending starts run
//   4. physics steps of 1/50 s run while scaled time allows, none at time scale 0; each step is every
//      live component's fixed_update, then each module's physics_step (simulation and contact events)
//   5. update
//   6. due delayed calls, then waiting routines whose wait is over
//   7. late_update
//   8. drawing (modules' draw)
//   9. destruction requested during the frame happens
//
// Lifecycle: a component wakes once, when its object is first active in a running scene, and becomes
// active right after (per component: awake, then on_enable, then the next component). All wakes and
// activations of a loaded scene run before any of its starts. Start runs in phase 3 of the frame after
// the component became active, and a component gets no update before its start.

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/resources.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/services/log.h"

namespace core {

// A platform subsystem with a part in the frame (physics, audio, drawing). Modules are also services,
// found with Engine::service<T>().
class Module {
public:
    virtual ~Module() = default;
    virtual void physics_step(float /*dt*/) {}
    virtual void draw() {}
    virtual void end_frame() {}
};

// An asynchronous scene load. While activation is held back its progress stops at 0.9 and it is not
// done; once allowed, the switch happens at the start of the next frame.
class SceneLoad {
public:
    int build_index() const { return index_; }
    bool allow_activation = true;
    float progress() const { return done_ ? 1.0f : (loaded_ ? 0.9f : 0.0f); }
    bool done() const { return done_; }

private:
    friend class Engine;
    int index_ = -1;
    bool loaded_ = false;
    bool done_ = false;
};

struct EngineConfig {
    std::filesystem::path data_dir = "data";
    std::uint32_t seed = 0;
};

class Engine {
public:
    Engine(services::Log& log, EngineConfig config = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // --- the frame ---------------------------------------------------------------------------------
    void frame(float unscaled_dt);

    // --- services and modules ----------------------------------------------------------------------
    template <class T>
    void provide(T& service) {
        if (Service* s = find_entry(services_, typeid(T))) s->service = &service;
        else services_.push_back({&typeid(T), &service});
    }
    template <class T>
    T* find_service() const {
        const Service* s = find_entry(services_, typeid(T));
        return s ? static_cast<T*>(s->service) : nullptr;
    }
    // The service must have been provided; a missing one is a wiring fault of the program.
    template <class T>
    T& service() const {
        T* s = find_service<T>();
        if (!s) missing_service(typeid(T).name());
        return *s;
    }
    template <class T, class... Args>
    T& add_module(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& m = *owned;
        modules_.push_back(std::move(owned));
        provide<T>(m);
        return m;
    }

    services::Log& log() const { return log_; }
    Registry& registry() { return registry_; }
    const Registry& registry() const { return registry_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    const Resources& resources() const { return resources_; }

    // --- scenes ------------------------------------------------------------------------------------
    void set_build_list(std::vector<SceneEntry> list) { build_list_ = std::move(list); }
    const std::vector<SceneEntry>& build_list() const { return build_list_; }
    int build_index_of(std::string_view name) const;  // -1 when not in the list
    // At the start of the next frame. An index outside the build list is logged and ignored.
    void load_scene(int index);
    std::shared_ptr<SceneLoad> load_scene_async(int index);
    Scene* active_scene() const { return scene_.get(); }
    std::string_view active_scene_name() const;
    int active_scene_index() const;
    Scene& survivors() { return *survivors_; }
    Scene& templates() { return *templates_; }
    // A template whose objects are made only when it is first copied: `make` fills `root` then. Until
    // that, `root` stands empty, so that references can name it; make_template() makes it at once, for
    // whoever looks inside a template without copying it.
    void make_on_first_copy(GameObject& root, std::function<void(GameObject&)> make);
    void make_template(const GameObject& root);
    // Moves a root object (or the root above it) out of the scene so that it outlives loads.
    void keep_across_loads(GameObject& object);
    // Runs after each load, after the new scene's wakes and activations, before its starts. The
    // subscription ends with the subscriber.
    void on_scene_loaded(Component& subscriber, std::function<void(Scene&)> callback);

    // --- objects -----------------------------------------------------------------------------------
    // A new root object in the active scene; its components wake as they are added.
    GameObject& create_object(std::string name);
    // A copy of original (a template or any object) placed at position and rotation, under parent or as
    // a root of the active scene. References inside the copied tree point into the copy. The copy wakes
    // and becomes active inside this call.
    GameObject& instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    // At the end of the frame.
    void destroy(GameObject& object);
    void destroy(Component& component);

    // --- finding -----------------------------------------------------------------------------------
    // The active scene first, then the survivors. Active objects only, in hierarchy order.
    GameObject* find_with_tag(std::string_view tag) const;
    std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
    // "/Root/Child/Leaf" in the active scene or among the survivors; inactive objects count.
    GameObject* find_path(std::string_view path) const;
    template <class T>
    T* find_object_of_type() const {
        T* found = nullptr;
        for_each_active_object([&](GameObject& o) {
            found = o.get_component<T>();
            return !found;
        });
        return found;
    }
    // The active camera object tagged "MainCamera" with an enabled camera.
    Camera* main_camera() const;
    // The component a registered type names: the type's live static instance, else its first enabled
    // component on an active object; null when there is neither.
    Component* live_component(const TypeInfo& type) const;

    // Focus changes of the application, delivered to every live component.
    void broadcast_focus(bool has_focus);
    bool has_focus() const { return focus_; }

    // The live (enabled, active) components whose type is exactly T, not a type derived from it, in no
    // particular order: how a module finds its few components without walking the scene.
    template <class T>
    const std::vector<Component*>& live_of_type() const {
        return live_of_type(typeid(T));
    }
    const std::vector<Component*>& live_of_type(std::type_index type) const;

    // Every object of the active scene and the survivors, in hierarchy order.
    template <class F>
    void for_each_live_object(F&& fn) const {
        if (scene_) scene_->for_each_object(fn);
        survivors_->for_each_object(fn);
    }
    // Every object of the active scene and the survivors that is active in the hierarchy, in hierarchy
    // order, while `fn(object)` returns true. An inactive object's subtree is passed over whole.
    template <class F>
    void for_each_active_object(F&& fn) const {
        // A scene's roots are active in the hierarchy exactly when they are active themselves.
        for (const Scene* scene : {scene_.get(), survivors_.get()})
            if (scene)
                for (const auto& root : scene->roots())
                    if (!visit_active(*root, fn)) return;
    }

    // --- used by Component and GameObject ----------------------------------------------------------
    void activate_tree(GameObject& root);
    void deactivate_tree(GameObject& root);
    void component_added(Component& c);
    void enable_component(Component& c);
    void disable_component(Component& c);
    void schedule_invoke(Component& c, std::string_view method, float seconds);
    void cancel_invokes(const Component& c, std::string_view method);  // empty name: all of them
    bool has_invoke(const Component& c, std::string_view method) const;
    void add_routine(Component& c, Routine routine);
    void tag_changed(GameObject& object, std::string_view from, std::string_view to);
    // Counts the changes that may give finding by tag another answer (tags, activity, parents, loads),
    // so that a look that found nothing need not be made again until one comes.
    std::uint64_t finding_changes() const { return finding_changes_; }
    void hierarchy_changed() { ++finding_changes_; }
    void stop_routines(const Component& c);
    std::size_t live_component_count() const { return live_count_; }

private:
    // For a component of an object that is active in a running scene.
    void wake_and_enable(Component& c);
    template <class F>
    static bool visit_active(GameObject& o, F& fn) {
        if (!o.active_self()) return true;
        if (!fn(o)) return false;
        for (const auto& child : o.children())
            if (!visit_active(*child, fn)) return false;
        return true;
    }

    struct PendingInvoke {
        Ref<Component> target;
        std::string method;
        double due;
        std::uint64_t order;
    };
    struct RoutineSlot {
        Ref<Component> owner;
        Routine::Handle handle;
        Wait wait;
        double until = 0;           // absolute scaled or unscaled time
        std::int64_t frame = 0;     // frame the wait began in
        bool running = false;
        bool stopped = false;
    };
    struct LoadListener {
        Ref<Component> subscriber;
        std::function<void(Scene&)> callback;
    };

    [[noreturn]] void missing_service(const char* type) const;
    void change_scene();
    void unload(Scene& scene);
    void run_starts();
    void physics_steps();
    void dispatch(int list, void (Component::*hook)());  // one of Component's pass lists
    void compact_lists();
    void run_invokes();
    void run_routines();
    void begin_wait(RoutineSlot& slot);
    void destroy_pending();
    void destroy_now(GameObject& object);
    void destroy_now(Component& component);
    void teardown_tree(GameObject& root);

    // std::hash of a type reads its whole mangled name at every look-up; the name's length and last
    // eight characters set the types apart as well, and a type's are always the same. Not noexcept, so
    // that the map keeps each key's hash beside it and a look-up compares those, not names.
    struct TypeHash {
        std::size_t operator()(std::type_index type) const {
            const std::string_view name = type.name();
            std::size_t h = name.size();
            for (const char c : name.substr(name.size() > 8 ? name.size() - 8 : 0))
                h = h * 131 + static_cast<unsigned char>(c);
            return h;
        }
    };

    services::Log& log_;
    Registry registry_;
    Time time_;
    Random random_;
    Resources resources_;
    // A dozen or so, looked up every frame: a type's own type_info is nearly always the one it was
    // provided under, so its address is compared first, and the type itself only when none is the same.
    struct Service {
        const std::type_info* type;
        void* service;
    };
    std::vector<Service> services_;
    template <class Services>
    static auto find_entry(Services& services, const std::type_info& type) -> decltype(services.data()) {
        for (auto& s : services)
            if (s.type == &type) return &s;
        for (auto& s : services)
            if (*s.type == type) return &s;
        return nullptr;
    }
    std::vector<std::unique_ptr<Module>> modules_;

    std::vector<SceneEntry> build_list_;
    std::unique_ptr<Scene> templates_;
    std::unique_ptr<Scene> survivors_;
    std::unique_ptr<Scene> scene_;
    std::optional<int> requested_scene_;
    std::shared_ptr<SceneLoad> async_load_;
    std::vector<LoadListener> load_listeners_;
    struct UnmadeTemplate {
        Ref<GameObject> root;
        std::function<void(GameObject&)> make;
    };
    std::vector<UnmadeTemplate> unmade_templates_;

    // Objects by tag, so finding by tag looks at those alone; "Untagged" ones are left out.
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> tagged_;
    // Active, in the active scene or among the survivors (not a template, not a scene being unloaded).
    bool findable(const GameObject& object) const;

    // Enabled components of active objects in activation order: all of them, and for each pass those
    // whose type has its hook (Component::List). One that leaves leaves an empty place until the next
    // pass is over; one that comes back goes to the end.
    struct LiveList {
        std::vector<Component*> members;
        bool holes = false;
    };
    std::array<LiveList, Component::kListCount> lists_;
    std::unordered_map<std::type_index, int, TypeHash> type_lists_;  // index into live_by_type_
    const std::type_info* last_type_ = nullptr;  // the type last looked up there, and its list
    int last_type_list_ = -1;
    std::deque<std::vector<Component*>> live_by_type_;     // a list stays where it is as more come
    std::size_t live_count_ = 0;
    bool dispatching_ = false;
    std::vector<Ref<Component>> pending_starts_;
    std::vector<PendingInvoke> invokes_;
    std::uint64_t invoke_order_ = 0;
    std::uint64_t finding_changes_ = 0;
    std::vector<std::unique_ptr<RoutineSlot>> routines_;
    std::vector<Ref<GameObject>> doomed_objects_;
    std::vector<Ref<Component>> doomed_components_;
    bool focus_ = true;
};

}  // namespace core
