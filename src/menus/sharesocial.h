#pragma once
// The share button: hands a challenge text with a download link to the system's share sheet. A second
// press is refused while a share is in progress, that is, until the game has had the focus back.

#include <string>

#include "platform/core/component.h"

namespace ui {
class Button;
}

class sharesocial : public core::Component {
public:
    core::Ref<ui::Button> shareButton;
    bool isFocus = false;
    bool isProcessing = false;
    // The other game's store page at the end of the text (links.json).
    std::string download_link;

    static constexpr const char* kSubject = "I challenge you to beat my high score in Ember Stack";
    static constexpr const char* kChooserTitle = "Share your high score";

    void start() override;
    void on_focus(bool has_focus) override { isFocus = has_focus; }

    void ShareText();
    core::Routine ShareTextInAnroid();

    // The subject, ". Get the Ember Stack app from the link below. ", a line break, "Cheers", two line
    // breaks and the link.
    std::string body() const;
};
