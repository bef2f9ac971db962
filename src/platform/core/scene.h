#pragma once
// A scene: a named, numbered tree of objects that loads and unloads as a whole. The engine keeps two
// more containers of the same kind: the objects that survive loads and the templates.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"

namespace core {

class Engine;

class Scene {
public:
    enum class Kind { Level, Survivors, Templates };

    Scene(Engine& engine, Kind kind, std::string name, int build_index);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int build_index() const { return build_index_; }
    Engine& engine() const { return engine_; }
    Kind kind() const { return kind_; }
    // True once the scene's wake pass has begun; objects of a scene still being built do not wake.
    bool running() const { return running_; }

    GameObject& create(std::string name);
    const pool::Vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* find_root(std::string_view name) const;
    // "/Root/Child" or "Root/Child".
    GameObject* find_path(std::string_view path) const;

    // Depth first, parents before children, in the order the objects were added.
    template <class F>
    void for_each_object(F&& fn) const {
        for (const auto& root : roots_) visit(*root, fn);
    }

private:
    friend class Engine;
    friend class GameObject;

    template <class F>
    static void visit(GameObject& o, F& fn) {
        fn(o);
        for (const auto& child : o.children()) visit(*child, fn);
    }

    Engine& engine_;
    Kind kind_;
    std::string name_;
    int build_index_;
    bool running_ = false;
    pool::Vector<std::unique_ptr<GameObject>> roots_;
};

// One entry of the numbered build list: the scene's name and the function that fills it.
struct SceneEntry {
    std::string name;
    std::function<void(Scene&)> build;
};

}  // namespace core
