#pragma once
// The one way pointers and typing reach the UI. The front-end feeds it window events (mouse as pointer
// id -1, touches by index); the headless runner presses buttons directly (Button::click) instead.
//
// A pointer hits the top-most shown, enabled graphic that is a raycast target (draw list order, from
// the end). From the hit object the event goes up the hierarchy to the first object that takes presses:
// one with an active, enabled Button, InputField or PointerHandler. That object is the press:
//   - down: its PointerHandlers get on_pointer_down; an interactable InputField there takes the focus
//     (any other focused field loses it); a Button there shows as pressed.
//   - up: the press's PointerHandlers get on_pointer_up wherever the pointer is released; if it is
//     released over the same press, its Button is clicked (when clickable).
// A button that is not interactable still takes the press, so what lies under it gets nothing.

#include <map>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"

namespace ui {

enum class EditKey { Backspace, Enter, Escape };

class EventSystem : public core::Module {
public:
    explicit EventSystem(core::Engine& engine) : engine_(engine) {}

    // Window size in pixels; 1280 x 720 until the front-end says otherwise.
    void set_screen_size(Vector2 size) { screen_ = size; }
    Vector2 screen_size() const { return screen_; }

    // Positions in screen pixels (origin top-left, y down). Each returns whether the pointer is over a
    // UI graphic that takes presses, so the caller can keep it from the game world.
    bool pointer_down(int pointer_id, Vector2 position);
    bool pointer_up(int pointer_id, Vector2 position);
    bool pointer_move(int pointer_id, Vector2 position);

    // Typed text for the focused input field; false when no field has the focus or nothing fitted.
    bool text_input(std::string_view utf8);
    // Backspace deletes in the focused field; Enter and Escape end the editing.
    void key(EditKey key);
    InputField* focused_field() const;
    void clear_focus();

    // The top-most raycast target under `position`, or null.
    core::GameObject* hit_test(Vector2 position) const;
    // Whether a pointer that went down on this object (one that takes presses) is still down: a held
    // pedal, or a button while the press lasts.
    bool held(const core::GameObject& object) const;

private:
    struct Pointer {
        Vector2 position;
        bool down = false;
        core::Ref<core::GameObject> press;
        core::Ref<core::GameObject> hover;
    };

    core::GameObject* press_target(core::GameObject* hit) const;
    void refresh_buttons();

    core::Engine& engine_;
    Vector2 screen_{Canvas::kReferenceWidth, Canvas::kReferenceHeight};
    std::map<int, Pointer> pointers_;
    core::Ref<InputField> focus_;
    std::vector<core::Ref<Button>> flagged_;  // buttons whose hover or press flag is set
};

}  // namespace ui
