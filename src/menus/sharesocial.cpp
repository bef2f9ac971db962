/*
 * Builds an Android text-sharing intent through the Java bridge when the button is pressed.
 * start() binds the button to ShareText, which starts a coroutine unless one is in progress; the
 * coroutine then waits on the flag that on_focus updates.
 */
#include "menus/sharesocial.h"

#include "platform/core/engine.h"
#include "platform/services/android/bridge.h"
#include "platform/services/app/app.h"
#include "platform/ui/button.h"

void sharesocial::start() {
    if (shareButton) shareButton->bind(core::Ref<core::Component>(this), "ShareText");
}

std::string sharesocial::body() const {
    // The std::string conversion comes first because two C strings can't be joined with +.
    return std::string(kSubject) + ". Get the Ember Stack app from the link below. \nCheers\n\n" + download_link;
}

void sharesocial::ShareText() {
    if (!isProcessing) start_routine(ShareTextInAnroid());
}

// In the editor, or without a bridge, no sheet opens, but the routine still waits for isFocus
// before it ends.
core::Routine sharesocial::ShareTextInAnroid() {
    isProcessing = true;
    const auto* app = engine().find_service<services::App>();
    if (app && !app->is_editor()) {
        if (auto* bridge = engine().find_service<android::Bridge>()) {
            android::JavaClass intent_class = bridge->find_class("android.content.Intent");
            android::Value intent = intent_class.construct();
            intent.call("setAction", {intent_class.get_static("ACTION_SEND")});
            intent.call("setType", {"text/plain"});
            intent.call("putExtra", {intent_class.get_static("EXTRA_SUBJECT"), kSubject});
            intent.call("putExtra", {intent_class.get_static("EXTRA_TEXT"), body()});
            android::Value activity = bridge->current_activity();
            android::Value chooser = intent_class.call_static("createChooser", {intent, kChooserTitle});
            activity.call("startActivity", {chooser});
        } else {
            engine().log().warning("sharesocial: no Android bridge in this run; nothing to share with");
        }
    }
    // The share sheet has the focus while it is open; the game has it back when the player returns.
    co_await core::wait_until([this] { return isFocus; });
    // Reached only after the wait, so until then ShareText ignores further presses.
    isProcessing = false;
}
