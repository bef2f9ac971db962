/*
 * Drives simulated pointers and key input through the event system and checks which element
 * responds. The fixture builds a full-screen touch area with a button above it, both on the canvas
 * inherited from the UI fixture. Input goes in as screen pixels, and the tests read the results
 * from button states, click counts, recorded strings and field text. A press picks its target on
 * the way down, and the matching release goes back to that target, so the order of down, move and
 * up calls matters.
 */
#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <functional>

#include "ui_fixture.h"

namespace {

using ui::Vector2;

// A touch area that records what reaches it, as a camera's drag field would.
struct TouchArea : core::Component, ui::PointerHandler {
    std::vector<std::string> seen;
    void on_pointer_down(const ui::PointerEvent& e) override {
        // The position is recorded as the event carries it, in screen pixels: a press at x 200
        // reads "down 3 200", although that is about 133 in reference pixels.
        seen.push_back("down " + std::to_string(e.pointer_id) + " " + std::to_string(int(e.position.x)));
    }
    void on_pointer_up(const ui::PointerEvent& e) override {
        seen.push_back("up " + std::to_string(e.pointer_id) + " " + std::to_string(int(e.position.x)));
    }
};

using ui_testing::UiWorld;

// A transparent touch area over the whole screen with a labelled button on top of it.
struct PlayScreen : UiWorld {
    // This initializer needs the engine, which exists by then because the UiWorld base is
    // constructed before the members here.
    ui::EventSystem& events = te.engine.add_module<ui::EventSystem>(te.engine);
    core::GameObject* area_ = nullptr;
    TouchArea* touch = nullptr;
    ui::Button* play = nullptr;
    int clicks = 0;

