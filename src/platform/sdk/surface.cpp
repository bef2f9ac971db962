/*
 * Keeps the one full-screen ad and the list of banners as plain state, timed against the clock.
 * present starts a show, tick grants a rewarded ad's reward, and close or skip ends the show
 * through end_show, which tells the cover listener first and the ad's own callback after. Without
 * tick a rewarded ad never gets its close button.
 */
#include "platform/sdk/surface.h"

#include <algorithm>

#include "platform/services/log.h"

namespace sdk {

bool AdSurface::present(FullScreenAd ad) {
    if (shown_) return false;
    shown_ = std::move(ad);
    shown_at_ = now();
    granted_ = false;
    if (on_cover_) on_cover_(true);
    return true;
}

bool AdSurface::close_shown() const {
    if (!shown_) return false;
    // Waits for tick to grant the reward, not just for the length to pass, so close cannot come
    // ahead of on_reward.
    if (shown_->kind == AdKind::Rewarded) return granted_;
    return shown_for() >= shown_->timing.close_after;
}

double AdSurface::count_left() const {
    if (!shown_) return 0;
    const double until = shown_->kind == AdKind::Rewarded ? shown_->timing.length : shown_->timing.close_after;
    return std::max(0.0, until - shown_for());
}

std::string AdSurface::close() {
    if (!shown_) return "no full-screen ad is shown";
    if (!close_shown())
        return services::cat("the close button of the ", to_string(shown_->kind), " is not shown yet (",
                             count_left(), " s left)");
    // With close_after 3 and length 5, an interstitial closed at 4 s reports watched as false, at
    // 5 s as true.
    end_show(shown_for() >= shown_->timing.length);
    return {};
}

std::string AdSurface::skip() {
    if (!shown_) return "no full-screen ad is shown";
    if (shown_->kind != AdKind::Rewarded) return "the ad shown is an interstitial, not a rewarded ad";
    if (granted_) return "the rewarded ad has already given its reward; close it instead";
    end_show(false);
    return {};
}

void AdSurface::tick() {
    if (!shown_ || shown_->kind != AdKind::Rewarded || granted_) return;
    if (shown_for() < shown_->timing.length) return;
    // Set before the callback, so the reward is granted once per show.
    granted_ = true;
    if (shown_->on_reward) shown_->on_reward();
}

void AdSurface::end_show(bool watched) {
    // Taken out before the reset destroys the ad. As shown_ is empty by the time it runs, on_close
    // can present the next ad.
    auto on_close = std::move(shown_->on_close);
    shown_.reset();
    if (on_cover_) on_cover_(false);
    if (on_close) on_close(watched);
}

AdSurface::BannerId AdSurface::add_banner(BannerLook look) {
    // Ids start at 1 and are not reused, so 0 never names a banner.
    banners_.push_back({++last_banner_, std::move(look), false});
    return last_banner_;
}

AdSurface::Banner* AdSurface::find(BannerId id) {
    const auto it = std::find_if(banners_.begin(), banners_.end(), [id](const Banner& b) { return b.id == id; });
    return it == banners_.end() ? nullptr : &*it;
}

void AdSurface::show_banner(BannerId id, bool shown) {
    if (Banner* b = find(id)) b->shown = shown;
}

void AdSurface::place_banner(BannerId id, ScreenPlace place) {
    if (Banner* b = find(id)) b->look.place = place;
}

void AdSurface::remove_banner(BannerId id) {
    std::erase_if(banners_, [id](const Banner& b) { return b.id == id; });
}

const AdSurface::Banner* AdSurface::shown_banner(std::string_view network) const {
    for (const auto& b : banners_)
        if (b.shown && (network.empty() || b.look.network == network)) return &b;
    return nullptr;
}

}  // namespace sdk
