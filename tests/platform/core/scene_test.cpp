// Scene loading, survivors, the after-load notification, templates and finding.

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/tagged_object.h"
#include "support/test_engine.h"

namespace {

// Holds a reference in each form the copying test needs: to an object, in a list and to another
// component, with a plain value beside them.
struct Holder : core::Component {
    core::Ref<core::GameObject> target;
    std::vector<core::Ref<core::GameObject>> list;
    core::Ref<Holder> peer;
    int value = 0;
};

struct Listener : core::Component {
    explicit Listener(std::vector<std::string>& j) : journal(&j) {}
    std::vector<std::string>* journal;
    void awake() override {
        // The callback captures this and reaches the journal through it, so it may run only while
        // the component is alive.
        engine().on_scene_loaded(*this, [this](core::Scene& s) { journal->push_back("loaded " + s.name()); });
    }
};

// The journal is null until the creator sets it, and awake writes to it unchecked. Add this
// component only where waking is put off until after the assignment, as in the build functions
// below.
struct Starter : core::Component {
    std::vector<std::string>* journal = nullptr;
    void awake() override { journal->push_back("awake " + game_object().name()); }
    void start() override { journal->push_back("start " + game_object().name()); }
};

struct SceneTest : ::testing::Test {
    std::vector<std::string> journal;
    testing_support::TestEngine t;

    void SetUp() override {
        auto& r = t.engine.registry();
        r.add<Holder>("Holder")
            .field("target", &Holder::target)
            .field("list", &Holder::list)
            .field("peer", &Holder::peer)
            .field("value", &Holder::value);
        r.add<Listener>("Listener");
        r.add<Starter>("Starter");
        // Positions in this list are the build indices: 0 is First and 1 is Second. Setting the
        // journal after add_component works here because a loaded scene's objects wake only once
        // its build function has returned.
        t.engine.set_build_list({
            {"First", [this](core::Scene& s) { s.create("One").add_component<Starter>().journal = &journal; }},
            {"Second", [this](core::Scene& s) { s.create("Two").add_component<Starter>().journal = &journal; }},
        });
    }
};

TEST_F(SceneTest, LoadAtOnceHappensAtTheNextFrame) {
    t.engine.load_scene(1);
    // The call only files a request, and -1 means that no scene of the build list is active yet.
    // The next frame does the load, the wakes and the starts together.
    EXPECT_EQ(t.engine.active_scene_index(), -1);
    t.frames(1);
    EXPECT_EQ(t.engine.active_scene_index(), 1);
    EXPECT_EQ(t.engine.active_scene_name(), "Second");
    EXPECT_EQ(journal, (std::vector<std::string>{"awake Two", "start Two"}));
}

TEST_F(SceneTest, AnUnknownBuildIndexIsLoggedAndIgnored) {
    t.engine.load_scene(7);
    t.frames(1);
    EXPECT_EQ(t.engine.active_scene_index(), -1);
    EXPECT_TRUE(t.logged("build index 7 is not in the build list"));
}

TEST_F(SceneTest, AsyncLoadWithActivationHeldNeverCompletesUntilAllowed) {
    auto load = t.engine.load_scene_async(1);
    // Set before any frame runs, so the load cannot activate before it is held.
    load->allow_activation = false;
    t.frames(200);
    EXPECT_FALSE(load->done());
    // A held load waits at 0.9 however many frames pass; the rest comes with activation.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_EQ(t.engine.active_scene_index(), -1);
    load->allow_activation = true;
    // Permission alone changes nothing, as the scene becomes active in the next frame.
    EXPECT_EQ(t.engine.active_scene_index(), -1);
    t.frames(1);
    EXPECT_TRUE(load->done());
    EXPECT_EQ(t.engine.active_scene_index(), 1);
}

TEST_F(SceneTest, SurvivorsKeepTheirStateAndOldHandlesReadEmpty) {
    t.engine.load_scene(0);
    t.frames(1);
    auto& kept = t.engine.create_object("Kept");
    kept.add_component<Holder>().value = 42;
    t.engine.keep_across_loads(kept);
    // One belongs to the scene about to be replaced, so this handle must read empty after the load
    // while Kept lives on.
    core::Ref<core::GameObject> old_one(t.engine.active_scene()->find_root("One"));
    ASSERT_TRUE(old_one);

    t.engine.load_scene(1);
    t.frames(1);
    EXPECT_FALSE(old_one);
    core::GameObject* found = t.engine.find_path("/Kept");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->get_component<Holder>()->value, 42);
    EXPECT_TRUE(found->active_in_hierarchy());
}

TEST_F(SceneTest, AfterLoadNotificationComesAfterWakesAndBeforeStarts) {
    auto& kept = t.engine.create_object("Watcher");
    // The object is live, so awake runs here and the listener is registered before the load is
    // requested.
    kept.add_component<Listener>(journal);
    t.engine.keep_across_loads(kept);
    t.engine.load_scene(0);
    t.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"awake One", "loaded First", "start One"}));
}

