/*
 * Adds the script commands that steer the simulated ad networks and check what they did. `ad`
 * changes fill, latency, reachability or the ad on screen; the expect- commands build a text or
 * number from the current state and hand it to ctx.expect beside what the script wanted. Handlers
 * look up the service, network and kind through small helpers that report a bad word with
 * ctx.error. The helpers dereference right after that call, so they depend on it not returning.
 */
#include <cctype>
#include <optional>

#include "frontend/runner/module_commands.h"
#include "frontend/runner/runner.h"
#include "platform/sdk/ad_networks.h"
#include "platform/services/app/app.h"

namespace frontend {

namespace {

using services::cat;

sdk::AdNetworks& networks(CommandContext& ctx) {
    auto* n = ctx.engine().find_service<sdk::AdNetworks>();
    if (!n) ctx.error("this run has no ad networks");
    return *n;
}

// "admob" or "tarvo", as the network is named on the screen ("AdMob", "Tarvo") in lower case.
std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters because std::tolower is undefined for negative char values.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

sdk::Network& network_arg(CommandContext& ctx, std::size_t i) {
    const std::string& name = ctx.arg(i).text;
    sdk::Network* n = networks(ctx).network(name);
    if (!n) ctx.error(cat("unknown ad network \"", name, "\": expected admob or tarvo"));
    return *n;
}

sdk::AdKind kind_arg(CommandContext& ctx, std::size_t i) {
    const auto kind = sdk::ad_kind_from_name(ctx.arg(i).text);
    if (!kind) ctx.error(cat("unknown ad kind \"", ctx.arg(i).text, "\": expected interstitial, rewarded, banner or native"));
    return *kind;
}

// Reachability belongs to the whole application, which is why `ad offline` and `ad online` name no
// network.
void set_online(CommandContext& ctx, bool online) {
    auto* app = ctx.engine().find_service<services::App>();
    if (!app) ctx.error("this run has no application services to change the reachability of");
    app->set_reachability(online ? services::Reachability::ReachableViaLocalAreaNetwork
                                 : services::Reachability::NotReachable);
}

// Each branch tests the word together with its argument count, so `ad latency admob`, with two
// arguments, falls through to the usage error instead of reading a missing third one.
void ad(CommandContext& ctx) {
    const std::string& what = ctx.arg(0).text;
    const std::size_t n = ctx.arg_count();
    if (what == "fill" && (n == 3 || n == 4)) {
        sdk::Network& net = network_arg(ctx, 1);
        const bool on = ctx.bool_arg(2);
        // `ad fill admob off` passes nullopt for the kind, while `ad fill admob off banner` passes
        // the banner kind.
        net.set_fill(n == 4 ? std::optional(kind_arg(ctx, 3)) : std::nullopt, on);
    } else if (what == "latency" && n == 3) {
        sdk::Network& net = network_arg(ctx, 1);
        const float seconds = ctx.float_arg(2);
        if (seconds < 0) ctx.error(cat("ad latency ", seconds, ": expected 0 seconds or more"));
        net.set_latency(seconds);
    } else if ((what == "offline" || what == "online") && n == 1) {
        set_online(ctx, what == "online");
    } else if ((what == "close" || what == "skip") && n == 1) {
        auto& surface = networks(ctx).surface();
        // Both calls return an empty text on success and otherwise the reason for refusing, which
        // becomes the "got" side of the failed expectation.
        const std::string refused = what == "close" ? surface.close() : surface.skip();
        ctx.expect(refused.empty(), what == "close" ? "a full-screen ad with its close button" : "a rewarded ad to skip",
                   refused);
    } else {
        ctx.error("usage: ad fill NETWORK on|off [KIND] | ad latency NETWORK SECONDS | ad offline | ad online | "
                  "ad close | ad skip");
    }
}

}  // namespace

void add_ad_commands(Runner& runner) {
    runner.add_command("ad", {"ad fill|latency|offline|online|close|skip ...", 1, 4, ad});

    runner.add_command("expect-ad", {"expect-ad KIND NETWORK | expect-ad none", 1, 2, [](CommandContext& ctx) {
        const sdk::FullScreenAd* shown = networks(ctx).surface().shown();
        // Built in the same form as `want` below, such as "rewarded admob", so that one comparison
        // checks kind and network together. The network's display name is lower-cased to match the
        // script's spelling.
        const std::string got = shown ? cat(sdk::to_string(shown->kind), " ", lower(shown->network)) : "none";
        // With a single argument only `none` makes sense; a kind without its network is a usage
        // error, not a failed expectation.
        if (ctx.arg_count() == 1) {
            if (ctx.arg(0).text != "none") ctx.error("usage: expect-ad KIND NETWORK | expect-ad none");
            ctx.expect(!shown, "no full-screen ad", got);
            return;
        }
        const sdk::AdKind kind = kind_arg(ctx, 0);
        // Called only for its check, so a misspelt network is reported as an error in the script
        // rather than as the wrong ad.
        network_arg(ctx, 1);
        const std::string want = cat(sdk::to_string(kind), " ", ctx.arg(1).text);
        ctx.expect(got == want, "a full-screen " + want, got);
    }});

    runner.add_command("expect-banner", {"expect-banner NETWORK | expect-banner none", 1, 1, [](CommandContext& ctx) {
        const auto& surface = networks(ctx).surface();
        // This one banner settles the `none` case and words the failure. A named network is
        // searched for among all banners below, since another network's banner may be the one
        // returned here.
        const auto* any = surface.shown_banner();
        const std::string got = any ? lower(any->look.network) + " banner" : "no banner";
        if (ctx.arg(0).text == "none") {
            ctx.expect(!any, "no banner", got);
            return;
        }
        network_arg(ctx, 0);
        bool found = false;
        for (const auto& b : surface.banners()) found = found || (b.shown && lower(b.look.network) == ctx.arg(0).text);
        ctx.expect(found, ctx.arg(0).text + " banner", got);
    }});

    runner.add_command("expect-ad-requests", {"expect-ad-requests NETWORK KIND N", 3, 3, [](CommandContext& ctx) {
        const sdk::Network& net = network_arg(ctx, 0);
        const sdk::AdKind kind = kind_arg(ctx, 1);
        const int want = ctx.int_arg(2);
        // Compared exactly, so a request too many fails just as one too few does.
        const int got = net.requests(kind);
        ctx.expect(got == want, cat(want, " ", sdk::to_string(kind), " requests"), cat(got));
    }});

    runner.add_command("expect-ad-extra", {"expect-ad-extra NETWORK KEY VALUE", 3, 3, [](CommandContext& ctx) {
        const sdk::Network& net = network_arg(ctx, 0);
        const std::string& key = ctx.arg(1).text;
        const std::string& want = ctx.arg(2).text;
        const auto& extras = net.last_extras();
        const auto it = extras.find(key);
        // A missing key and an empty value read differently in the failure: the first as no "KEY",
        // the second as a pair of empty quotes.
        const std::string got = it == extras.end() ? cat("no \"", key, "\"") : cat('"', it->second, '"');
        ctx.expect(it != extras.end() && it->second == want, cat('"', key, "\" = \"", want, '"'), got);
    }});
}

}  // namespace frontend
