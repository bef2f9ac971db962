/*
 * Keeps at most one share sheet open and ties it to the game's focus: open takes the focus away,
 * copy_text may run in between, and close gives it back.
 */
#include "platform/services/android/share_sheet.h"

#include "platform/services/app/app.h"
#include "platform/services/log.h"

namespace android {

using services::cat;

bool ShareSheets::open(ShareSheet sheet) {
    if (current_) {
        log_.error(cat("android: share sheet \"", services::printable(sheet.title), "\" not shown: \"",
                       services::printable(current_->title), "\" is still open"));
        return false;
    }
    log_.info(cat("android: share sheet \"", services::printable(sheet.title), "\" opened"));
    // Copied into the history before the move below empties `sheet`.
    shown_.push_back(sheet);
    current_ = std::move(sheet);
    copied_ = false;
    app_.set_focus(false);
    return true;
}

void ShareSheets::copy_text() {
    if (!current_) return;
    clipboard_.set_text(current_->text);
    copied_ = true;
}

void ShareSheets::close() {
    if (!current_) return;
    log_.info(cat("android: share sheet \"", services::printable(current_->title), "\" closed"));
    // Only after the log line, which still reads the title. copied_ keeps its value until the next
    // open.
    current_.reset();
    app_.set_focus(true);
}

}  // namespace android
