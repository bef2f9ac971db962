#pragma once
// A one-line text field the player types into (a name). It shows its text through a Text label
// (text_component) and, while empty, a placeholder label. The EventSystem gives it the focus when it
// is pressed and hands it the typed text.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/fresh.h"
#include "platform/ui/graphics.h"

namespace ui {

class InputField : public core::Component {
public:
    bool interactable = true;
    // Characters (code points) the text may hold; 0 or less: no limit.
    int character_limit = 0;
    core::Ref<Text> text_component;
    core::Ref<Graphic> placeholder;

    const std::string& text() const { return text_; }
    // Cut to character_limit; control characters and invalid UTF-8 are dropped (logged once per call).
    void set_text(std::string_view text);
    // The player's typing: appended while the field has room. Returns whether anything was added.
    bool type(std::string_view utf8);
    // Removes the last character.
    void backspace();

    bool focused() const { return focused_.value; }
    // Called when the text changes, with the new text; dropped with its owner when it has one.
    void on_value_changed(std::function<void(const std::string&)> listener, core::Ref<core::Component> owner = {});

    void on_enable() override;
    void on_disable() override;

private:
    friend class EventSystem;
    struct Listener {
        core::Ref<core::Component> owner;
        bool owned = false;
        std::function<void(const std::string&)> call;
    };

    void assign(std::string text);
    void show();

    std::string text_;
    Fresh<bool> focused_;
    Fresh<std::vector<Listener>> listeners_;
};

// Counts the code points of valid UTF-8 text.
std::size_t utf8_length(std::string_view text);

}  // namespace ui
