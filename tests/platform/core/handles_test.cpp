// Weak handles stay safe when the memory of what they named is used again.

#include <gtest/gtest.h>

#include <vector>

#include "support/test_engine.h"

namespace {

struct Part : core::Component {
    int value = 0;
};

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

}  // namespace
