// Window events through the input mapping (SDL events made by hand, no window needed), and the audio
// output with and without a device.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <SDL.h>

#include "frontend/desktop/audio_output.h"
#include "frontend/desktop/input_mapper.h"
#include "platform/audio/mixer.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphics.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_types.h"
#include "platform/vehicle/controls.h"
#include "support/temp_folder.h"
#include "support/test_engine.h"

namespace {

struct InputMapperTest : ::testing::Test {
    // Services outlive the engine they are provided on.
    services::Log service_log;
    input::Input input{service_log};
    vehicle::ControlSettings controls;
    testing_support::TestEngine t;
    ui::EventSystem& events = t.engine.add_module<ui::EventSystem>(t.engine);
    std::unique_ptr<frontend::InputMapper> mapper;
    int clicks = 0;
    core::GameObject* canvas = nullptr;

    void SetUp() override {
        ui::register_ui_types(t.engine.registry());
        t.engine.provide(input);
        t.engine.provide(controls);
        t.load([this](core::Scene& s) {
            canvas = &s.create("Canvas");
            canvas->add_component<ui::Canvas>();
        });
        mapper = std::make_unique<frontend::InputMapper>(t.engine, t.log);
    }

    core::GameObject& element(std::string name, ui::Vector2 centre, ui::Vector2 size = {100, 100}) {
        auto& o = canvas->create_child(std::move(name));
        o.add_component<ui::RectTransform>().set_fixed({0, 0}, centre, size);
        o.add_component<ui::Image>();
        return o;
    }
    ui::Button& button(std::string name, ui::Vector2 centre) {
        auto& b = element(std::move(name), centre).add_component<ui::Button>();
        b.on_click([this] { ++clicks; });
        return b;
    }

    // One frame of the front-end: the window is 640 x 360 points shown on 1280 x 720 pixels.
    void frame(std::initializer_list<SDL_Event> events_of_frame) {
        mapper->begin_frame({1280, 720}, {640, 360});
        for (const SDL_Event& e : events_of_frame) mapper->handle(e);
        mapper->end_frame();
        t.engine.frame(1.0f / 60.0f);
    }
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    static SDL_Event key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        return e;
    }
};

// set_fixed places by the element's pivot at its anchor: {0,0} anchors put the top-left corner there.
TEST_F(InputMapperTest, ClickOnAButtonGoesToTheUiNotToTheGame) {
    button("Pause", {100, 100});  // covers 100..200 pixels of a 1280-wide reference at scale 1
    // Window points are half the pixels: 75,75 points is 150,150 pixels, inside the button.
    frame({mouse(SDL_MOUSEMOTION, 75, 75), mouse(SDL_MOUSEBUTTONDOWN, 75, 75)});
    EXPECT_EQ(input.touch_count(), 0u);
    EXPECT_TRUE(input.mouse_button(input::MouseButton::Left));
    frame({mouse(SDL_MOUSEBUTTONUP, 75, 75)});
    EXPECT_EQ(clicks, 1);
    // Mouse positions reach the game in pixels from the bottom-left.
    EXPECT_EQ(input.mouse_position(), (core::Vector2{150, 570}));
}

TEST_F(InputMapperTest, PressOutsideTheUiIsTheGamesTouch) {
    button("Pause", {100, 100});
    frame({mouse(SDL_MOUSEBUTTONDOWN, 300, 200)});
    ASSERT_EQ(input.touch_count(), 1u);
    EXPECT_EQ(input.touch(0)->phase, input::TouchPhase::Began);
    EXPECT_EQ(input.touch(0)->position, (core::Vector2{600, 320}));
    frame({mouse(SDL_MOUSEMOTION, 310, 200)});
    EXPECT_EQ(input.touch(0)->phase, input::TouchPhase::Moved);
    EXPECT_EQ(input.touch(0)->delta, (core::Vector2{20, 0}));
    frame({mouse(SDL_MOUSEBUTTONUP, 310, 200)});
    EXPECT_EQ(input.touch(0)->phase, input::TouchPhase::Ended);
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputMapperTest, FingersReachTheUiAndTheGame) {
    button("Gas", {100, 100});
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 77;
    down.tfinger.x = 150.0f / 1280;
    down.tfinger.y = 150.0f / 720;
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    frame({down});
    ASSERT_EQ(input.touch_count(), 1u);
    EXPECT_EQ(input.touch(0)->id, 0);
    frame({up});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputMapperTest, KeysReachTheGameAndEscPressesTheShownPauseOrBackButton) {
    frame({key(SDLK_UP, true), key(SDLK_a, true)});
    EXPECT_TRUE(input.key(input::Key::Up));
    EXPECT_TRUE(input.key(input::Key::A));
    frame({key(SDLK_UP, false)});
    EXPECT_FALSE(input.key(input::Key::Up));
    EXPECT_TRUE(input.key_released(input::Key::Up));

    // Only a shown, clickable button that pauses or goes back; the top-most one.
    button("Play", {400, 100});
    frame({key(SDLK_ESCAPE, true), key(SDLK_ESCAPE, false)});
    EXPECT_EQ(clicks, 0);
    auto& pause = button("Pause Button", {100, 100});
    pause.interactable = false;
    frame({key(SDLK_ESCAPE, true), key(SDLK_ESCAPE, false)});
    EXPECT_EQ(clicks, 0);
    pause.interactable = true;
    int backs = 0;
    auto& back = element("Panel Back", {600, 300}).add_component<ui::Button>();
    back.on_click([&backs] { ++backs; });
    frame({key(SDLK_ESCAPE, true), key(SDLK_ESCAPE, false)});
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(clicks, 0);
    back.game_object().set_active(false);
    frame({key(SDLK_ESCAPE, true), key(SDLK_ESCAPE, false)});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputMapperTest, TypingGoesToTheFocusedFieldAndEscEndsTheEditing) {
    button("Back", {600, 100});
    auto& field_object = element("Name", {100, 100});
    auto& field = field_object.add_component<ui::InputField>();
    frame({mouse(SDL_MOUSEBUTTONDOWN, 75, 75), mouse(SDL_MOUSEBUTTONUP, 75, 75)});
    ASSERT_TRUE(field.focused());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "Ana");
    frame({text, key(SDLK_BACKSPACE, true)});
    EXPECT_EQ(field.text(), "An");
    frame({key(SDLK_ESCAPE, true)});
    EXPECT_FALSE(field.focused());
    EXPECT_EQ(clicks, 0);  // Esc went to the field, not to the back button
}