TEST_F(SceneTest, CopiesRepointInsideReferencesAndKeepOutsideOnes) {
    auto& outside = t.engine.create_object("Outside");
    auto& tmpl = t.engine.templates().create("Level");
    auto& inner = tmpl.create_child("Inner");
    auto& holder = tmpl.add_component<Holder>();
    auto& inner_holder = inner.add_component<Holder>();
    // Inner and its component lie inside the template, so the copy must point at its own versions
    // of them. Outside does not, so the copy must go on pointing at the same object, from the list
    // as well as from the child's component.
    holder.target = core::Ref<core::GameObject>(inner);
    holder.list = {core::Ref<core::GameObject>(inner), core::Ref<core::GameObject>(outside)};
    holder.peer = core::Ref<Holder>(inner_holder);
    inner_holder.target = core::Ref<core::GameObject>(outside);

    auto& copy = t.engine.instantiate(tmpl, {1, 2, 3}, core::Quaternion::identity());
    auto* copied = copy.get_component<Holder>();
    auto* copied_inner = copy.find_child("Inner");
    ASSERT_NE(copied_inner, nullptr);
    EXPECT_EQ(copied->target.get(), copied_inner);
    EXPECT_EQ(copied->list[0].get(), copied_inner);
    EXPECT_EQ(copied->list[1].get(), &outside);
    EXPECT_EQ(copied->peer.get(), copied_inner->get_component<Holder>());
    EXPECT_EQ(copied_inner->get_component<Holder>()->target.get(), &outside);
    EXPECT_EQ(copy.transform().position(), (core::Vector3{1, 2, 3}));
    // The template stays as it was, outside every scene.
    EXPECT_EQ(holder.target.get(), &inner);
    // Copying must not wake the template or turn its references towards the copy.
    EXPECT_FALSE(tmpl.active_in_hierarchy());
}

// A template made on first copy stands empty until then, is made once, and a copy is of what it made.
TEST_F(SceneTest, ATemplateMadeOnFirstCopyIsMadeOnceWhenFirstCopiedOrAskedFor) {
    // Counts the runs of the function below, which is how the test tells made once from made for
    // each copy.
    int made = 0;
    auto make = [&made](core::GameObject& root) {
        ++made;
        // The reference to the new child lets each copy show that it points at its own Inner, even
        // when the template was filled only at that moment.
        root.add_component<Holder>().target = core::Ref<core::GameObject>(root.create_child("Inner"));
    };
    auto& copied = t.engine.templates().create("Copied");
    auto& looked_into = t.engine.templates().create("Looked Into");
    auto& dropped = t.engine.templates().create("Dropped");
    // Registering the function runs nothing: the count stays 0 and the roots stay empty.
    for (auto* root : {&copied, &looked_into, &dropped}) t.engine.make_on_first_copy(*root, make);
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(copied.children().empty());

    // The first copy fills the template and the second reuses it, so the count ends at 1 and the
    // template has one Inner, not two.
    for (int i = 0; i < 2; ++i) {
        auto& copy = t.engine.instantiate(copied, {}, core::Quaternion::identity());
        ASSERT_NE(copy.get_component<Holder>(), nullptr);
        EXPECT_EQ(copy.get_component<Holder>()->target.get(), copy.find_child("Inner"));
    }
    EXPECT_EQ(made, 1);
    EXPECT_EQ(copied.children().size(), 1u);

    // Asking directly makes the template without a copy. The second request finds it made, so the
    // count goes from 1 to 2 and not to 3.
    t.engine.make_template(looked_into);
    t.engine.make_template(looked_into);
    EXPECT_EQ(made, 2);
    EXPECT_NE(looked_into.find_child("Inner"), nullptr);

    // Destroying a template that was never copied must not run its function, and copying another
    // one afterwards must still work without making it again.
    t.engine.destroy(dropped);
    t.frames(1);
    t.engine.instantiate(*t.engine.templates().find_root("Copied"));
    EXPECT_EQ(made, 2);
}

