/*
 * Creates a scene's root objects, which the scene owns, and finds objects by root name or by
 * slash-separated path.
 */
#include "platform/core/scene.h"

#include "platform/core/engine.h"

namespace core {

Scene::Scene(Engine& engine, Kind kind, std::string name, int build_index)
    : engine_(engine), kind_(kind), name_(std::move(name)), build_index_(build_index) {}

Scene::~Scene() = default;

GameObject& Scene::create(std::string name) {
    roots_.push_back(std::make_unique<GameObject>(engine_, *this, std::move(name)));
    GameObject& o = *roots_.back();
    // Done after the object is in roots_. Before the scene runs, a new object is only stored.
    if (running_ && o.active_in_hierarchy()) engine_.activate_tree(o);
    return o;
}

GameObject* Scene::find_root(std::string_view name) const {
    // Among roots of the same name, the first in the list is found.
    for (const auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

GameObject* Scene::find_path(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    // Without a slash, substr takes the whole path. "/Root/Child/Leaf" looks up "Root" here and
    // passes "Child/Leaf" to find_child.
    GameObject* root = find_root(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    return root->find_child(path.substr(slash + 1));
}

}  // namespace core
