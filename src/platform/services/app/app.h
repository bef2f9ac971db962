#pragma once
// Application services the game reaches: open a link, quit, the platform's name and the editor flag,
// network reachability, and focus changes delivered to every component.

#include <optional>
#include <string>
#include <string_view>

#include "platform/services/app/link_opener.h"

namespace core {
class Engine;
}

namespace services {

class Log;

enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

std::string_view to_string(Reachability r);
// The enum's names, or the desktop setting's short forms "none", "mobile" and "local".
std::optional<Reachability> reachability_from_name(std::string_view name);

// Why a link may not be opened, or nothing when it may: only http, https and the store's market links,
// with something after "scheme://", and no control bytes (NUL, line breaks) anywhere.
std::optional<std::string> link_refusal(std::string_view link);

// A link made safe for one log line: quotes, backslashes and control bytes escaped.
std::string printable(std::string_view text);

struct AppConfig {
    std::string platform = "Linux";
    bool editor = false;
    Reachability reachability = Reachability::ReachableViaLocalAreaNetwork;
};

class App {
public:
    static constexpr std::string_view kLinux = "Linux";
    static constexpr std::string_view kAndroid = "Android";

    // The opener outlives the App.
    App(Log& log, core::Engine& engine, LinkOpener& opener, AppConfig config = {});

    // Checks the link (link_refusal) and hands it to the opener. A refused or failed link is one error
    // line naming the link and the reason; true once the link is on its way.
    bool open_url(std::string_view link);

    // The front-end ends the run at the end of the frame in which this was asked.
    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    std::string_view platform() const { return config_.platform; }
    bool is_editor() const { return config_.editor; }

    Reachability reachability() const { return config_.reachability; }
    void set_reachability(Reachability r) { config_.reachability = r; }

    // Tells every live component (on_focus) and remembers the state. Every report is delivered, a repeat
    // too: the front-end reports what the window system says, the first report at start-up included.
    void set_focus(bool has_focus);
    bool has_focus() const;

private:
    Log& log_;
    core::Engine& engine_;
    LinkOpener& opener_;
    AppConfig config_;
    bool quit_requested_ = false;
};

}  // namespace services