TEST_F(SceneTest, FindingByTagChildNameTypeAndTheMainCamera) {
    auto& a = t.engine.create_object("A");
    auto& hidden_child = a.create_child("Deep");
    hidden_child.set_active(false);
    hidden_child.set_tag("Player");
    auto& b = t.engine.create_object("B");
    b.set_tag("Player");
    auto& cam = t.engine.create_object("Cam");
    cam.set_tag("MainCamera");
    cam.add_component<core::Camera>();

    EXPECT_EQ(t.engine.find_with_tag("Player"), &b);  // the inactive one is skipped
    // Below an inactive object nothing is found, however active it is itself; then hierarchy order,
    // the active scene before the survivors.
    auto& shut = t.engine.create_object("Shut");
    shut.set_active(false);
    // Inside is itself active, but its inactive parent keeps it out of the search.
    shut.create_child("Inside").set_tag("Player");
    // Created after B but found before it, because A's subtree comes first in the hierarchy.
    auto& first = a.create_child("First");
    first.set_tag("Player");
    auto& kept = t.engine.survivors().create("Kept");
    kept.set_tag("Player");
    EXPECT_EQ(t.engine.find_with_tag("Player"), &first);
    EXPECT_EQ(t.engine.find_all_with_tag("Player"), (std::vector<core::GameObject*>{&first, &b, &kept}));
    // With both scene objects hidden the search reaches the survivors, which come last.
    first.set_active(false);
    b.set_active(false);
    EXPECT_EQ(t.engine.find_with_tag("Player"), &kept);
    first.set_active(true);
    b.set_active(true);
    // Lookups by name and by path also return inactive objects, unlike those by tag.
    EXPECT_EQ(a.find_child("Deep"), &hidden_child);   // but found by name
    EXPECT_EQ(t.engine.find_path("/A/Deep"), &hidden_child);
    EXPECT_EQ(t.engine.find_object_of_type<core::Camera>(), cam.get_component<core::Camera>());
    EXPECT_EQ(t.engine.main_camera(), cam.get_component<core::Camera>());
    // Turning off the component is enough: the object is still active and tagged, yet there is no
    // main camera.
    cam.get_component<core::Camera>()->set_enabled(false);
    EXPECT_EQ(t.engine.main_camera(), nullptr);
}

// A kept lookup gives what find_with_tag gives, and looks again once what it kept is hidden, retagged
// or gone.
TEST_F(SceneTest, ATaggedObjectLooksAgainOnlyWhenTheOneItKeptIsNoLongerThere) {
    core::TaggedObject stop("direction");
    EXPECT_EQ(stop.find(t.engine), nullptr);
    auto& one = t.engine.create_object("One");
    one.set_tag("direction");
    auto& two = t.engine.create_object("Two");
    two.set_tag("direction");
    EXPECT_EQ(stop.find(t.engine), &one);
    one.set_active(false);
    EXPECT_EQ(stop.find(t.engine), &two);
    // One comes first in the hierarchy again, so a fresh search would return it. The kept object
    // still qualifies, so no new search is made.
    one.set_active(true);
    EXPECT_EQ(stop.find(t.engine), &two);  // kept while it stays
    two.set_tag("Untagged");
    EXPECT_EQ(stop.find(t.engine), &one);
    two.set_tag("direction");
    // Two was retagged just before this, so it is there to be found once the frame has removed the
    // kept object.
    t.engine.destroy(one);
    t.frames(1);
    EXPECT_EQ(stop.find(t.engine), &two);
}

// One that found nothing does not look again until something may have brought the tag back: each way an
// object becomes findable must end the wait.
TEST_F(SceneTest, ATaggedObjectThatFoundNoneSeesTheOneThatComesHoweverItComes) {
    core::TaggedObject stop("direction");
    auto& hidden = t.engine.create_object("Hidden");
    auto& marker = hidden.create_child("Marker");
    marker.set_tag("direction");
    // The marker itself stays active and tagged; only its parent hides it, which is the state the
    // first way starts from.
    hidden.set_active(false);
    auto& shown = t.engine.create_object("Shown");
    // Entry i here is paired with entry i of the hiding steps, and each hiding step undoes what
    // the way before it left behind. Reordering or inserting in one list means doing the same in
    // the other.
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"an ancestor shown", [&] { hidden.set_active(true); }},
        {"itself shown", [&] { marker.set_active(true); }},
        {"moved under a shown parent", [&] { marker.set_parent(&shown); }},
        {"tagged", [&] { marker.set_tag("direction"); }},
        {"made by a load", [&] {
             // The marker is untagged by now, so only the object made by the new scene can end the
             // wait.
             t.engine.set_build_list({{"Next", [](core::Scene& s) { s.create("Fresh").set_tag("direction"); }}});
             t.engine.load_scene(0);
             t.frames(1);
         }},
    };
    // Before each way, the marker is out of sight again (the first time it already is).
    const std::vector<std::function<void()>> hide = {
        [] {},
        [&] { marker.set_active(false); },
        [&] { hidden.set_active(false); },
        [&] { marker.set_tag("Untagged"); },
        [&] { marker.set_tag("Untagged"); },
    };
    for (std::size_t i = 0; i < ways.size(); ++i) {
        SCOPED_TRACE(ways[i].first);
        hide[i]();
        EXPECT_EQ(stop.find(t.engine), nullptr);
        // The second call asks when a miss is already known, so the way that follows has to end a
        // wait and not merely come before a first search.
        EXPECT_EQ(stop.find(t.engine), nullptr);
        ways[i].second();
        ASSERT_NE(stop.find(t.engine), nullptr);
    }
}

