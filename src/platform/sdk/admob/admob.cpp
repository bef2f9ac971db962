/*
 * Plays the AdMob SDK's part on top of the simulated network and the shared ad surface. A load
 * goes to the network, whose answer calls the ad's hooks; a full-screen show hands the surface a
 * description of the ad with callbacks for reward and close. Those callbacks, and the show calls
 * themselves, post events through raise, so game code hears of them at a pump and not inside Show.
 * Ads are held by shared_ptr and the show callbacks keep only weak ones, so an ad the game drops
 * goes silent.
 */
#include "platform/sdk/admob/admob.h"

namespace admob {

namespace {

using sdk::AdKind;

// Runs `event` on the SDK's thread at the next pump, if the ad still exists then.
template <class T, class F>
void raise(MobileAds& sdk, const std::shared_ptr<T>& ad, F event) {
    // The queued event holds the ad weakly, so waiting in the queue does not prolong its life; the
    // lock then keeps it alive while the hook runs, even if the hook drops the game's last
    // reference.
    sdk.network().post([weak = std::weak_ptr<T>(ad), event = std::move(event)] {
        if (auto live = weak.lock()) event(*live);
    });
}

sdk::ScreenPlace place_of(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return sdk::ScreenPlace::TopCenter;
        case AdPosition::Bottom: return sdk::ScreenPlace::BottomCenter;
        case AdPosition::TopLeft: return sdk::ScreenPlace::TopLeft;
        case AdPosition::TopRight: return sdk::ScreenPlace::TopRight;
        case AdPosition::BottomLeft: return sdk::ScreenPlace::BottomLeft;
        case AdPosition::BottomRight: return sdk::ScreenPlace::BottomRight;
        case AdPosition::Center: return sdk::ScreenPlace::Center;
    }
    // Reached only by a value that matches none of the cases above.
    return sdk::ScreenPlace::BottomCenter;
}

const AdError kNotReady{"The ad is not ready to be shown."};
const AdError kScreenBusy{"Another full-screen ad is being shown."};
const AdError kShownAlready{"The ad has already been shown."};

}  // namespace

AdRequest::Builder& AdRequest::Builder::AddExtra(std::string key, std::string value) {
    extras_[std::move(key)] = std::move(value);
    return *this;
}

AdRequest AdRequest::Builder::Build() const {
    AdRequest request;
    request.extras_ = extras_;
    return request;
}

// A prefix match: whatever follows the slash, the unit counts as a test unit.
bool is_test_unit(std::string_view unit) { return unit.starts_with("ca-app-pub-3940256099942544/"); }

// A destroyed ad sends no request, and one destroyed or dropped while the request is in flight
// ignores the answer. The hooks are called straight from the answer, without another trip through
// raise.
void detail::Loadable::request(AdKind kind, const AdRequest& request, std::weak_ptr<Loadable> self) {
    if (destroyed_) return;
    sdk_.network().request(kind, unit_, is_test_unit(unit_), request.extras(),
                           [self = std::move(self)](const sdk::LoadAnswer& answer) {
                               auto ad = self.lock();
                               if (!ad || ad->destroyed_) return;
                               if (answer.filled) {
                                   // Set before the hook runs, so OnAdLoaded may call Show at
                                   // once.
                                   ad->loaded_ = true;
                                   if (ad->OnAdLoaded) ad->OnAdLoaded();
                               } else if (ad->OnAdFailedToLoad) {
                                   ad->OnAdFailedToLoad({answer.error});
                               }
                           });
}

// The call is counted at once, but initialized_ turns true only when the posted event runs. Each
// call posts its own event, so two calls complete twice.
void MobileAds::Initialize(std::function<void()> on_complete) {
    ++initialize_calls_;
    network_.post([this, on_complete = std::move(on_complete)] {
        initialized_ = true;
        if (on_complete) on_complete();
    });
}

// --- interstitial ---------------------------------------------------------------------------------

std::shared_ptr<InterstitialAd> InterstitialAd::Create(MobileAds& sdk, std::string unit) {
    return std::make_shared<InterstitialAd>(sdk, std::move(unit));
}

