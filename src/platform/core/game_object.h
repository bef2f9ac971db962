#pragma once
// An object of a scene: name, tag, active flag, transform, children and components. The scene owns its
// root objects, every object owns its children and its components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace core {

class Engine;
class Scene;

enum class Receiver { Required, NotRequired };

inline constexpr std::string_view kUntagged = "Untagged";

class GameObject : public Trackable {
public:
    GameObject(Engine& engine, Scene& scene, std::string&& name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag);
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }

    bool active_self() const { return active_; }
    // Active, all parents active, and in a running scene (never for templates).
    bool active_in_hierarchy() const;
    void set_active(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return *engine_; }
    Scene& scene() const { return *scene_; }
    bool is_template() const;
    // "/Root/Child/Leaf"
    std::string path() const;

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    const pool::Vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject& create_child(std::string name);
    // A slash-separated path of child names below this object; inactive children count.
    GameObject* find_child(std::string_view path) const;
    // Moves this object under new_parent (null: to its scene's roots), keeping its world pose if asked.
    void set_parent(GameObject* new_parent, bool keep_world_pose = true);
    int sibling_index() const;
    // Whether this object comes before `other` in hierarchy order: the active scene's objects before
    // the survivors', parents before their children, siblings in their order.
    bool precedes(const GameObject& other) const;

    // Components.
    template <class T, class... Args>
    T& add_component(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        owned->starts_ = Component::starts_of<T>();
        owned->lists_ = Component::lists_of<T>();
        owned->contact_hooks_ = Component::contact_hooks_of<T>();
        T& c = *owned;
        attach(std::move(owned));
        return c;
    }
    void attach(std::unique_ptr<Component> component);
    const pool::Vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* get_component() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    // This object first, then its children depth first.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy() && !is_template()) return nullptr;
        if (auto* t = get_component<T>()) return t;
        for (const auto& child : children_) {
            if (!include_inactive && !child->active_self()) continue;
            if (auto* t = child->get_component_in_children<T>(include_inactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const {
        std::vector<T*> found;
        collect_in_children(found, include_inactive);
        return found;
    }
    // This object first, then its parents.
    template <class T>
    T* get_component_in_parent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->get_component<T>()) return t;
        return nullptr;
    }

    // Calls the registered method on every component that has it. With Receiver::Required a message
    // nobody takes is logged.
    void send_message(std::string_view method, const Arg& arg = {}, Receiver receiver = Receiver::Required);

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;

    template <class T>
    void collect_in_children(std::vector<T*>& found, bool include_inactive) const {
        if (!include_inactive && !active_self()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        for (const auto& child : children_) child->collect_in_children(found, include_inactive);
    }
    void set_scene(Scene& scene);
    std::unique_ptr<GameObject> detach_from_parent();

    Engine* engine_;
    Scene* scene_;
    GameObject* parent_ = nullptr;
    std::string name_;
    std::string tag_{kUntagged};
    bool active_ = true;
    bool destroying_ = false;
    Transform transform_;
    pool::Vector<std::unique_ptr<GameObject>> children_;
    pool::Vector<std::unique_ptr<Component>> components_;
};

// Declared where GameObject is not yet known; asked for in every pass, so inlined here.
inline Transform* Transform::parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }
inline std::uint64_t Transform::version() const {
    std::uint64_t version = 0;
    for (const Transform* t = this; t; t = t->parent()) version += t->own_version_;
    return version;
}
inline Transform& Component::transform() const { return object_->transform(); }
inline Engine& Component::engine() const { return object_->engine(); }

}  // namespace core
