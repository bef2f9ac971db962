#pragma once
// The desktop's share sheet: what a share intent started on the activity shows. While a sheet is open the
// game has lost the focus; closing it gives the focus back. The front-end draws current() with its
// title, subject, text, a button that copies the text and a close button; headless runs and tests close
// it themselves and read shown().
//
// Wiring (the App, the clipboard and the sheets outlive the bridge's classes):
//   android::ShareSheets sheets(log, app, clipboard);
//   android::Bridge bridge(log);
//   android::install_desktop_classes(bridge, sheets);
//   engine.provide(bridge); engine.provide(sheets);

#include <optional>
#include <string>
#include <vector>

namespace services {
class App;
class Log;
}  // namespace services

namespace android {

struct ShareSheet {
    std::string title;    // the chooser's title; empty when the intent was started without a chooser
    std::string subject;  // EXTRA_SUBJECT
    std::string text;     // EXTRA_TEXT
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void set_text(const std::string& text) = 0;
};

// Headless and tests.
class MemoryClipboard final : public Clipboard {
public:
    void set_text(const std::string& text) override { text_ = text; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

class ShareSheets {
public:
    ShareSheets(services::Log& log, services::App& app, Clipboard& clipboard)
        : log_(log), app_(app), clipboard_(clipboard) {}

    // Shows the sheet and takes the focus from the game. False (and nothing changes) while another is open.
    bool open(ShareSheet sheet);
    bool is_open() const { return current_.has_value(); }
    const ShareSheet* current() const { return current_ ? &*current_ : nullptr; }

    // The copy button: the open sheet's text to the clipboard. The sheet stays open.
    void copy_text();
    bool copied() const { return copied_; }
    // The close button; gives the focus back. Nothing happens when no sheet is open.
    void close();

    // Every sheet opened in this run, in order.
    const std::vector<ShareSheet>& shown() const { return shown_; }

private:
    services::Log& log_;
    services::App& app_;
    Clipboard& clipboard_;
    std::optional<ShareSheet> current_;
    bool copied_ = false;
    std::vector<ShareSheet> shown_;
};

}  // namespace android
