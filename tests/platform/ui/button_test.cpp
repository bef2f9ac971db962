/*
 * Clicks buttons from code and checks what runs: bindings, which name a method on a target
 * component and may carry an argument, and code listeners added with on_click(). A click first has
 * to pass the button's own checks, then the bindings run in the order they were bound, then the
 * listeners. Failures inside a binding show up in the log and do not turn the click into a refused
 * one. The last test follows both kinds through a template copy, where bindings survive and code
 * listeners do not.
 */
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace {

using ui_testing::Recorder;
using ui_testing::UiTest;

using ButtonTest = UiTest;

TEST_F(ButtonTest, ClicksFireOnlyWhenShownEnabledAndInteractable) {
    struct Case {
        const char* name;
        void (*setup)(core::GameObject& panel, core::GameObject& button, ui::Button& b);
        const char* reason;  // empty: the click fires
    };
    // When a parent is what hides the button, the reason names that parent as well, so the two
    // hidden cases give different texts.
    const Case cases[] = {
        {"shown", [](core::GameObject&, core::GameObject&, ui::Button&) {}, ""},
        {"hidden itself", [](core::GameObject&, core::GameObject& o, ui::Button&) { o.set_active(false); },
         "button /Canvas/Panel/Play is hidden"},
        {"panel hidden", [](core::GameObject& p, core::GameObject&, ui::Button&) { p.set_active(false); },
         "button /Canvas/Panel/Play is hidden (/Canvas/Panel is inactive)"},
        {"not interactable", [](core::GameObject&, core::GameObject&, ui::Button& b) { b.interactable = false; },
         "button /Canvas/Panel/Play is not interactable"},
        {"component disabled", [](core::GameObject&, core::GameObject&, ui::Button& b) { b.set_enabled(false); },
         "button /Canvas/Panel/Play: its Button component is disabled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A world per case keeps one setup's hidden or disabled objects away from the next, and
        // the paths in the reasons stay the same.
        ui_testing::UiWorld fresh;
        core::GameObject& canvas = fresh.canvas();
        core::GameObject& panel = canvas.create_child("Panel");
        core::GameObject& button = panel.create_child("Play");
        auto& b = button.add_component<ui::Button>();
        auto& rec = canvas.add_component<Recorder>();
        b.bind(rec, "ping");
        int code_calls = 0;
        b.on_click([&] { ++code_calls; });

        c.setup(panel, button, b);
        const bool fires = std::string(c.reason).empty();
        EXPECT_EQ(b.blocked_reason(), c.reason);
        EXPECT_EQ(b.click(), fires);
        EXPECT_EQ(rec.calls.size(), fires ? 1u : 0u);
        EXPECT_EQ(code_calls, fires ? 1 : 0);
        // A refused click is silent; the caller learns of it from the return value and from
        // blocked_reason().
        EXPECT_EQ(fresh.log_lines(), 0u);
    }
}

TEST_F(ButtonTest, BindingsCallRegisteredMethodsWithEachArgumentKind) {
    struct Case {
        const char* method;
        core::Arg arg;
        const char* call;   // what the recorder saw, or null
        const char* error;  // the logged line's tail, or null
    };
    // Numbers convert between int and float, with 2.7 cut to 2 and not rounded. A missing argument
    // becomes 0 or an empty string. Strings and numbers do not convert into each other, so "3" is
    // refused for an int, and a method without a parameter refuses an argument.
    const Case cases[] = {
        {"ping", {}, "ping", nullptr},
        {"take_int", 3, "int 3", nullptr},
        {"take_int", 2.7f, "int 2", nullptr},
        {"take_int", {}, "int 0", nullptr},
        {"take_float", 2.5f, "float 2.500000", nullptr},
        {"take_float", 4, "float 4.000000", nullptr},
        {"take_string", std::string("Ana"), "string Ana", nullptr},
        {"take_string", {}, "string ", nullptr},
        {"missing", {}, nullptr, "Recorder on /Canvas has no method \"missing\""},
        {"take_int", std::string("3"), nullptr, "Recorder.take_int takes an int, but is bound with a string (3)"},
        {"take_string", 5, nullptr, "Recorder.take_string takes a string, but is bound with an int (5)"},
        {"ping", 1, nullptr, "Recorder.ping takes no argument, but is bound with an int (1)"},
    };
    auto& rec = canvas().add_component<Recorder>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        core::GameObject& o = canvas().create_child("B");
        auto& b = o.add_component<ui::Button>();
        b.bind(rec, c.method, c.arg);
        // The recorder and the log are shared by the cases, so both are emptied here; the checks
        // below read entry 0 and expect a single one.
        rec.calls.clear();
        te.sink->clear();

        EXPECT_TRUE(b.click());  // a broken binding is logged; the click itself happened
        if (c.call) {
            ASSERT_EQ(rec.calls.size(), 1u);
            EXPECT_EQ(rec.calls[0], c.call);
            EXPECT_EQ(log_lines(), 0u);
        } else {
            EXPECT_TRUE(rec.calls.empty());
            ASSERT_EQ(log_lines(), 1u);
            EXPECT_EQ(te.sink->records()[0].text, std::string("button /Canvas/B: ") + c.error);
        }
    }
}

TEST_F(ButtonTest, BindingsRunInOrderBeforeCodeListenersAndAGoneTargetIsLogged) {
    core::GameObject& o = canvas().create_child("Next");
    auto& b = o.add_component<ui::Button>();
    core::GameObject& holder = canvas().create_child("Holder");
    auto& gone = holder.add_component<Recorder>();
    auto& rec = canvas().add_component<Recorder>();
    std::vector<std::string> order;

    b.bind(rec, "take_int", 1);
    b.bind(gone, "ping");
    b.bind(rec, "take_int", 2);
    // Notes how many recorder calls exist when the listener runs: "code 2" proves that both live
    // bindings ran before it.
    b.on_click([&] { order.push_back("code " + std::to_string(rec.calls.size())); });
    // The second argument ties the listener to a component's life, here one that is destroyed
    // before the click.
    b.on_click([&] { order.push_back("owned"); }, gone);
    te.engine.destroy(holder);
    te.frames(1);

    EXPECT_TRUE(b.click());
    // The dead target sits between the two live bindings, so this also shows that it does not stop
    // the ones after it.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"int 1", "int 2"}));
    EXPECT_EQ(order, (std::vector<std::string>{"code 2"}));  // the owned listener died with its owner
    EXPECT_EQ(logged_count("button /Canvas/Next: the target of \"ping\" is gone"), 1u);

    b.remove_listeners();
    EXPECT_TRUE(b.click());
    EXPECT_EQ(order.size(), 1u);
    // Two calls from the first click and two from the second, which no listener saw.
    EXPECT_EQ(rec.calls.size(), 4u);  // the scene data's bindings stay
}

TEST_F(ButtonTest, TemplateCopiesRepointBindingsInsideTheCopyAndDropCodeListeners) {
    auto& outside = canvas().add_component<Recorder>();
    core::GameObject& tmpl = te.engine.templates().create("Row");
    auto& inside = tmpl.add_component<Recorder>();
    core::GameObject& label = tmpl.create_child("Label");
    auto& text = label.add_component<ui::Text>();
    auto& b = tmpl.create_child("Buy").add_component<ui::Button>();
    // One target lies inside the template and one outside. In the copy the first must become the
    // copy's own Recorder, while the second still points to the same object.
    b.bind(inside, "take_int", 7);
    b.bind(outside, "ping");
    b.target_graphic = text;
    int code_calls = 0;
    b.on_click([&] { ++code_calls; });

    core::GameObject& copy = te.engine.instantiate(tmpl, &canvas());
    auto* copied = copy.find_child("Buy")->get_component<ui::Button>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->click());
    EXPECT_EQ(copy.get_component<Recorder>()->calls, (std::vector<std::string>{"int 7"}));
    // Had the binding kept its old target, the call would have landed here, on the template.
    EXPECT_TRUE(inside.calls.empty());
    EXPECT_EQ(outside.calls, (std::vector<std::string>{"ping"}));
    EXPECT_EQ(code_calls, 0);
    // Plain component references follow the same rule as binding targets: the copy's button points
    // to the copy's label.
    EXPECT_EQ(copied->target_graphic.get(), copy.find_child("Label")->get_component<ui::Text>());

    // Reads the bindings through the registry's field, as text: their count, then type and method,
    // with the argument in brackets where there is one.
    const core::Value listed = te.engine.registry().find("Button")->find_field("on_click")->get(*copied);
    EXPECT_EQ(core::to_text(listed), "2 [Recorder.take_int(7), Recorder.ping]");
}

}  // namespace