// An ad that is not loaded, or a surface that refuses it, ends the call without an event. After a
// refusal loaded_ is still true, so a later Show can try again; once presented, the ad needs a new
// load.
void InterstitialAd::Show() {
    if (destroyed_ || !loaded_) return;
    sdk::FullScreenAd look{std::string(MobileAds::kNetworkName), AdKind::Interstitial, unit_, is_test_unit(unit_),
                           sdk_.data().interstitial, {}, {}};
    look.on_close = [this, weak = weak_from_this()](bool) {
        // The ad may be gone by the time the surface closes it, and sdk_ is read through this, so
        // the weak pointer has to be checked first.
        if (weak.expired()) return;
        raise(sdk_, weak.lock(), [](InterstitialAd& ad) {
            if (ad.OnAdClosed) ad.OnAdClosed();
        });
    };
    if (!sdk_.surface().present(std::move(look))) return;
    loaded_ = false;
    raise(sdk_, shared_from_this(), [](InterstitialAd& ad) {
        if (ad.OnAdOpening) ad.OnAdOpening();
    });
}

// --- rewarded -------------------------------------------------------------------------------------

std::shared_ptr<RewardedAd> RewardedAd::Create(MobileAds& sdk, std::string unit) {
    return std::make_shared<RewardedAd>(sdk, std::move(unit));
}

// Each refusal except that of a destroyed ad is reported through OnAdFailedToShow. A busy screen
// leaves loaded_ true, so the same ad can be shown later.
void RewardedAd::Show() {
    if (destroyed_) return;
    auto fail = [this](const AdError& error) {
        raise(sdk_, shared_from_this(), [error](RewardedAd& ad) {
            if (ad.OnAdFailedToShow) ad.OnAdFailedToShow(error);
        });
    };
    if (!loaded_) return fail(kNotReady);
    // Read once here and captured by both callbacks, so one showing keeps to one order of events
    // throughout.
    const bool reward_after_close = sdk_.data().reward_after_close;
    auto earn = [](RewardedAd& ad) {
        if (ad.OnUserEarnedReward) ad.OnUserEarnedReward(Reward{});
    };
    sdk::FullScreenAd look{std::string(MobileAds::kNetworkName), AdKind::Rewarded, unit_, is_test_unit(unit_),
                           sdk_.data().rewarded, {}, {}};
    look.on_reward = [this, weak = weak_from_this(), earn, reward_after_close] {
        // With reward_after_close off, the reward is posted as soon as the surface grants it. With
        // it on, nothing happens here and on_close posts it instead, so the two callbacks never
        // both reward one showing.
        if (!reward_after_close && !weak.expired()) raise(sdk_, weak.lock(), earn);
    };
    look.on_close = [this, weak = weak_from_this(), earn, reward_after_close](bool watched) {
        if (weak.expired()) return;
        raise(sdk_, weak.lock(), [](RewardedAd& ad) {
            if (ad.OnAdClosed) ad.OnAdClosed();
        });
        // Posted after the closed event, so the game hears of the close first. An ad closed before
        // it was watched earns nothing in this mode.
        if (reward_after_close && watched) raise(sdk_, weak.lock(), earn);
    };
    if (!sdk_.surface().present(std::move(look))) return fail(kScreenBusy);
    loaded_ = false;
    raise(sdk_, shared_from_this(), [](RewardedAd& ad) {
        if (ad.OnAdOpening) ad.OnAdOpening();
    });
}

// --- banner ---------------------------------------------------------------------------------------

std::shared_ptr<BannerView> BannerView::Create(MobileAds& sdk, std::string unit, AdSize size, AdPosition position) {
    return std::make_shared<BannerView>(sdk, std::move(unit), size, position);
}

BannerView::~BannerView() {
    // A banner_ of 0 means nothing was added to the surface.
    if (banner_) sdk_.surface().remove_banner(banner_);
}

// The first Show adds the banner to the surface and keeps its id; later ones, such as after Hide,
// bring the same banner back.
void BannerView::Show() {
    if (destroyed_ || !loaded_) return;
    if (!banner_) {
        sdk::BannerLook look{std::string(MobileAds::kNetworkName), unit_, is_test_unit(unit_), place_of(position_),
                             float(size_.width), float(size_.height)};
        banner_ = sdk_.surface().add_banner(std::move(look));
    }
    sdk_.surface().show_banner(banner_, true);
}

void BannerView::Hide() {
    if (banner_) sdk_.surface().show_banner(banner_, false);
}

void BannerView::Destroy() {
    destroy();
    if (banner_) sdk_.surface().remove_banner(banner_);
    // Clearing the id keeps the destructor, and any later Hide, from using a banner that has
    // already been removed.
    banner_ = 0;
}