// Finding by tag looks at the tagged objects alone; it must still follow retags, copies, destruction
// and loads, and answer in hierarchy order, not in the order the objects were tagged.
TEST_F(SceneTest, FindingByTagFollowsRetagsCopiesLoadsAndHierarchyOrder) {
    // Gives paths in the order the engine returned them, so the comparisons check the order as
    // well as the members.
    auto names = [&](std::string_view tag) {
        std::vector<std::string> out;
        for (const core::GameObject* o : t.engine.find_all_with_tag(tag)) out.push_back(o->path());
        return out;
    };
    // Second is tagged before Inner although Inner comes first in the hierarchy, so an answer in
    // tagging order would fail the checks below.
    t.load({{"Level", [](core::Scene& s) {
        auto& first = s.create("First");
        s.create("Second").set_tag("T");
        first.create_child("Inner").set_tag("T");
    }}});
    EXPECT_EQ(t.engine.find_with_tag("T")->path(), "/First/Inner");
    EXPECT_EQ(names("T"), (std::vector<std::string>{"/First/Inner", "/Second"}));

    t.engine.find_path("/First/Inner")->set_tag("U");
    EXPECT_EQ(t.engine.find_with_tag("T")->path(), "/Second");
    EXPECT_EQ(t.engine.find_with_tag("U")->path(), "/First/Inner");

    // The copy brings its tag along and is found without a set_tag call, after the original.
    core::GameObject& copy = t.engine.instantiate(*t.engine.find_path("/Second"));
    EXPECT_EQ(names("T"), (std::vector<std::string>{"/Second", "/Second(Clone)"}));
    t.engine.destroy(*t.engine.find_path("/Second"));
    t.frames(1);
    EXPECT_EQ(names("T"), std::vector<std::string>{"/Second(Clone)"});

    // The copy has to survive the next load, both to be found behind the new scene's object and to
    // keep this reference valid for the last check.
    t.engine.keep_across_loads(copy);
    t.engine.set_build_list({{"Next", [](core::Scene& s) { s.create("Fresh").set_tag("T"); }}});
    t.engine.load_scene(0);
    t.frames(1);
    EXPECT_EQ(names("T"), (std::vector<std::string>{"/Fresh", "/Second(Clone)"}));
    // The only object tagged U belonged to the scene that was replaced, so the search must not
    // return it.
    EXPECT_EQ(t.engine.find_with_tag("U"), nullptr);
    t.engine.find_path("/Fresh")->set_active(false);
    EXPECT_EQ(t.engine.find_with_tag("T"), &copy);
}

TEST_F(SceneTest, RegistryReadsFieldsAndFindsTypesByName) {
    auto& o = t.engine.create_object("H");
    auto& h = o.add_component<Holder>();
    h.value = 5;
    h.list = {core::Ref<core::GameObject>(o)};
    const core::TypeInfo* type = t.engine.registry().find("Holder");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(core::to_text(type->find_field("value")->get(h)), "5");
    // A list reads as its length followed by the paths of its objects in brackets.
    EXPECT_EQ(core::to_text(type->find_field("list")->get(h)), "1 [/H]");
    EXPECT_TRUE(type->find_field("value")->set(h, core::Value(9)));
    EXPECT_EQ(h.value, 9);
    // A value of the wrong type is refused through the return value.
    EXPECT_FALSE(type->find_field("value")->set(h, core::Value(std::string("x"))));
}

}  // namespace

namespace {

// Both members are static, so the registry has to reach them without a component to read from.
struct Holdall : core::Component {
    static inline int counter = 3;
    static void bump() { ++counter; }
};

TEST(RegistryTest, StaticFieldsAndMethodsNeedNoInstance) {
    testing_support::TestEngine t;
    t.engine.registry().add<Holdall>("Holdall").static_field("counter", &Holdall::counter).method("bump", &Holdall::bump);
    const core::TypeInfo* type = t.engine.registry().find("Holdall");
    const core::FieldInfo* field = type->find_field("counter");
    // Stops the test before an empty getter could be called.
    ASSERT_TRUE(field->static_get);
    EXPECT_EQ(core::to_text(field->static_get()), "3");
    EXPECT_TRUE(field->static_set(core::Value(8)));
    EXPECT_EQ(Holdall::counter, 8);
    auto& o = t.engine.create_object("H");
    // The call still takes a component, though bump uses none of its state. The counter goes from
    // 3 to 8 through the setter and to 9 here.
    type->find_method("bump")->call(o.add_component<Holdall>(), {});
    EXPECT_EQ(Holdall::counter, 9);
}

}  // namespace
