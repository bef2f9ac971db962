/*
 * Decides which links may be opened, escapes text for the log, converts reachability names and
 * passes focus changes on. open_url asks link_refusal first, and a link reaches the opener only
 * when no reason against it comes back. Refused, failed or opened, the link is logged once,
 * through printable. The focus state lives in the engine; App only forwards to it.
 */
#include "platform/services/app/app.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/services/log.h"

namespace services {

namespace {

constexpr std::array<std::string_view, 3> kSchemes{"http", "https", "market"};

bool is_control(unsigned char c) { return c < 0x20 || c == 0x7F; }

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower is undefined for a negative char, which a byte of 0x80 or more can
    // be.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string_view to_string(Reachability r) {
    switch (r) {
        case Reachability::NotReachable: return "NotReachable";
        case Reachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case Reachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "NotReachable";
}

std::optional<Reachability> reachability_from_name(std::string_view name) {
    // Comparing with to_string keeps both directions in step. Matching is exact, so "Mobile" gives
    // nullopt.
    for (auto r : {Reachability::NotReachable, Reachability::ReachableViaCarrierDataNetwork,
                   Reachability::ReachableViaLocalAreaNetwork})
        if (name == to_string(r)) return r;
    if (name == "none") return Reachability::NotReachable;
    if (name == "mobile") return Reachability::ReachableViaCarrierDataNetwork;
    if (name == "local") return Reachability::ReachableViaLocalAreaNetwork;
    return std::nullopt;
}

std::optional<std::string> link_refusal(std::string_view link) {
    if (link.empty()) return "it is empty";
    // Control bytes are looked for first, anywhere in the link. Spaces and bytes from 0x80 up
    // pass.
    for (char ch : link) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0) return "it contains a NUL byte";
        if (c == '\n' || c == '\r') return "it contains a line break";
        if (is_control(c)) return cat("it contains the control byte ", printable(std::string_view(&ch, 1)));
    }
    // xdg-open would read a leading '-' as an option of its own.
    if (link.front() == '-') return "it starts with '-'";
    const auto colon = link.find(':');
    // Without a colon the scheme is empty and the link is refused below, so colon + 1 is never
    // computed from npos.
    const std::string_view scheme = link.substr(0, colon == std::string_view::npos ? 0 : colon);
    const bool well_formed = !scheme.empty() && std::isalpha(static_cast<unsigned char>(scheme.front())) &&
                             scheme.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+.-") ==
                                 std::string_view::npos;
    if (!well_formed) return "it has no scheme";
    const std::string name = lower(scheme);
    bool allowed = false;
    for (std::string_view s : kSchemes) allowed = allowed || name == s;
    // A host with a port ends here: "localhost:80" has the well-formed scheme "localhost", which
    // is not in the list.
    if (!allowed) return cat("the scheme \"", printable(scheme), "\" is not one of http, https, market");
    const std::string_view rest = link.substr(colon + 1);
    if (rest.size() < 3 || rest.substr(0, 2) != "//") return cat("it has nothing after \"", name, "://\"");
    return std::nullopt;
}

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // The backslash is escaped too, so an escape written here can't be confused with the same
        // characters in the text.
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (ch == '\n') {
            out += "\\n";
        } else if (ch == '\r') {
            out += "\\r";
        } else if (is_control(c)) {
            // Room for the backslash, the x, two digits and the closing NUL: byte 0x07 becomes
            // \x07. UTF-8 bytes are not control bytes and go out unchanged.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out;
}

App::App(Log& log, core::Engine& engine, LinkOpener& opener, AppConfig config)
    : log_(log), engine_(engine), opener_(opener), config_(std::move(config)) {}

bool App::open_url(std::string_view link) {
    if (auto why = link_refusal(link)) {
        log_.error(cat("app: refused to open link \"", printable(link), "\": ", *why));
        return false;
    }
    // An empty string means success here, so a non-empty one is the reason to log.
    const std::string error = opener_.open(std::string(link));
    if (!error.empty()) {
        log_.error(cat("app: could not open link \"", printable(link), "\": ", error));
        return false;
    }
    log_.info(cat("app: opened link \"", printable(link), "\""));
    return true;
}

void App::set_focus(bool has_focus) { engine_.broadcast_focus(has_focus); }

bool App::has_focus() const { return engine_.has_focus(); }

}  // namespace services