    PlayScreen() {
        te.engine.registry().add<TouchArea>("TouchArea");
        events.set_screen_size({1920, 1080});  // 1.5 screen pixels per reference pixel
        area_ = &canvas().create_child("TouchField");
        // The image gives the area a graphic to be hit on; a fully transparent colour does not
        // stop it from taking presses. With no RectTransform the area fills the canvas.
        area_->add_component<ui::Image>().color = core::Color::clear();
        touch = &area_->add_component<TouchArea>();
        // Created after the touch area, so it lies on top. At scale 1.5 it covers x 810 to 1110
        // and y 465 to 615 on the screen.
        core::GameObject& button = element(canvas(), "Play", {640, 360}, {200, 100});
        button.add_component<ui::Image>();
        play = &button.add_component<ui::Button>();
        // The callback holds this, so a PlayScreen must stay where it was constructed; the tests
        // hand it around by reference.
        play->on_click([this] { ++clicks; });
        // The centre counts from the button's top-left corner, so the label covers the button
        // exactly and a tap there has to find its way from the text to the parent button.
        element(button, "Label", {100, 50}, {200, 100}).add_component<ui::Text>().text = "Play";
    }
};

struct EventsTest : ::testing::Test, PlayScreen {};

constexpr Vector2 kOnButton{960, 540};  // screen pixels
constexpr Vector2 kBesideButton{200, 540};

TEST_F(EventsTest, PressesReachTheTopMostElementThatTakesThem) {
    struct Case {
        const char* name;
        // Null where the screen is used as built; the loop tests for that before calling it.
        std::function<void(PlayScreen&)> setup;
        Vector2 down, up;
        int clicks;
        std::vector<std::string> touch;
    };
    const Case cases[] = {
        {"a tap on the label clicks its button", nullptr, kOnButton, kOnButton, 1, {}},
        {"released off the button: no click", nullptr, kOnButton, kBesideButton, 0, {}},
        {"beside the button: the touch area", nullptr, kBesideButton, {300, 540}, 0, {"down 3 200", "up 3 300"}},
        {"a touch area pressed keeps the release wherever it is", nullptr, kBesideButton, kOnButton, 0,
         {"down 3 200", "up 3 960"}},
        {"a non-interactable button still takes the press",
         [](PlayScreen& t) { t.play->interactable = false; }, kOnButton, kOnButton, 0, {}},
        {"a hidden button lets it through", [](PlayScreen& t) { t.play->game_object().set_active(false); }, kOnButton,
         kOnButton, 0, {"down 3 960", "up 3 960"}},
        {"graphics that are no raycast targets let it through",
         [](PlayScreen& t) {
             // Label and image cover the same rectangle, so both have to stop being targets before
             // the press can fall through to the touch area.
             t.play->game_object().get_component<ui::Image>()->raycast_target = false;
             t.play->game_object().find_child("Label")->get_component<ui::Text>()->raycast_target = false;
         },
         kOnButton, kOnButton, 0, {"down 3 960", "up 3 960"}},
        {"a disabled touch area gets nothing", [](PlayScreen& t) { t.touch->set_enabled(false); }, kBesideButton,
         kBesideButton, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh screen per case, separate from the fixture's own, so clicks, records and changed
        // flags do not leak into the next case.
        PlayScreen t;
        if (c.setup) c.setup(t);
        t.events.pointer_down(3, c.down);
        t.events.pointer_up(3, c.up);
        EXPECT_EQ(t.clicks, c.clicks);
        EXPECT_EQ(t.touch->seen, c.touch);
    }
}

TEST_F(EventsTest, ButtonsShowHoverAndPressAndPointersStaySeparate) {
    EXPECT_EQ(play->state(), ui::ButtonState::Normal);
    // The move returns true because the pointer is over an element that takes it.
    EXPECT_TRUE(events.pointer_move(-1, kOnButton));
    EXPECT_EQ(play->state(), ui::ButtonState::Highlighted);
    events.pointer_down(-1, kOnButton);
    EXPECT_EQ(play->state(), ui::ButtonState::Pressed);
    // Leaving with the press still held shows Normal but does not cancel the press: coming back
    // shows Pressed again, and the release there still clicks.
    events.pointer_move(-1, kBesideButton);
    EXPECT_EQ(play->state(), ui::ButtonState::Normal);
    events.pointer_move(-1, kOnButton);
    EXPECT_EQ(play->state(), ui::ButtonState::Pressed);

    // A second finger on the touch area meanwhile.
    events.pointer_down(0, kBesideButton);
    events.pointer_up(0, kBesideButton);
    EXPECT_EQ(touch->seen, (std::vector<std::string>{"down 0 200", "up 0 200"}));
    EXPECT_EQ(clicks, 0);

    events.pointer_up(-1, kOnButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(play->state(), ui::ButtonState::Highlighted);  // the mouse still hovers
    events.pointer_up(-1, kOnButton);  // an up without a down clicks nothing
    EXPECT_EQ(clicks, 1);

    // A touch that ends leaves nothing highlighted.
    events.pointer_move(-1, kBesideButton);
    // The mouse was moved off the button first; left there, its hover would keep the button
    // highlighted after this touch ends.
    events.pointer_down(1, kOnButton);
    events.pointer_up(1, kOnButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(play->state(), ui::ButtonState::Normal);
    play->interactable = false;
    // The state follows the flag at once, with no pointer event in between.
    EXPECT_EQ(play->state(), ui::ButtonState::Disabled);
}

TEST_F(EventsTest, PointerListenersCallBackAndBindByName) {
    // Leaves the listener added next as the enabled handler on this area.
    area_->get_component<TouchArea>()->set_enabled(false);
    auto& listener = area_->add_component<ui::PointerListener>();
    auto& rec = canvas().add_component<ui_testing::Recorder>();
    // A binding names its target, a method and a fixed argument. The names resolve because UiWorld
    // registers Recorder's methods, so a rename there breaks these calls.
    listener.down_bindings.push_back({rec, "take_int", 1});
    listener.up_bindings.push_back({rec, "take_string", std::string("up")});
    std::vector<std::string> seen;
    listener.on_down([&](const ui::PointerEvent& e) { seen.push_back("down " + std::to_string(e.pointer_id)); }, rec);

    events.pointer_down(2, kBesideButton);
    // Held while the finger is down, wherever it goes, so that a pedal can show it is pressed.
    events.pointer_move(2, kOnButton);
    EXPECT_TRUE(events.held(*area_));
    // The finger is over the button now, but holding belongs to the element that took the press,
    // not to the one underneath.
    EXPECT_FALSE(events.held(play->game_object()));
    events.pointer_up(2, kBesideButton);
    EXPECT_FALSE(events.held(*area_));
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"int 1", "string up"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"down 2"}));
}

TEST_F(EventsTest, InputFieldsTakeTheFocusAndTheTyping) {
    core::GameObject& o = element(canvas(), "UserName", {640, 100}, {400, 60});
    o.add_component<ui::Image>();
    auto& field = o.add_component<ui::InputField>();
    // Counts characters, not bytes: the third step below ends with five characters in ten bytes.
    field.character_limit = 5;
    field.text_component = o.create_child("Text").add_component<ui::Text>();
    auto& hint = o.create_child("Placeholder").add_component<ui::Text>();
    field.placeholder = hint;
    std::vector<std::string> changes;
    field.on_value_changed([&](const std::string& t) { changes.push_back(t); });

    EXPECT_FALSE(events.text_input("x"));  // nothing has the focus
    // The field spans y 70 to 130 in reference pixels, which is 105 to 195 on the screen, so this
    // press hits its middle.
    events.pointer_down(-1, {960, 150});
    events.pointer_up(-1, {960, 150});
    ASSERT_EQ(events.focused_field(), &field);
    EXPECT_TRUE(field.focused());
    // Focus alone does not hide the placeholder; it goes once there is text.
    EXPECT_TRUE(hint.enabled());

    struct Step {
        const char* typed;  // null: a backspace
        const char* text;
    };
    // The steps build on each other. The third has room for two more characters, so the "!" is
    // cut; the backspace then removes three bytes, and the "a" fills the freed place. The last
    // expected string is split before "a" because that is a hex digit and would otherwise extend
    // the \xb1 escape.
    const Step steps[] = {
        {"Zo", "Zo"},
        {"\xc3\xab", "Zo\xc3\xab"},           // one character, two bytes
        {"\xe6\x9d\xb1\xe4\xba\xac!", "Zo\xc3\xab\xe6\x9d\xb1\xe4\xba\xac"},  // cut at five characters
        {nullptr, "Zo\xc3\xab\xe6\x9d\xb1"},   // a backspace takes the whole character
        {"a\nb", "Zo\xc3\xab\xe6\x9d\xb1" "a"},  // the newline is left out, then the field is full
    };
    for (const Step& s : steps) {
        if (s.typed) events.text_input(s.typed);
        else events.key(ui::EditKey::Backspace);
        EXPECT_EQ(field.text(), s.text);
        EXPECT_EQ(field.text_component->text, s.text);
    }
    EXPECT_FALSE(hint.enabled());
    // One callback per edit, not per character: "Zo" adds two characters but one change.
    EXPECT_EQ(changes.size(), 5u);
    // The one byte is the newline; characters cut by the limit are not counted in this message.
    EXPECT_EQ(logged_count("input field /Canvas/UserName: left out 1 bytes of control characters or invalid UTF-8"), 1u);

    // A press elsewhere ends the editing.
    events.pointer_down(-1, kBesideButton);
    EXPECT_EQ(events.focused_field(), nullptr);
    EXPECT_FALSE(field.focused());
    EXPECT_FALSE(events.text_input("x"));
}

TEST_F(EventsTest, SetTextKeepsTheLimitAndDropsInvalidBytes) {
    core::GameObject& o = canvas().create_child("Name");
    auto& field = o.add_component<ui::InputField>();
    struct Case {
        // Zero and negative values both mean no limit.
        int limit;
        std::string in;
        std::string out;
        // Set for dropped bytes only: cutting "Driver" to "Driv" logs nothing.
        bool logged;
    };
    // An invalid sequence goes as a whole and its neighbours join up: the surrogate's three bytes
    // vanish and leave "surgate". In the limit 3 case four-byte characters count as one each, so
    // twelve bytes remain.
    const Case cases[] = {
        {0, "Anything goes", "Anything goes", false},
        {4, "Driver", "Driv", false},
        {-1, "no limit", "no limit", false},
        {10, "bad\xff\xfe byte", "bad byte", true},
        {10, "over\xc0\xaflong", "overlong", true},        // an overlong '/'
        {10, "sur\xed\xa0\x80gate", "surgate", true},       // a UTF-16 surrogate
        {3, "\xf0\x9f\x9a\x8c\xf0\x9f\x9a\x8c\xf0\x9f\x9a\x8c\xf0\x9f\x9a\x8c", "\xf0\x9f\x9a\x8c\xf0\x9f\x9a\x8c\xf0\x9f\x9a\x8c", false},
        {0, "", "", false},
    };
    for (const Case& c : cases) {
        // Emptied per case, since the check below counts every record in the sink; several bad
        // bytes in one call still give one line.
        te.sink->clear();
        field.character_limit = c.limit;
        field.set_text(c.in);
        EXPECT_EQ(field.text(), c.out) << c.in;
        EXPECT_EQ(log_lines(), c.logged ? 1u : 0u) << c.in;
    }
}

}  // namespace
