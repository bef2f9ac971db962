/*
 * Runs the game frame by frame and owns the scenes, the modules, the delayed calls and the
 * routines. Components enter the pass lists through enable_component and leave them through
 * disable_component; creation, activation, scene changes and destruction all end in those two.
 * Each frame moves the clock, changes scene, delivers starts, then runs the passes and draws.
 * Hooks can change nearly everything while it is being walked, so the code takes batches out
 * before running them, leaves holes instead of erasing, and frees destroyed objects at the end of
 * the frame.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace core {

using services::cat;

namespace {

// The lists below hold plain pointers: nothing is destroyed before the frame's end, so every object
// collected is still there while its subtree's hooks run.

// Objects of the subtree that are active in the hierarchy when root is, parents first.
void collect_active(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (const auto& child : root.children())
        if (child->active_self()) collect_active(*child, out);
}

// Takes inactive branches as well: a component there may have been awake earlier and still be owed
// its on_destroy.
void collect_all(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (const auto& child : root.children()) collect_all(*child, out);
}

}  // namespace

Engine::Engine(services::Log& log, EngineConfig config)
    : log_(log),
      random_(config.seed),
      resources_(config.data_dir, log),
      templates_(std::make_unique<Scene>(*this, Scene::Kind::Templates, "templates", -1)),
      survivors_(std::make_unique<Scene>(*this, Scene::Kind::Survivors, "survivors", -1)),
      scene_(std::make_unique<Scene>(*this, Scene::Kind::Level, "", -1)) {
    // These two run from the start, so a component added to an active object in them wakes at
    // once. The templates scene is not set running here, and component_added and activate_tree do
    // nothing in a scene that is not.
    survivors_->running_ = true;
    scene_->running_ = true;
}

Engine::~Engine() {
    // Components go before the modules they may still call (a collider leaves the physics world).
    if (scene_) unload(*scene_);
    unload(*survivors_);
    scene_.reset();
    survivors_.reset();
    templates_.reset();
    // stop_routines empties each handle it destroys, so this test keeps a coroutine frame from
    // being destroyed twice.
    for (auto& slot : routines_)
        if (slot->handle) slot->handle.destroy();
    routines_.clear();
    while (!modules_.empty()) modules_.pop_back();
}

void Engine::missing_service(const char* type) const {
    std::fprintf(stderr, "core::Engine: no service of type %s was provided\n", type);
    std::abort();
}

// --- the frame -------------------------------------------------------------------------------------

void Engine::frame(float unscaled_dt) {
    time_.advance(unscaled_dt);                          // 1
    change_scene();                                      // 2
    // After the scene change and before the passes: a component woken by a load gets its start and
    // its first update in the same frame.
    run_starts();                                        // 3
    physics_steps();                                     // 4
    dispatch(Component::kUpdateList, &Component::update);  // 5
    run_invokes();                                         // 6
    run_routines();
    dispatch(Component::kLateList, &Component::late_update);  // 7
    for (auto& m : modules_) m->draw();                  // 8
    // After the last pass and the drawing, so the plain pointers used by this frame's walks stay
    // valid until here.
    destroy_pending();                                   // 9
    for (auto& m : modules_) m->end_frame();
}

void Engine::run_starts() {
    // Taken out first, because a start may enable other components and so add to pending_starts_;
    // those wait for the next frame. A component switched off and on before its start is in the
    // batch twice, and started_ stops the second entry.
    auto batch = std::move(pending_starts_);
    pending_starts_.clear();
    for (auto& ref : batch) {
        Component* c = ref.get();
        // One that went inactive before its start is queued again when it comes back.
        if (!c || c->started_ || !c->live_) continue;
        // Set before the call: if start disables and enables its own component, enable_component
        // must not queue it again.
        c->started_ = true;
        c->start();
    }
}

void Engine::physics_steps() {
    if (time_.time_scale() <= 0) return;
    // Catches up in whole steps and leaves the rest for later. If the step were 0.02 and
    // physics_time_ lay 0.05 behind, two steps would run and 0.01 would remain. The small margin
    // keeps rounding from putting off a step that is exactly due.
    while (time_.physics_time_ + Time::kFixedStep <= time_.time_ + 1e-9) {
        time_.physics_time_ += Time::kFixedStep;
        time_.in_fixed_step_ = true;
        dispatch(Component::kFixedList, &Component::fixed_update);
        for (auto& m : modules_) m->physics_step(Time::kFixedStep);
        time_.in_fixed_step_ = false;
    }
}

void Engine::dispatch(int list, void (Component::*hook)()) {
    // Components that join during the pass wait for their start; those that leave are only marked.
    // Nothing is destroyed before the frame's end, so a component is still there after its call.
    const bool outer = dispatching_;
    dispatching_ = true;
    const std::vector<Component*>& members = lists_[std::size_t(list)].members;
    // The count is fixed and the entries are read by index, because a hook may append to this very
    // list and so move its storage. Newcomers lie past n.
    const std::size_t n = members.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = members[i]; c && c->started_) (c->*hook)();
    dispatching_ = outer;
    compact_lists();
}

void Engine::compact_lists() {
    if (dispatching_) return;
    for (std::size_t l = 0; l < lists_.size(); ++l) {
        LiveList& list = lists_[l];
        if (!list.holes) continue;
        // Those before the first hole keep their places.
        std::vector<Component*>& members = list.members;
        const auto first = std::size_t(std::find(members.begin(), members.end(), nullptr) - members.begin());
        members.erase(std::remove(members.begin() + std::ptrdiff_t(first), members.end(), nullptr), members.end());
        // Each slot must match its new place, or disable_component would blank another component's
        // entry. Thus [A, null, B, null, C] becomes [A, B, C] with first at 1: B gets slot 1, C
        // gets slot 2, and A is not touched.
        for (std::size_t i = first; i < members.size(); ++i) members[i]->slots_[l] = int(i);
        list.holes = false;
    }
}

// Matches the exact type: a component of a derived class is in the list of its own class. The
// order is not that of enabling, since disable_component fills a gap with the last entry.
const std::vector<Component*>& Engine::live_of_type(std::type_index type) const {
    static const std::vector<Component*> kNone;
    auto it = type_lists_.find(type);
    return it == type_lists_.end() ? kNone : live_by_type_[std::size_t(it->second)];
}

void Engine::broadcast_focus(bool has_focus) {
    focus_ = has_focus;
    const bool outer = dispatching_;
    dispatching_ = true;
    const std::vector<Component*>& members = lists_[Component::kAllList].members;
    const std::size_t n = members.size();
    // Unlike dispatch, this also reaches components whose start is still to come. One disabled
    // during the walk has left a null behind and is passed over.
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = members[i]) c->on_focus(has_focus);
    dispatching_ = outer;
    compact_lists();
}

// --- lifecycle -------------------------------------------------------------------------------------

void Engine::component_added(Component& c) {
    // set_enabled(true) comes through here too. On an inactive object, or in a scene not yet
    // running, nothing happens now; activate_tree wakes the component later.
    GameObject& o = c.game_object();
    if (!o.scene().running() || !o.active_in_hierarchy()) return;
    wake_and_enable(c);
}

void Engine::wake_and_enable(Component& c) {
    if (c.destroying_) return;
    // Only a change to the hierarchy (counted) can make an active object inactive.
    const std::uint64_t before = finding_changes_;
    if (!c.awoken_) {
        // Set before the call, because awake may turn its own component off and on, which leads
        // back here through component_added; without the flag awake would run again. A disabled
        // component on an active object still gets its awake, but no on_enable.
        c.awoken_ = true;
        c.awake();
    }
    if (c.enabled_ && !c.live_ && (finding_changes_ == before || c.game_object().active_in_hierarchy()))
        enable_component(c);
}

void Engine::enable_component(Component& c) {
    if (c.live_) return;
    c.live_ = true;
    for (std::size_t l = 0; l < lists_.size(); ++l)
        if (c.lists_ & (1u << l)) {
            // The slot is the index the component is about to take, and it lets disable_component
            // blank the entry without a search.
            c.slots_[l] = int(lists_[l].members.size());
            lists_[l].members.push_back(&c);
        }
    ++live_count_;
    // The type's list is looked up once in the component's life; a scene is built of runs of one type.
    if (c.type_list_ < 0) {
        const std::type_info& type = typeid(c);
        if (&type != last_type_) {
            // The size before growth is the index a new list will get. For a type already known
            // nothing is inserted, and it->second is its old index.
            const auto [it, added] = type_lists_.try_emplace(type, int(live_by_type_.size()));
            if (added) live_by_type_.emplace_back();
            last_type_ = &type;
            last_type_list_ = it->second;
        }
        c.type_list_ = last_type_list_;
    }
    auto& same = live_by_type_[std::size_t(c.type_list_)];
    c.type_slot_ = int(same.size());
    same.push_back(&c);
    // A Camera overrides no hook, so lists_of gives it 1 << 3 = 8, the list of all alone, and it
    // counts as started at once. A type with just an update gets 2 + 8 = 10 and is queued, since
    // dispatch passes over it until started_ is set.
    if (!c.started_) {
        // Without a start of its own and in no pass, its start would change nothing: it has had it.
        if (c.starts_ || c.lists_ != 1u << Component::kAllList) pending_starts_.emplace_back(c);
        else c.started_ = true;
    }
    // Last, when the lists and slots are complete: an on_enable that disables its own component
    // then finds everything in place to undo.
    c.on_enable();
}

void Engine::disable_component(Component& c) {
    if (!c.live_) return;
    // Cleared before on_disable runs, so a hook that disables the component again returns at the
    // test above.
    c.live_ = false;
    for (std::size_t l = 0; l < lists_.size(); ++l)
        if (int& slot = c.slots_[l]; slot >= 0) {
            // Blanked, not erased: a pass may be walking this list by index, and the other slots
            // must stay true.
            lists_[l].members[std::size_t(slot)] = nullptr;
            lists_[l].holes = true;
            slot = -1;
        }
    // Here the last entry fills the gap, so removal takes no search: taking A out of [A, B, C]
    // gives [C, B], with C now in slot 0. If c is itself the last, it is written onto itself, so
    // its slot may become -1 only afterwards.
    auto& same = live_by_type_[std::size_t(c.type_list_)];
    Component* last = same.back();
    same[std::size_t(c.type_slot_)] = last;
    last->type_slot_ = c.type_slot_;
    same.pop_back();
    c.type_slot_ = -1;
    --live_count_;
    c.on_disable();
    // The holes are closed after the next pass; closing them here would make tearing down a scene quadratic.
}

void Engine::activate_tree(GameObject& root) {
    if (!root.scene().running() || !root.active_in_hierarchy()) return;
    // While the hierarchy stays as it was (nothing counted a change), every object collected is still active.
    std::vector<GameObject*> order;
    collect_active(root, order);
    const std::uint64_t collected = finding_changes_;
    auto still_active = [&](const GameObject& o) { return finding_changes_ == collected || o.active_in_hierarchy(); };
    for (GameObject* o : order) {
        // An earlier awake or on_enable may have switched off this object or one above it; its
        // components are then left as they are. The test after each component does the same
        // halfway through an object.
        if (!still_active(*o)) continue;
        // By index: a component's awake may add components to its own object.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            wake_and_enable(*o->components_[i]);
            if (!still_active(*o)) break;
        }
    }
}

// Takes root as active without looking at its flag, and goes down only into children that are
// switched on themselves.
void Engine::deactivate_tree(GameObject& root) {
    std::vector<GameObject*> order;
    collect_active(root, order);
    for (GameObject* o : order) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            disable_component(c);
            // Routines end when the object goes inactive. Disabling just the component does not
            // come through here, so its routines run on.
            stop_routines(c);
        }
    }
}

// --- scenes ----------------------------------------------------------------------------------------

int Engine::build_index_of(std::string_view name) const {
    // Where two scenes share a name, the first in the build list is returned; an unknown name
    // gives -1, which load_scene refuses with an error.
    for (std::size_t i = 0; i < build_list_.size(); ++i)
        if (build_list_[i].name == name) return int(i);
    return -1;
}

void Engine::load_scene(int index) {
    if (index < 0 || std::size_t(index) >= build_list_.size()) {
        log_.error(cat("load_scene: build index ", index, " is not in the build list (", build_list_.size(),
                       " scenes)"));
        return;
    }
    // Just noted here; change_scene acts on it in a coming frame, so the caller's scene is still
    // whole when this returns. A second request replaces the first, and a pending async load is
    // dropped without becoming done.
    requested_scene_ = index;
    async_load_.reset();
}

std::shared_ptr<SceneLoad> Engine::load_scene_async(int index) {
    auto load = std::make_shared<SceneLoad>();
    load->index_ = index;
    if (index < 0 || std::size_t(index) >= build_list_.size()) {
        log_.error(cat("load_scene_async: build index ", index, " is not in the build list (",
                       build_list_.size(), " scenes)"));
        return load;  // never done
    }
    // Replaces an earlier async load still waiting, whose handle then does not become done. A
    // load_scene already requested stays: change_scene takes that one first and this one in a
    // later frame.
    async_load_ = load;
    return load;
}

std::string_view Engine::active_scene_name() const { return scene_ ? std::string_view(scene_->name()) : ""; }

int Engine::active_scene_index() const { return scene_ ? scene_->build_index() : -1; }

void Engine::change_scene() {
    int index = -1;
    std::shared_ptr<SceneLoad> finished;
    if (requested_scene_) {
        index = *requested_scene_;
        requested_scene_.reset();
    } else if (async_load_) {
        // Nothing is read ahead: the load counts as loaded the first time this step looks at it,
        // and the scene is built below once allow_activation is set. Until then the old scene
        // plays on.
        async_load_->loaded_ = true;
        if (!async_load_->allow_activation) return;
        index = async_load_->index_;
        // The move empties async_load_, so a hook run by the change below may begin another load
        // without its being lost.
        finished = std::move(async_load_);
    } else {
        return;
    }

    if (scene_) unload(*scene_);
    scene_.reset();
    const SceneEntry& entry = build_list_[std::size_t(index)];
    scene_ = std::make_unique<Scene>(*this, Scene::Kind::Level, entry.name, index);
    if (entry.build) entry.build(*scene_);
    // Components stay asleep while the scene is built and wake from here on, so an awake can find
    // objects that were built after its own.
    scene_->running_ = true;
    // Copied first: an awake may create a root or move one to the survivors, and either changes
    // the vector that would be walked.
    std::vector<Ref<GameObject>> roots;
    for (const auto& r : scene_->roots()) roots.emplace_back(*r);
    for (auto& r : roots)
        if (r && r->active_in_hierarchy()) activate_tree(*r);
    // Done means built and woken; the starts follow in run_starts, later in this frame.
    if (finished) finished->done_ = true;

    hierarchy_changed();
    std::erase_if(load_listeners_, [](const LoadListener& l) { return !l.subscriber; });
    // A copy, because a callback may subscribe others and make the vector grow. Those hear of the
    // next load, not of this one.
    const auto listeners = load_listeners_;
    for (const auto& l : listeners)
        if (l.subscriber) l.callback(*scene_);
}

void Engine::unload(Scene& scene) {
    std::vector<Ref<GameObject>> roots;
    for (const auto& r : scene.roots()) roots.emplace_back(*r);
    for (auto& r : roots)
        if (r) teardown_tree(*r);
    // The objects still held by the scene are freed here, after the hooks of all the roots above,
    // so an on_destroy in one tree can still reach another.
    scene.roots_.clear();
}

void Engine::teardown_tree(GameObject& root) {
    // Disables the whole active tree first, so that its on_disable calls come before the first
    // on_destroy. The disable_component below then finds nothing left to do for these components.
    if (root.scene().running() && root.active_in_hierarchy()) deactivate_tree(root);
    std::vector<GameObject*> all;
    collect_all(root, all);
    for (GameObject* o : all) {
        o->destroying_ = true;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // Marked before the hooks run, so that wake_and_enable refuses to bring the component
            // back.
            c.destroying_ = true;
            disable_component(c);
            stop_routines(c);
            // Pairs with awake: a component that slept all its life, as in an object that was
            // never active, gets neither call.
            if (c.awoken_) c.on_destroy();
        }
    }
}

// Keeps the whole tree from its topmost parent, so asking for a child keeps its siblings too.
// change_scene unloads scene_ alone, and moving the root to survivors_ is what spares it.
void Engine::keep_across_loads(GameObject& object) {
    hierarchy_changed();
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    if (&root->scene() != scene_.get()) return;  // already kept, or a template
    auto owned = root->detach_from_parent();
    survivors_->roots_.push_back(std::move(owned));
    root->set_scene(*survivors_);
}

void Engine::on_scene_loaded(Component& subscriber, std::function<void(Scene&)> callback) {
    load_listeners_.push_back({Ref<Component>(subscriber), std::move(callback)});
}

// --- objects ---------------------------------------------------------------------------------------

GameObject& Engine::create_object(std::string name) { return scene_->create(std::move(name)); }


GameObject& Engine::instantiate(const GameObject& original, GameObject* parent) {
    return instantiate(original, original.transform().local_position(), original.transform().local_rotation(),
                       parent);
}

// Stores make without running it; make_template runs it when this very root is first instantiated.
// Copying one of its children does not set it off.
void Engine::make_on_first_copy(GameObject& root, std::function<void(GameObject&)> make) {
    unmade_templates_.push_back({Ref<GameObject>(root), std::move(make)});
}

void Engine::make_template(const GameObject& root) {
    std::erase_if(unmade_templates_, [](const UnmadeTemplate& t) { return !t.root; });
    auto it = std::find_if(unmade_templates_.begin(), unmade_templates_.end(),
                           [&](const UnmadeTemplate& t) { return t.root.get() == &root; });
    if (it == unmade_templates_.end()) return;
    // Taken off the list before the call: make may itself instantiate or register templates, which
    // shifts the list, and an entry left in place would run again.
    const UnmadeTemplate unmade = std::move(*it);
    unmade_templates_.erase(it);
    unmade.make(*unmade.root);
}

GameObject& Engine::instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                GameObject* parent) {
    // Must come first, since it may still add the objects and components that are about to be
    // copied.
    make_template(original);
    Scene& target = parent ? parent->scene() : *scene_;
    RemapTable table;
    std::vector<std::pair<const Component*, Component*>> pairs;

    // Copy the tree, objects and components, without waking anything yet.
    auto copy_of = [&](auto& self, const GameObject& from, GameObject* copy_parent) -> std::unique_ptr<GameObject> {
        auto copy = std::make_unique<GameObject>(*this, target, std::string(from.name()));
        copy->set_tag(from.tag());
        table.objects[&from] = copy.get();
        copy->parent_ = copy_parent;
        copy->active_ = from.active_self();
        copy->transform_.local_position_ = from.transform().local_position();
        copy->transform_.local_rotation_ = from.transform().local_rotation();
        copy->transform_.local_scale_ = from.transform().local_scale();
        for (const auto& c : from.components()) {
            const Component& component = *c;
            const TypeInfo* type = registry_.type_of(component);
            if (!type || !type->clone) {
                log_.error(cat("instantiate: cannot copy a component of ", from.path(), " (",
                               typeid(component).name(), "): its type is not registered as copyable"));
                continue;
            }
            std::unique_ptr<Component> cc = type->clone(component);
            // Component's copy constructor leaves out the owner and the lifecycle state, so the
            // copy belongs to nobody until this line and will get an awake of its own.
            cc->object_ = copy.get();
            table.components[c.get()] = cc.get();
            pairs.emplace_back(c.get(), cc.get());
            copy->components_.push_back(std::move(cc));
        }
        for (const auto& child : from.children()) copy->children_.push_back(self(self, *child, copy.get()));
        return copy;
    };
    std::unique_ptr<GameObject> root = copy_of(copy_of, original, parent);
    // Just the root is renamed: "Crate" becomes "Crate(Clone)", while its children keep their
    // names.
    root->name_ = original.name() + "(Clone)";

    // References that pointed into the original tree now point into the copy.
    for (auto& [from, to] : pairs) {
        // A second pass, because a reference may point to something copied later than its holder;
        // the table is complete now. The walk along base also reaches fields registered for a
        // parent type.
        const TypeInfo* type = registry_.type_of(*to);
        for (const TypeInfo* t = type; t; t = t->base)
            for (const auto& f : t->fields)
                if (f.remap) f.remap(*to, table);
    }

    GameObject& placed = *root;
    if (parent) parent->children_.push_back(std::move(root));
    else target.roots_.push_back(std::move(root));
    // Placed before it is woken, so awake and on_enable see the final position. Under a parent
    // whose scene is not running, the copy stays asleep.
    placed.transform_.set_position_and_rotation(position, rotation);
    if (target.running() && placed.active_in_hierarchy()) activate_tree(placed);
    return placed;
}

// Queued, not freed: the object lives on and still gets its hooks until destroy_pending. If it is
// asked for twice, the second Ref is empty by the time it is reached.
void Engine::destroy(GameObject& object) { doomed_objects_.emplace_back(object); }

void Engine::destroy(Component& component) { doomed_components_.emplace_back(component); }

void Engine::destroy_pending() {
    // Destroy hooks may ask for more destruction; it all happens in this same phase.
    while (!doomed_objects_.empty() || !doomed_components_.empty()) {
        // Moved out because the hooks may add to these lists; what they add is taken by the next
        // round of the outer loop.
        auto components = std::move(doomed_components_);
        doomed_components_.clear();
        for (auto& c : components)
            if (c) destroy_now(*c);
        auto objects = std::move(doomed_objects_);
        doomed_objects_.clear();
        for (auto& o : objects)
            if (o) destroy_now(*o);
    }
}

void Engine::destroy_now(Component& c) {
    GameObject& o = c.game_object();
    c.destroying_ = true;
    disable_component(c);
    stop_routines(c);
    if (c.awoken_) c.on_destroy();
    auto& list = o.components_;
    // Looked up after the hooks, since on_destroy may have changed the object's components. The
    // erase frees c, which must not be used after it.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void Engine::destroy_now(GameObject& o) {
    teardown_tree(o);
    // The whole tree is freed when owned goes out of scope, after its hooks have run.
    auto owned = o.detach_from_parent();
}

// --- delayed calls and routines --------------------------------------------------------------------

void Engine::schedule_invoke(Component& c, std::string_view method, float seconds) {
    // The name is checked now, so a wrong one is reported where it was asked for and nothing is
    // queued.
    const TypeInfo* type = registry_.type_of(c);
    if (!type || !type->find_method(method)) {
        log_.error(cat("invoke: ", type ? type->name : std::string(typeid(c).name()), " on ",
                       c.game_object().path(), " has no method \"", method, "\""));
        return;
    }
    invokes_.push_back({Ref<Component>(c), std::string(method), time_.time() + double(seconds), invoke_order_++});
}

void Engine::cancel_invokes(const Component& c, std::string_view method) {
    std::erase_if(invokes_, [&](const PendingInvoke& p) {
        return p.target.get() == &c && (method.empty() || p.method == method);
    });
}

// An empty name asks whether the component has any call pending at all.
bool Engine::has_invoke(const Component& c, std::string_view method) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const PendingInvoke& p) {
        return p.target.get() == &c && (method.empty() || p.method == method);
    });
}

void Engine::run_invokes() {
    std::erase_if(invokes_, [](const PendingInvoke& p) { return !p.target; });
    if (time_.time_scale() <= 0) return;
    // Due calls leave the queue before the first one runs, so a method may schedule again. Even
    // with a delay of 0 the new call waits for the next frame.
    std::vector<PendingInvoke> due;
    std::erase_if(invokes_, [&](PendingInvoke& p) {
        if (p.due > time_.time() + 1e-9) return false;
        due.push_back(std::move(p));
        return true;
    });
    // The order number settles ties: calls due at 1.0 with orders 4 and 5 and one due at 0.9 with
    // order 7 run as 7, 4, 5.
    std::sort(due.begin(), due.end(), [](const PendingInvoke& a, const PendingInvoke& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& p : due) {
        Component* c = p.target.get();
        if (!c) continue;
        const TypeInfo* type = registry_.type_of(*c);
        if (const MethodInfo* m = type ? type->find_method(p.method) : nullptr) m->call(*c, Arg{});
    }
}

void Engine::add_routine(Component& c, Routine routine) {
    if (routine.done()) return;
    if (!c.game_object().active_in_hierarchy() || c.destroying_) {
        log_.error(cat("start_routine: ", c.game_object().path(), " is inactive; the routine does not run"));
        return;
    }
    // Each slot is allocated by itself, because run_routines holds a reference to one while its
    // routine runs, and that routine may start others and make the vector grow.
    auto slot = std::make_unique<RoutineSlot>();
    slot->owner = Ref<Component>(c);
    slot->handle = routine.release();
    begin_wait(*slot);
    routines_.push_back(std::move(slot));
}

void Engine::begin_wait(RoutineSlot& slot) {
    slot.wait = std::move(slot.handle.promise().wait);
    // Emptied so that a later suspension that sets no wait does not repeat this one.
    slot.handle.promise().wait = {};
    switch (slot.wait.kind) {
        // A scaled wait of 0.5 begun at time 2.0 ends at 2.5. A wait of the default kind notes the
        // frame and is ready in the next one.
        case Wait::Kind::Scaled: slot.until = time_.time() + slot.wait.seconds; break;
        case Wait::Kind::Real: slot.until = time_.unscaled_time() + slot.wait.seconds; break;
        default: slot.frame = time_.frame_count(); break;
    }
}

void Engine::stop_routines(const Component& c) {
    for (auto& slot : routines_) {
        if (slot->stopped || slot->owner.get() != &c) continue;
        // The slot stays in the vector, which run_routines may be walking by index, and is erased
        // at the end of that pass.
        slot->stopped = true;
        // One that is running right now is destroyed once it has suspended.
        if (!slot->running && slot->handle) {
            slot->handle.destroy();
            slot->handle = {};
        }
    }
}

void Engine::run_routines() {
    // Routines started during the pass lie past n and are first looked at in the next frame.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineSlot& s = *routines_[i];
        if (s.stopped) continue;
        if (!s.owner) {
            s.stopped = true;
            continue;
        }
        bool ready = false;
        switch (s.wait.kind) {
            // Scaled waits stand still while the time scale is 0, but real ones go on. An Until
            // wait without a condition is ready at once.
            case Wait::Kind::Scaled: ready = time_.time_scale() > 0 && time_.time() + 1e-9 >= s.until; break;
            case Wait::Kind::Real: ready = time_.unscaled_time() + 1e-9 >= s.until; break;
            case Wait::Kind::Until: ready = !s.wait.until || s.wait.until(); break;
            default: ready = time_.frame_count() > s.frame; break;
        }
        if (!ready) continue;
        s.running = true;
        s.handle.resume();
        s.running = false;
        // A routine may have stopped itself through its owner while it ran; it then gets no new
        // wait and is cleared away below.
        if (s.handle.done()) s.stopped = true;
        else if (!s.stopped) begin_wait(s);
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineSlot>& s) {
        if (!s->stopped) return false;
        // A finished coroutine still holds its frame, as does one stopped while running or one
        // whose owner is gone. For those stop_routines destroyed, the handle is already empty.
        if (s->handle) s->handle.destroy();
        return true;
    });
}

// --- finding ---------------------------------------------------------------------------------------

void Engine::tag_changed(GameObject& object, std::string_view from, std::string_view to) {
    hierarchy_changed();
    // Untagged objects are kept in no list; the finders walk the active objects when asked for
    // that tag.
    if (from != kUntagged)
        if (auto it = tagged_.find(from); it != tagged_.end()) std::erase(it->second, &object);
    if (to != kUntagged) {
        auto it = tagged_.find(to);
        if (it == tagged_.end()) it = tagged_.emplace(std::string(to), std::vector<GameObject*>()).first;
        it->second.push_back(&object);
    }
}

bool Engine::findable(const GameObject& o) const {
    // The tag lists are filled without regard to scene or activity, so templates and inactive
    // objects have to be sifted out here.
    return (&o.scene() == scene_.get() || &o.scene() == survivors_.get()) && o.active_in_hierarchy();
}

std::vector<GameObject*> Engine::find_all_with_tag(std::string_view tag) const {
    std::vector<GameObject*> found;
    if (tag == kUntagged) {
        for_each_active_object([&](GameObject& o) {
            if (o.compare_tag(tag)) found.push_back(&o);
            return true;
        });
        return found;
    }
    if (auto it = tagged_.find(tag); it != tagged_.end())
        for (GameObject* o : it->second)
            if (findable(*o)) found.push_back(o);
    // The lists follow the order in which tags were set, so the result is sorted into the order
    // that precedes defines.
    std::sort(found.begin(), found.end(), [](const GameObject* a, const GameObject* b) { return a->precedes(*b); });
    return found;
}

GameObject* Engine::find_with_tag(std::string_view tag) const {
    GameObject* found = nullptr;
    if (tag == kUntagged) {
        for_each_active_object([&](GameObject& o) {
            if (o.compare_tag(tag)) found = &o;
            return !found;
        });
        return found;
    }
    // Asked every frame by some, often for a tag nobody carries now: the few with it, without a walk.
    if (auto it = tagged_.find(tag); it != tagged_.end())
        for (GameObject* o : it->second)
            if (findable(*o) && (!found || o->precedes(*found))) found = o;
    return found;
}

GameObject* Engine::find_path(std::string_view path) const {
    // The level comes first: where both scenes have an object at this path, the survivor is not
    // returned.
    if (scene_)
        if (GameObject* o = scene_->find_path(path)) return o;
    return survivors_->find_path(path);
}

Component* Engine::live_component(const TypeInfo& type) const {
    // A type may offer its instance directly; the walk below is for types without one, or with
    // none at the moment.
    if (type.instance)
        if (Component* c = type.instance()) return c;
    // Whether a component is of the type depends on its own type alone: asked once for each type the walk
    // meets (a town is mostly runs of a few), not with a cast for every component on the way.
    std::vector<std::pair<const std::type_info*, bool>> answers;
    const auto is = [&](const Component& c) {
        const std::type_info* own = &typeid(c);
        // For components of types A, A, B, A, type.is runs once for A and once for B: the second A
        // matches the last answer, and the final one is found by the search and swapped to the
        // back again.
        if (!answers.empty() && answers.back().first == own) return answers.back().second;
        auto known = std::find_if(answers.begin(), answers.end(), [&](const auto& a) { return a.first == own; });
        if (known == answers.end()) known = answers.insert(answers.end(), {own, type.is(c)});
        std::iter_swap(known, answers.end() - 1);  // the last one asked about is looked at first
        return answers.back().second;
    };
    Component* found = nullptr;
    for_each_active_object([&](GameObject& o) {
        for (const auto& c : o.components())
            if (c->enabled() && is(*c)) {
                found = c.get();
                break;
            }
        return !found;
    });
    return found;
}

Camera* Engine::main_camera() const {
    // The first enabled camera in the sorted order is the main one; depth plays no part. Without
    // one the result is null, which callers must expect.
    for (GameObject* o : find_all_with_tag("MainCamera"))
        for (Camera* cam : o->get_components<Camera>())
            if (cam->enabled()) return cam;
    return nullptr;
}

}  // namespace core
