/*
 * Turns the game's calls into requests on the network and into full-screen ads or banners on the
 * surface. Initialize has to come before Load, a filled answer puts the placement into ready_, and
 * Show works only for a placement found there. Full-screen ads and banners share that one set, and
 * ready_mutex_ guards it because answers arrive on the SDK's thread. Errors, starts and finishes
 * are posted to the network, so listeners hear of them on that same thread.
 */
#include "platform/sdk/tarvo/tarvo.h"

#include "platform/services/log.h"

namespace tarvo {

namespace {

using services::cat;

sdk::ScreenPlace place_of(BannerPosition p) {
    switch (p) {
        case BannerPosition::TOP_LEFT: return sdk::ScreenPlace::TopLeft;
        case BannerPosition::TOP_CENTER: return sdk::ScreenPlace::TopCenter;
        case BannerPosition::TOP_RIGHT: return sdk::ScreenPlace::TopRight;
        case BannerPosition::BOTTOM_LEFT: return sdk::ScreenPlace::BottomLeft;
        case BannerPosition::BOTTOM_CENTER: return sdk::ScreenPlace::BottomCenter;
        case BannerPosition::BOTTOM_RIGHT: return sdk::ScreenPlace::BottomRight;
        case BannerPosition::CENTER: return sdk::ScreenPlace::Center;
    }
    // Reached only by a value outside the enum, such as a cast integer; it lands where the default
    // position_ would.
    return sdk::ScreenPlace::BottomCenter;
}

}  // namespace

// A repeated call is not refused: it overwrites the id and the mode, and two calls leave
// initialize_calls_ at 2.
void Advertisement::Initialize(std::string gameId, bool testMode, bool /*enablePerPlacementLoad*/) {
    ++initialize_calls_;
    initialized_ = true;
    test_mode_ = testMode;
    game_id_ = std::move(gameId);
}

void Advertisement::AddListener(std::shared_ptr<IListener> listener) {
    // Taking the listener out first keeps one added twice from hearing each event twice; the same
    // pass sweeps out expired entries.
    RemoveListener(listener);
    listeners_.push_back(std::move(listener));
}

void Advertisement::RemoveListener(const std::shared_ptr<IListener>& listener) {
    std::erase_if(listeners_, [&](const std::weak_ptr<IListener>& w) { return w.expired() || w.lock() == listener; });
}

void Advertisement::SetMetaData(const MetaData& metaData) {
    // Merges key by key: setting "consent" again under "gdpr" replaces that value, while other
    // keys set there earlier stay.
    for (const auto& [key, value] : metaData.values()) metadata_[metaData.category()][key] = value;
}

sdk::Extras Advertisement::metadata_extras() const {
    sdk::Extras extras;
    for (const auto& [category, values] : metadata_)
        for (const auto& [key, value] : values) extras[cat(category, ".", key)] = value;
    return extras;
}

void Advertisement::to_listeners(std::function<void(IListener&)> event) {
    // The list is copied now, but each listener is locked only when the job runs. One added after
    // the event does not hear it, and one destroyed before delivery is skipped.
    network_.post([listeners = listeners_, event = std::move(event)] {
        for (const auto& weak : listeners)
            if (auto l = weak.lock()) event(*l);
    });
}

bool Advertisement::known(const std::string& placementId) const {
    return data_.tarvo.units.find(placementId) != data_.tarvo.units.end();
}

sdk::AdKind Advertisement::kind_of(const std::string& placementId) const {
    const auto& kind = data_.tarvo.rule(placementId).kind;
    // A unit with no kind set counts as an interstitial.
    return kind ? *kind : sdk::AdKind::Interstitial;
}

bool Advertisement::take_ready(const std::string& placementId) {
    std::lock_guard lock(ready_mutex_);
    return ready_.erase(placementId) > 0;
}

void Advertisement::Load(const std::string& placementId) {
    if (!initialized_) {
        to_listeners([](IListener& l) { l.OnTarvoAdsDidError("Tarvo Ads is not initialized; call Initialize first"); });
        return;
    }
    if (!known(placementId)) {
        to_listeners([placementId](IListener& l) {
            l.OnTarvoAdsDidError(cat("Placement \"", placementId, "\" does not exist"));
        });
        return;
    }
    // The answer comes back through the captured this, so the object must still exist when it
    // arrives.
    network_.request(kind_of(placementId), placementId, test_mode_, metadata_extras(),
                     [this, placementId](const sdk::LoadAnswer& answer) {
                         // Runs on the SDK's thread: its listeners hear of it there.
                         if (answer.filled) {
                             {
                                 // Held for the insert alone: the mutex is not recursive, so a
                                 // listener calling IsReady from OnTarvoAdsReady would block if it
                                 // were still locked.
                                 std::lock_guard lock(ready_mutex_);
                                 // A set holds no duplicates, so two fills of one placement before
                                 // a Show still give one Show.
                                 ready_.insert(placementId);
                             }
                             for (const auto& weak : listeners_)
                                 if (auto l = weak.lock()) l->OnTarvoAdsReady(placementId);
                         } else {
                             for (const auto& weak : listeners_)
                                 if (auto l = weak.lock())
                                     l->OnTarvoAdsDidError(cat("Placement \"", placementId, "\": ", answer.error));
                         }
                     });
}

bool Advertisement::IsReady(const std::string& placementId) const {
    std::lock_guard lock(ready_mutex_);
    return ready_.count(placementId) > 0;
}

void Advertisement::Show(const std::string& placementId) {
    auto failed = [this, placementId] {
        to_listeners([placementId](IListener& l) { l.OnTarvoAdsDidFinish(placementId, ShowResult::Failed); });
    };
    if (!IsReady(placementId)) return failed();
    // Whatever is not Rewarded, a unit without a kind included, is shown as an interstitial.
    const sdk::AdKind kind = kind_of(placementId) == sdk::AdKind::Rewarded ? sdk::AdKind::Rewarded : sdk::AdKind::Interstitial;
    sdk::FullScreenAd look{std::string(kNetworkName), kind, placementId, test_mode_,
                           kind == sdk::AdKind::Rewarded ? data_.rewarded : data_.interstitial, {}, {}};
    look.on_close = [this, placementId](bool watched) {
        // Failed is kept for an ad that did not open; once it has opened, closing gives Finished
        // or Skipped.
        const ShowResult result = watched ? ShowResult::Finished : ShowResult::Skipped;
        to_listeners([placementId, result](IListener& l) { l.OnTarvoAdsDidFinish(placementId, result); });
    };
    if (!surface_.present(std::move(look))) return failed();
    // Used up only after the surface has accepted the ad, so a refused present leaves the
    // placement ready for another try.
    take_ready(placementId);
    to_listeners([placementId](IListener& l) { l.OnTarvoAdsDidStart(placementId); });
}

// --- banners --------------------------------------------------------------------------------------

void Advertisement::BannerApi::SetPosition(BannerPosition position) {
    position_ = position;
    // With no banner yet, the position is just remembered and the next Show uses it.
    if (banner_) sdk_.surface_.place_banner(banner_, place_of(position));
}

void Advertisement::BannerApi::Load(const std::string& placementId, std::shared_ptr<BannerLoadOptions> options) {
    auto error = [this, options](std::string message) {
        // The callback is looked up when the job runs, not when it is posted, so one detached in
        // between is not called. Null options are allowed.
        sdk_.network_.post([options, message] {
            if (options && options->errorCallback) options->errorCallback(message);
        });
    };
    if (!sdk_.initialized_) return error("Tarvo Ads is not initialized; call Initialize first");
    if (!sdk_.known(placementId)) return error(cat("Placement \"", placementId, "\" does not exist"));
    sdk_.network_.request(sdk::AdKind::Banner, placementId, sdk_.test_mode_, sdk_.metadata_extras(),
                          [this, placementId, options](const sdk::LoadAnswer& answer) {
                              if (answer.filled) {
                                  {
                                      std::lock_guard lock(sdk_.ready_mutex_);
                                      sdk_.ready_.insert(placementId);
                                  }
                                  if (options && options->loadCallback) options->loadCallback();
                              } else if (options && options->errorCallback) {
                                  options->errorCallback(answer.error);
                              }
                          });
}

void Advertisement::BannerApi::Show(const std::string& placementId, std::shared_ptr<BannerOptions> options) {
    // A placement that is not ready is ignored without a callback. Showing a banner does not use
    // up its readiness, unlike a full-screen ad.
    if (!sdk_.IsReady(placementId)) return;
    // The old banner goes first, because banner_ can hold the id of one banner only.
    if (banner_) sdk_.surface_.remove_banner(banner_);
    sdk::BannerLook look{std::string(kNetworkName), placementId, sdk_.test_mode_, place_of(position_), 320, 50};
    banner_ = sdk_.surface_.add_banner(std::move(look));
    sdk_.surface_.show_banner(banner_, true);
    shown_options_ = options;
    sdk_.network_.post([options] {
        if (options && options->showCallback) options->showCallback();
    });
}

void Advertisement::BannerApi::Hide(bool destroy) {
    if (!banner_) return;
    // Read before the surface changes: once the banner is removed or hidden, the answer would be
    // no and hideCallback would not be sent.
    const bool was_shown = shown();
    if (destroy) {
        sdk_.surface_.remove_banner(banner_);
        banner_ = 0;
        std::lock_guard lock(sdk_.ready_mutex_);
        // Destroying clears the readiness of each unit whose kind is Banner, not just the one on
        // screen, so those need a new Load before Show.
        for (const auto& [placement, rule] : sdk_.data_.tarvo.units)
            if (rule.kind == sdk::AdKind::Banner) sdk_.ready_.erase(placement);
    } else {
        sdk_.surface_.show_banner(banner_, false);
    }
    if (was_shown)
        sdk_.network_.post([options = shown_options_] {
            if (options && options->hideCallback) options->hideCallback();
        });
}

bool Advertisement::BannerApi::shown() const {
    const auto* b = sdk_.surface_.shown_banner(kNetworkName);
    return b && b->id == banner_;
}

}  // namespace tarvo
