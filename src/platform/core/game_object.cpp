/*
 * Keeps a tree of scene objects consistent while objects are created, moved, switched on or off
 * and sent messages. Ownership runs downward through unique_ptr lists, a scene's roots or a
 * parent's children, while parent_ and scene_ are plain back pointers that must change together
 * with those lists. Operations that can change whether an object is live compare its state before
 * and after, then have the engine activate or deactivate the whole subtree, but only in a running
 * scene.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace core {

// Joins no list: until the caller stores the object among a parent's children or a scene's roots,
// sibling_index() gives -1.
GameObject::GameObject(Engine& engine, Scene& scene, std::string&& name)
    : engine_(&engine), scene_(&scene), name_(std::move(name)), transform_(*this) {}

void* GameObject::operator new(std::size_t size) { return pool::allocate(size); }

// The size must equal the one given to allocate, since it selects the free list the block returns
// to.
void GameObject::operator delete(void* block, std::size_t size) noexcept { pool::release(block, size); }

GameObject::~GameObject() {
    if (tag_ != kUntagged) engine_->tag_changed(*this, tag_, kUntagged);
}

void GameObject::set_tag(std::string tag) {
    if (tag == tag_) return;
    // Runs before the assignment because the engine needs both tags, and the move below empties
    // the new one.
    engine_->tag_changed(*this, tag_, tag);
    tag_ = std::move(tag);
}

// Climbs to the root and stops at the first inactive object. Whether the scene is running is not
// considered here; callers test that separately.
bool GameObject::active_in_hierarchy() const {
    if (!active_) return false;
    if (parent_) return parent_->active_in_hierarchy();
    return scene_->kind() != Scene::Kind::Templates;
}

bool GameObject::is_template() const { return scene_->kind() == Scene::Kind::Templates; }

void GameObject::set_active(bool active) {
    if (active == active_) return;
    engine_->hierarchy_changed();
    // Under an inactive parent both readings are false, so only the flag changes.
    const bool was = active_in_hierarchy();
    active_ = active;
    const bool now = active_in_hierarchy();
    if (!scene_->running()) return;
    if (!was && now) engine_->activate_tree(*this);
    else if (was && !now) engine_->deactivate_tree(*this);
}

std::string GameObject::path() const {
    std::string p = parent_ ? parent_->path() : std::string();
    return p + "/" + name_;
}

GameObject& GameObject::create_child(std::string name) {
    auto child = std::make_unique<GameObject>(*engine_, *scene_, std::move(name));
    GameObject& c = *child;
    c.parent_ = this;
    children_.push_back(std::move(child));
    // A child made under a live, active parent is live at once, as a new root object would be.
    if (scene_->running() && c.active_in_hierarchy()) engine_->activate_tree(c);
    return c;
}

// Empty parts are skipped, so "/A//B/" finds the same object as "A/B". Among siblings of equal
// name the first wins, and a path without any names gives null.
GameObject* GameObject::find_child(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (const auto& child : at->children_)
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        at = next;
    }
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

int GameObject::sibling_index() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

bool GameObject::precedes(const GameObject& other) const {
    if (this == &other) return false;
    if (scene_ != other.scene_) return scene_->kind() == Scene::Kind::Level;
    auto depth = [](const GameObject* o) {
        int d = 0;
        for (; o->parent_; o = o->parent_) ++d;
        return d;
    };
    const GameObject* a = this;
    const GameObject* b = &other;
    int da = depth(a), db = depth(b);
    // Lift the deeper object to the other's depth, then climb both until they share a parent. For
    // /R/A/X against /R/B, X is lifted to A, and A and B are compared by index.
    for (; da > db; --da) a = a->parent_;
    for (; db > da; --db) b = b->parent_;
    if (a == b) return depth(this) < depth(&other);  // one lies below the other
    while (a->parent_ != b->parent_) {
        a = a->parent_;
        b = b->parent_;
    }
    return a->sibling_index() < b->sibling_index();
}

// The object must be in its list. The returned pointer is its sole owner, so dropping it destroys
// the object; scene_ stays as it was.
std::unique_ptr<GameObject> GameObject::detach_from_parent() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    return self;
}

void GameObject::set_scene(Scene& scene) {
    scene_ = &scene;
    for (auto& child : children_) child->set_scene(scene);
}

void GameObject::set_parent(GameObject* new_parent, bool keep_world_pose) {
    if (new_parent == parent_) return;
    engine_->hierarchy_changed();
    // Starts at new_parent itself, so parenting an object to itself is refused too. A loop would
    // leave the objects owning each other.
    for (const GameObject* p = new_parent; p; p = p->parent_)
        if (p == this) {
            engine_->log().error(services::cat("set_parent: ", new_parent->path(), " is inside ", path(),
                                               "; the move would make a loop"));
            return;
        }
    // Read while the old parent is still linked.
    const Vector3 world_pos = transform_.position();
    const Quaternion world_rot = transform_.rotation();
    const std::uint64_t old_version = transform_.version();
    const bool was = active_in_hierarchy() && scene_->running();

    std::unique_ptr<GameObject> self = detach_from_parent();
    Scene& target = new_parent ? *new_parent->scene_ : *scene_;
    if (new_parent) {
        parent_ = new_parent;
        new_parent->children_.push_back(std::move(self));
    } else {
        target.roots_.push_back(std::move(self));
    }
    if (&target != scene_) set_scene(target);
    transform_.forget_world();
    if (keep_world_pose) transform_.set_position_and_rotation(world_pos, world_rot);
    // version() sums own_version_ up the parent chain, so a move under a parent with a lower sum
    // could repeat an earlier number. Adding the old sum plus one prevents that: with own 2 under
    // a parent at 5, the old sum is 7, and own grows by 8.
    transform_.own_version_ += old_version + 1;

    const bool now = active_in_hierarchy() && scene_->running();
    if (!was && now) engine_->activate_tree(*this);
    else if (was && !now) engine_->deactivate_tree(*this);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Set before the engine is told, because the component reaches its engine and transform
    // through object_.
    c.object_ = this;
    components_.push_back(std::move(component));
    engine_->component_added(c);
}

void GameObject::send_message(std::string_view method, const Arg& arg, Receiver receiver) {
    bool taken = false;
    // Indexing stays valid if a called method adds a component and the vector reallocates; the
    // newcomer is then visited as well.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        const TypeInfo* type = engine_->registry().type_of(c);
        const MethodInfo* m = type ? type->find_method(method) : nullptr;
        if (!m) continue;
        taken = true;
        m->call(c, arg);
    }
    if (!taken && receiver == Receiver::Required)
        engine_->log().error(services::cat("message \"", method, "\" has no receiver on ", path()));
}

}  // namespace core
