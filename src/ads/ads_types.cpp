/*
 * Tells the registry about the component types of the ads code: each add names a type, and the
 * calls chained to it attach fields and methods under string names. KorrinAdsMediation and
 * ads_starter also hand over an accessor of their instance and a function that resets their
 * statics. The registered methods are not run here; only their addresses are taken. The compiler
 * checks the pointers but not the strings beside them, so renaming a member in its class leaves
 * the registered name as it was.
 */
#include "ads/ads_types.h"

#include "ads/core/KorrinAdsMediation.h"
#include "ads/hooks/IconAd.h"
#include "ads/hooks/KorrinAds.h"
#include "ads/hooks/NativeAd.h"
#include "ads/hooks/Rectangularbanner.h"
#include "ads/hooks/Test.h"
#include "ads/hooks/ads_icon_handler.h"
#include "ads/hooks/ads_starter.h"
#include "ads/hooks/riveve_ads.h"
#include "platform/core/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/graphics.h"

// Each chain is a single expression that ends at its semicolon, so a new entry belongs before it.
// The listed members must be accessible from this free function; making one private breaks the
// build here.
void register_ads_types(core::Registry& r) {
    using Korrin::KorrinAdsMediation;
    // The strings are keys exactly as spelled, including loadrewardedintersitial,
    // inilizationapplovin and waitingforcompleting. Changing a spelling means changing everything
    // that looks the member up by that name.
    r.add<KorrinAdsMediation>("KorrinAdsMediation")
        .instance(&KorrinAdsMediation::Instance)
        .reset_statics(&KorrinAdsMediation::reset_statics)
        .field("initializedInterstitialAds", &KorrinAdsMediation::initializedInterstitialAds)
        .field("initializedRewardedAds", &KorrinAdsMediation::initializedRewardedAds)
        .field("initializedBannerAds", &KorrinAdsMediation::initializedBannerAds)
        .field("initializedNativeAds", &KorrinAdsMediation::initializedNativeAds)
        .field("adUnitId", &KorrinAdsMediation::adUnitId)
        .field("is_check_reward_giving", &KorrinAdsMediation::is_check_reward_giving)
        .field("sceneId", &KorrinAdsMediation::sceneId)
        .field("isInitialized", &KorrinAdsMediation::isInitialized)
        .field("is_reward_loaded", &KorrinAdsMediation::is_reward_loaded)
        .method("DefaultConsent", &KorrinAdsMediation::DefaultConsent)
        .method("GrantConsent", &KorrinAdsMediation::GrantConsent)
        .method("RevokeConsent", &KorrinAdsMediation::RevokeConsent)
        .method("Initialize", &KorrinAdsMediation::Initialize)
        .method("LoadAds", &KorrinAdsMediation::LoadAds)
        .method("ShowInterstitialAd", &KorrinAdsMediation::ShowInterstitialAd)
        .method("ShowRewardedAd", &KorrinAdsMediation::ShowRewardedAd)
        .method("ShowBanner", &KorrinAdsMediation::ShowBanner)
        .method("HideBanner", &KorrinAdsMediation::HideBanner)
        .method("HideNativeAd", &KorrinAdsMediation::HideNativeAd)
        .method("loadrewardedintersitial", &KorrinAdsMediation::loadrewardedintersitial)
        .method("ShowRewardedInterstitialAd", &KorrinAdsMediation::ShowRewardedInterstitialAd)
        .method("waitingforcompleting", &KorrinAdsMediation::waitingforcompleting)
        .method("inilizationapplovin", &KorrinAdsMediation::inilizationapplovin)
        .method("inilizationTapJoy", &KorrinAdsMediation::inilizationTapJoy);

    // Registers an accessor and a reset function like the mediation type above. The types below
    // have neither, so static state added to one of them would need its own reset_statics entry to
    // be covered.
    r.add<ads_starter>("ads_starter")
        .instance(&ads_starter::instance)
        .reset_statics(&ads_starter::reset_statics)
        .method("inilization", &ads_starter::inilization)
        .method("show_intersitial", &ads_starter::show_intersitial)
        .method("show_banner", &ads_starter::show_banner)
        .method("hide_banner", &ads_starter::hide_banner);
    // ShowBanner, HideBanner and HideNativeAd also occur on the mediation type. Entries are
    // attached to the type whose add began the chain, so equal names on different types stay
    // apart. The field nativeAd and the type name NativeAd further down differ only in case and
    // are separate entries.
    r.add<KorrinAds>("KorrinAds")
        .field("nativeAd", &KorrinAds::nativeAd)
        .field("rewardedText", &KorrinAds::rewardedText)
        .field("indextxt", &KorrinAds::indextxt)
        .field("index", &KorrinAds::index)
        .field("is_pressed", &KorrinAds::is_pressed)
        .field("rewrdbtn", &KorrinAds::rewrdbtn)
        .method("inilization", &KorrinAds::inilization)
        .method("ShowBanner", &KorrinAds::ShowBanner)
        .method("HideBanner", &KorrinAds::HideBanner)
        .method("ShowInterstitial", &KorrinAds::ShowInterstitial)
        .method("ShowRewarded", &KorrinAds::ShowRewarded)
        .method("show_reward_inters", &KorrinAds::show_reward_inters)
        .method("OnRewardedCompleted", &KorrinAds::OnRewardedCompleted)
        .method("DisableRewardedText", &KorrinAds::DisableRewardedText)
        .method("change_index", &KorrinAds::change_index)
        .method("ShowNativeAd", &KorrinAds::ShowNativeAd)
        .method("HideNativeAd", &KorrinAds::HideNativeAd);
    // The type is keyed as riveve_ads while its method is revive_again; a lookup has to use each
    // spelling as it stands.
    r.add<riveve_ads>("riveve_ads")
        .field("fail_panel", &riveve_ads::fail_panel)
        .field("ingame_panel", &riveve_ads::ingame_panel)
        .field("fill_bar", &riveve_ads::fill_bar)
        .field("waitTime", &riveve_ads::waitTime)
        .method("revive_again", &riveve_ads::revive_again);
    // The position field is called SequenceIndex here but SequenceID on NativeAd, so the two
    // strings cannot be exchanged.
    r.add<IconAd>("IconAd")
        .field("SequenceIndex", &IconAd::SequenceIndex)
        .method("ShowIconAd", &IconAd::ShowIconAd)
        .method("HideIconAd", &IconAd::HideIconAd);
    // The five fields after SequenceID bear the names of the five elements that the AdMob native
    // adapter's LoadAd takes, except that RegisterObject is written with a capital here.
    r.add<NativeAd>("NativeAd")
        .field("SequenceID", &NativeAd::SequenceID)
        .field("RegisterObject", &NativeAd::RegisterObject)
        .field("adIcon", &NativeAd::adIcon)
        .field("adChoices", &NativeAd::adChoices)
        .field("adHeadline", &NativeAd::adHeadline)
        .field("adCallToAction", &NativeAd::adCallToAction)
        .method("ShowNativeAd", &NativeAd::ShowNativeAd)
        .method("HideNativeAd", &NativeAd::HideNativeAd);
    // The banner size can be reached by name only through the method setBannerSize; bannerid is
    // the one field entered.
    r.add<Rectangularbanner>("Rectangularbanner")
        .field("bannerid", &Rectangularbanner::bannerid)
        .method("setBannerSize", &Rectangularbanner::setBannerSize)
        .method("RequestBannerAd", &Rectangularbanner::RequestBannerAd)
        .method("DestroyBannerAd", &Rectangularbanner::DestroyBannerAd);
    // Entered by name alone: with no field or method chained on, this call tells the registry of
    // none of its members.
    r.add<ads_icon_handler>("ads_icon_handler");
    // Some method names equal those of KorrinAdsMediation, such as GrantConsent and ShowBanner,
    // and others are shorter: ShowInterstitial here is ShowInterstitialAd there. A name that works
    // on one type must therefore be checked before it is used on the other.
    r.add<Test>("Test")
        .field("sceneId", &Test::sceneId)
        .field("icon", &Test::icon)
        .method("GrantConsent", &Test::GrantConsent)
        .method("RevokeConsent", &Test::RevokeConsent)
        .method("DefaultConsent", &Test::DefaultConsent)
        .method("Initialize", &Test::Initialize)
        .method("SetSceneId", &Test::SetSceneId)
        .method("ShowInterstitial", &Test::ShowInterstitial)
        .method("ShowRewarded", &Test::ShowRewarded)
        .method("ShowRewardedInterstitial", &Test::ShowRewardedInterstitial)
        .method("ShowBanner", &Test::ShowBanner)
        .method("HideBanner", &Test::HideBanner)
        .method("ShowIcon", &Test::ShowIcon)
        .method("HideIcon", &Test::HideIcon)
        .method("ShowNative", &Test::ShowNative)
        .method("HideNative", &Test::HideNative);
}
