#pragma once
// A screen's rewarded-ad button and the rewarded interstitial, with a completion message. Its methods
// are bound to the screen's buttons; no game code calls them. Every request uses `index` as its scene id,
// whatever argument the button passes.

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace ui {
class Button;
class Text;
}  // namespace ui

class KorrinAds : public core::Component {
public:
    static constexpr const char* kCompletedText = "Congrats! Rewarded Video completed.";

    core::Ref<core::GameObject> nativeAd;
    core::Ref<ui::Text> rewardedText;
    core::Ref<ui::Text> indextxt;
    int index = 0;
    bool is_pressed = false;
    core::Ref<ui::Button> rewrdbtn;

    void on_enable() override;
    // The button can be pressed when a rewarded ad is ready (or has been), or the device is online.
    void update() override;

    void inilization();
    void ShowBanner(int n);
    void HideBanner();
    void ShowInterstitial(int n);
    void ShowRewarded(int n);
    void show_reward_inters();
    // The message, for 2 s; the handler removes itself, so one press gives one message.
    void OnRewardedCompleted();
    void DisableRewardedText();
    void change_index();
    void ShowNativeAd();
    void HideNativeAd();
};
