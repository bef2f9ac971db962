// Weak handles stay safe when the memory of what they named is used again, and the engine's lists of
// live components by type follow every way of coming alive and going.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/test_engine.h"

namespace {

struct Part : core::Component {
    int value = 0;
};
struct SpecialPart : Part {};

TEST(HandlesTest, AHandleStaysEmptyWhenANewComponentTakesTheMemoryOfItsOwn) {
    testing_support::TestEngine t;
    auto& holder = t.engine.create_object("Holder");
    std::vector<core::Ref<Part>> gone;
    for (int i = 0; i < 50; ++i) gone.emplace_back(holder.add_component<Part>());
    for (auto& ref : gone) t.engine.destroy(*ref);
    t.frames(1);

    std::vector<core::Ref<Part>> fresh;
    for (int i = 0; i < 50; ++i) {
        Part& p = holder.add_component<Part>();
        p.value = i;
        fresh.emplace_back(p);
    }
    for (const auto& ref : gone) EXPECT_FALSE(ref);
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(fresh[std::size_t(i)]);
        EXPECT_EQ(fresh[std::size_t(i)]->value, i);
    }
}

// A script's `Part.field` names the first enabled component of that type, or of one derived from it,
// on an active object, in hierarchy order; whether a component is one is asked once for each type met.
TEST(HandlesTest, TheLiveComponentOfATypeIsTheFirstEnabledOneOfItOrOfADerivedType) {
    struct Other : core::Component {};
    testing_support::TestEngine t;
    t.engine.registry().add<Part>("Part");
    const core::TypeInfo& part = *t.engine.registry().find("Part");
    auto& off = t.engine.create_object("Off");
    off.add_component<Part>();
    off.set_active(false);
    auto& a = t.engine.create_object("A");
    a.add_component<Other>();
    a.add_component<Part>().set_enabled(false);
    a.add_component<Other>();
    auto& b = t.engine.create_object("B");
    b.add_component<Other>();
    SpecialPart& special = b.add_component<SpecialPart>();
    Part& plain = t.engine.create_object("C").add_component<Part>();
    EXPECT_EQ(t.engine.live_component(part), &special);
    special.set_enabled(false);
    EXPECT_EQ(t.engine.live_component(part), &plain);
    plain.game_object().set_active(false);
    EXPECT_EQ(t.engine.live_component(part), nullptr);
}

TEST(HandlesTest, LiveComponentsOfATypeAreTheEnabledOnesOnActiveObjects) {
    testing_support::TestEngine t;
    auto live = [&] {
        std::vector<std::string> names;
        for (const core::Component* c : t.engine.live_of_type<Part>()) names.push_back(c->game_object().name());
        std::sort(names.begin(), names.end());
        return names;
    };
    auto& a = t.engine.create_object("A");
    Part& pa = a.add_component<Part>();
    auto& b = a.create_child("B");
    b.add_component<Part>();
    auto& c = t.engine.create_object("C");
    c.add_component<SpecialPart>();  // a derived type is a type of its own
    EXPECT_EQ(live(), (std::vector<std::string>{"A", "B"}));

    pa.set_enabled(false);
    EXPECT_EQ(live(), (std::vector<std::string>{"B"}));
    a.set_active(false);
    EXPECT_EQ(live(), std::vector<std::string>{});
    pa.set_enabled(true);
    a.set_active(true);
    EXPECT_EQ(live(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(t.engine.live_of_type<SpecialPart>().size(), 1u);

    t.engine.destroy(b);
    t.frames(1);
    EXPECT_EQ(live(), (std::vector<std::string>{"A"}));
    t.load([](core::Scene&) {});
    EXPECT_TRUE(t.engine.live_of_type<Part>().empty());
}

}  // namespace