// Asks the surface instead of keeping a flag here; a view whose banner is not on its list is not
// visible.
bool BannerView::visible() const {
    for (const auto& b : sdk_.surface().banners())
        if (b.id == banner_) return b.shown;
    return false;
}

// --- native ---------------------------------------------------------------------------------------

std::shared_ptr<AdLoader> AdLoader::Create(MobileAds& sdk, std::string unit) {
    return std::make_shared<AdLoader>(sdk, std::move(unit));
}

// A loader dropped before the answer hears nothing. Each filled answer makes a new NativeAd with
// fixed content, so one loader can load several times.
void AdLoader::LoadAd(const AdRequest& request) {
    const bool test = is_test_unit(unit_);
    sdk_.network().request(AdKind::Native, unit_, test, request.extras(),
                           [weak = weak_from_this(), test](const sdk::LoadAnswer& answer) {
                               auto loader = weak.lock();
                               if (!loader) return;
                               if (!answer.filled) {
                                   if (loader->OnAdFailedToLoad) loader->OnAdFailedToLoad({answer.error});
                                   return;
                               }
                               auto ad = std::make_shared<NativeAd>();
                               ad->icon_ = "native_icon";
                               ad->choices_ = "adchoices";
                               ad->headline_ = test ? "Test Ad: Harbour Tycoon" : "Harbour Tycoon";
                               ad->call_to_action_ = "Install";
                               if (loader->OnNativeAdLoaded) loader->OnNativeAdLoaded(std::move(ad));
                               // The impression follows the load directly, in the same answer, and
                               // does not wait for the ad to be drawn.
                               if (loader->OnNativeAdImpression) loader->OnNativeAdImpression();
                           });
}

// --- rewarded interstitial ------------------------------------------------------------------------

void RewardedInterstitialAd::LoadAd(MobileAds& sdk, std::string unit, const AdRequest& request,
                                    LoadCallback callback) {
    // The unit is copied here, not moved, because the request below still needs it.
    auto ad = std::make_shared<RewardedInterstitialAd>(sdk, unit);
    sdk.network().request(AdKind::Rewarded, unit, is_test_unit(unit), request.extras(),
                          [ad = std::move(ad), callback = std::move(callback)](const sdk::LoadAnswer& answer) {
                              if (!callback) return;
                              if (answer.filled) callback(ad, std::nullopt);
                              else callback(nullptr, AdError{answer.error});
                          });
}

// There is no loaded flag to check, as LoadAd hands the ad over only when filled. Instead shown_
// limits it to one showing; it is set only after the surface accepts, so a busy screen does not
// use the ad up.
void RewardedInterstitialAd::Show(std::function<void(const Reward&)> userEarnedRewardCallback) {
    auto fail = [this](const AdError& error) {
        raise(sdk_, shared_from_this(), [error](RewardedInterstitialAd& ad) {
            if (ad.OnAdFailedToPresentFullScreenContent) ad.OnAdFailedToPresentFullScreenContent(error);
        });
    };
    if (shown_) return fail(kShownAlready);
    sdk::FullScreenAd look{std::string(MobileAds::kNetworkName), AdKind::Rewarded, unit_, is_test_unit(unit_),
                           sdk_.data().rewarded, {}, {}};
    look.on_reward = [this, weak = weak_from_this(), earned = std::move(userEarnedRewardCallback)] {
        if (weak.expired() || !earned) return;
        // The ad is not used by the event, but going through raise means the reward is dropped if
        // the ad is gone before the pump.
        raise(sdk_, weak.lock(), [earned](RewardedInterstitialAd&) { earned(Reward{}); });
    };
    look.on_close = [this, weak = weak_from_this()](bool) {
        if (weak.expired()) return;
        raise(sdk_, weak.lock(), [](RewardedInterstitialAd& ad) {
            if (ad.OnAdDidDismissFullScreenContent) ad.OnAdDidDismissFullScreenContent();
        });
    };
    if (!sdk_.surface().present(std::move(look))) return fail(kScreenBusy);
    shown_ = true;
    // Both hooks run in one event, so the paid event comes right after the presented one, with the
    // same fixed value every time.
    raise(sdk_, shared_from_this(), [](RewardedInterstitialAd& ad) {
        if (ad.OnAdDidPresentFullScreenContent) ad.OnAdDidPresentFullScreenContent();
        if (ad.OnPaidEvent) ad.OnPaidEvent(AdValue{1200, "USD"});
    });
}

}  // namespace admob