TEST_F(InputMapperTest, TiltFollowsTheMouseAcrossTheWindowOnlyWithTheTiltScheme) {
    frame({mouse(SDL_MOUSEMOTION, 640, 100)});  // the right edge
    EXPECT_EQ(input.tilt(), (core::Vector3{0, 0, -1}));
    controls.set_scheme(vehicle::ControlScheme::Tilt);
    frame({mouse(SDL_MOUSEMOTION, 640, 100)});
    EXPECT_NEAR(input.tilt().x, 0.4f, 1e-5f);
    frame({mouse(SDL_MOUSEMOTION, 160, 100)});  // a quarter across: half left
    EXPECT_NEAR(input.tilt().x, -0.2f, 1e-5f);
    EXPECT_NEAR(input.tilt().z, -std::sqrt(1 - 0.04f), 1e-5f);
}

// A game controller (SDL's virtual one) steers, brakes and pauses; with the tilt scheme its stick is the
// tilt. Events come from SDL's own queue, as in the window's loop.
TEST_F(InputMapperTest, GameControllerDrivesAndItsStartButtonPauses) {
    button("Pause Button", {100, 100});
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    auto pump = [&] {
        SDL_JoystickUpdate();
        std::vector<SDL_Event> events;
        SDL_Event e;
        while (SDL_PollEvent(&e)) events.push_back(e);
        mapper->begin_frame({1280, 720}, {640, 360});
        for (const SDL_Event& ev : events) mapper->handle(ev);
        mapper->end_frame();
        t.engine.frame(1.0f / 60.0f);
    };
    pump();
    ASSERT_TRUE(input.gamepad_connected());
    SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(pad, nullptr);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    pump();
    EXPECT_FLOAT_EQ(input.axis(input::GamepadAxis::Steer), -1.0f);
    EXPECT_FLOAT_EQ(input.axis(input::GamepadAxis::Brake), 1.0f);
    EXPECT_TRUE(input.gamepad_button(input::GamepadButton::South));

    controls.set_scheme(vehicle::ControlScheme::Tilt);
    pump();
    EXPECT_NEAR(input.tilt().x, -0.4f, 1e-5f);

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
    pump();
    EXPECT_EQ(clicks, 1);

    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_FALSE(input.gamepad_connected());
}

// No sound card and no sound server is silence without asking the sound library, in one line of ours;
// any sign of a card, a server or a set-up of the user's own is tried.
TEST(AudioOutputTest, AMachineWithoutSoundPlaysSilentInOneLine) {
    testing_support::TempFolder dir;
    const auto write = [&](const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file;
    };
    frontend::SoundPlaces none;
    none.cards = write(dir.path() / "proc" / "cards", "--- no soundcards ---\n");
    none.runtime_dir = dir.path() / "run";
    none.alsa_configs = {dir.path() / "asound.conf"};
    EXPECT_EQ(frontend::find_no_sound_reason(none),
              "no sound card in " + none.cards.string() + " and no sound server");
    frontend::SoundPlaces missing = none;
    missing.cards = dir.path() / "no-proc" / "cards";
    EXPECT_NE(frontend::find_no_sound_reason(missing), "");

    frontend::SoundPlaces card = none, server = none, config = none, named = none;
    card.cards = write(dir.path() / "card" / "cards", " 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n");
    server.runtime_dir = write(dir.path() / "run2" / "pipewire-0", "").parent_path();
    config.alsa_configs.push_back(write(dir.path() / "home" / ".asoundrc", "pcm.!default null\n"));
    named.named = true;
    for (const auto* p : {&card, &server, &config, &named}) EXPECT_EQ(frontend::find_no_sound_reason(*p), "");

    testing_support::TestEngine t;
    audio::Mixer& mixer = t.engine.add_module<audio::Mixer>(t.engine.time(), t.log);
    const auto before = t.sink->records().size();
    EXPECT_EQ(frontend::AudioOutput::open(mixer, t.log, none), nullptr);
    EXPECT_FALSE(mixer.output_attached());
    ASSERT_EQ(t.sink->records().size(), before + 1);
    EXPECT_NE(t.sink->records().back().text.find("playing silent"), std::string::npos);
}

// A driver that does not exist is no sound at all, and the mixer keeps its own timing; the dummy driver
// is a device, and the mixer is fed by its callback.
TEST(AudioOutputTest, NoDeviceIsSilenceAndADeviceIsFed) {
    testing_support::TestEngine t;
    audio::Mixer& mixer = t.engine.add_module<audio::Mixer>(t.engine.time(), t.log);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(frontend::AudioOutput::open(mixer, t.log), nullptr);
    EXPECT_FALSE(mixer.output_attached());
    EXPECT_TRUE(t.logged("playing silent"));

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        auto out = frontend::AudioOutput::open(mixer, t.log);
        ASSERT_NE(out, nullptr);
        EXPECT_TRUE(mixer.output_attached());
        EXPECT_EQ(mixer.output_rate(), out->rate());
    }
    EXPECT_FALSE(mixer.output_attached());
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
