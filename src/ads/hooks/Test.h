#pragma once
// The kit's developer test screen: buttons for consent, initialisation, the scene id and showing and
// hiding every kind of ad. Not part of the game's flow.

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace ui {
class RawImage;
class Text;
}  // namespace ui

class Test : public core::Component {
public:
    static constexpr const char* kRewardLine = "<color=green>Rewarded Completed Give Reward to user</color>";

    int sceneId = 0;
    core::Ref<core::GameObject> icon;
    core::Ref<core::GameObject> nativeContainer;
    core::Ref<ui::RawImage> nativeIcon, nativeChoices;
    core::Ref<ui::Text> nativeHeadline, nativeCallToAction;

    void on_enable() override;
    void on_disable() override;

    void GrantConsent();
    void RevokeConsent();
    void DefaultConsent();
    void Initialize();
    void SetSceneId(int id) { sceneId = id; }
    void ShowInterstitial();
    void ShowRewarded();
    void ShowRewardedInterstitial();
    void ShowBanner();
    void HideBanner();
    void ShowIcon();
    void HideIcon();
    void ShowNative();
    void HideNative();
    void RewardedCompleted();
};
