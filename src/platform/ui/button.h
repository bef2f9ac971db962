#pragma once
// Buttons and pointer listeners.
//
// A button's listeners come from two places. Bindings of the scene data name a target component, a
// registered method and an optional int, float or string argument, and are looked up in the engine's
// registry at each click (so they follow the registry and survive template copies, their targets
// re-pointed into the copy). Listeners added in code are called after the bindings; they are not copied
// with the button.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/value.h"
#include "platform/ui/fresh.h"
#include "platform/ui/graphics.h"

namespace ui {

// A by-name call bound in the scene data.
struct Binding {
    core::Ref<core::Component> target;
    std::string method;
    core::Arg arg;  // none: a method with an argument gets 0, 0.0 or ""
};

// Calls the binding. A target that is gone, a method the target's type lacks, or an argument of a kind
// the method cannot take is logged once per call, naming `owner_path` (who calls) and the method, and
// nothing is called. Returns whether the method ran.
bool call_binding(core::Engine& engine, const Binding& binding, std::string_view owner_path);

// A code listener; one registered with an owner is dropped once its owner is destroyed. One without an
// owner lives as long as the button (or until remove_listeners): what it captures must outlive it.
struct Listener {
    core::Ref<core::Component> owner;
    bool owned = false;
    std::function<void()> call;
};

enum class ButtonState { Normal, Highlighted, Pressed, Disabled };

class Button : public core::Component {
public:
    bool interactable = true;
    // The graphic tinted by the button's state; empty: the first graphic on the button's own object.
    core::Ref<Graphic> target_graphic;
    core::Color normal_color = core::Color::white();
    core::Color highlighted_color{0.96f, 0.96f, 0.96f, 1};
    core::Color pressed_color{0.78f, 0.78f, 0.78f, 1};
    core::Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};

    // The scene data's listeners, called in order.
    std::vector<Binding> bindings;
    void bind(core::Ref<core::Component> target, std::string method, core::Arg arg = {});

    // With an owner, the listener goes when the owner is destroyed.
    void on_click(std::function<void()> listener, core::Ref<core::Component> owner = {});
    // Removes the code listeners; the scene data's bindings stay.
    void remove_listeners();

    // Presses the button as a click would: when it is shown, enabled and interactable, runs the bindings
    // in order, then the code listeners, and returns true; otherwise returns false and does nothing.
    bool click();
    // Why click() would do nothing ("" when it would fire).
    std::string blocked_reason() const;
    bool clickable() const { return blocked_reason().empty(); }

    // The look the front-end draws: pointer state kept by the EventSystem.
    ButtonState state() const;
    core::Color tint() const;
    // The graphic state() tints, or null.
    const Graphic* tinted_graphic() const;

private:
    friend class EventSystem;

    Fresh<std::vector<Listener>> listeners_;
    Fresh<bool> hovered_;
    Fresh<bool> pressed_;
};

// A pointer press or release on the screen.
struct PointerEvent {
    int pointer_id = 0;   // a touch index; negative for the mouse
    Vector2 position;     // screen pixels, origin top-left, y down
};

// Implemented by components that take pointer presses on their object (a touch area, for one). The
// EventSystem finds them with dynamic_cast and calls them only while they are active and enabled.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void on_pointer_down(const PointerEvent& event) = 0;
    virtual void on_pointer_up(const PointerEvent& event) = 0;
};

// Pointer presses for whoever asks: callbacks in code, and by-name bindings of the scene data.
class PointerListener : public core::Component, public PointerHandler {
public:
    std::vector<Binding> down_bindings;
    std::vector<Binding> up_bindings;

    // With an owner, the callback goes when the owner is destroyed. Not copied with the listener.
    void on_down(std::function<void(const PointerEvent&)> callback, core::Ref<core::Component> owner = {});
    void on_up(std::function<void(const PointerEvent&)> callback, core::Ref<core::Component> owner = {});

    void on_pointer_down(const PointerEvent& event) override;
    void on_pointer_up(const PointerEvent& event) override;

private:
    struct Callback {
        core::Ref<core::Component> owner;
        bool owned = false;
        std::function<void(const PointerEvent&)> call;
    };
    void run(std::vector<Binding> bindings, std::vector<Callback>& callbacks, const PointerEvent& event);

    Fresh<std::vector<Callback>> down_;
    Fresh<std::vector<Callback>> up_;
};

}  // namespace ui
