/*
 * Lays out the ad places and wires each to the hook component that runs it, returning that
 * component so the screen can refer to it. The hooks sit on objects that stay active, and the
 * scene id given to each one ties it to its screen's plan.
 */
#include "scenes/ad_slots.h"

#include "ads/hooks/IconAd.h"
#include "ads/hooks/KorrinAds.h"
#include "ads/hooks/NativeAd.h"
#include "ads/hooks/ads_icon_handler.h"

namespace scenes::kit {

IconAd& icon_ad(GameObject& parent, int scene_id, Vector2 anchor, Vector2 position) {
    GameObject& holder = box(parent, "Icon Ad Holder", anchor, position, {110, 110});
    holder.add_component<ads_icon_handler>();
    GameObject& icon = box(holder, "Icon Ad", kCentre, {0, 0}, {110, 110});
    // Keeps a picture that is not square from being stretched to the 110 by 110 box.
    image(icon, Color::white()).preserve_aspect = true;
    auto& ad = icon.add_component<IconAd>();
    ad.SequenceIndex = scene_id;
    return ad;
}

NativeAd& native_ad(GameObject& parent, int scene_id, Vector2 anchor, Vector2 position) {
    GameObject& slot = box(parent, "Native Ad", anchor, position, {240, 250});
    auto& ad = slot.add_component<NativeAd>();
    ad.SequenceID = scene_id;
    GameObject& shown = fill(slot, "Ad Box");
    image(shown, Color::rgb(245, 245, 240));
    GameObject& icon = box(shown, "Icon", kTop, {0, 16}, {96, 96});
    GameObject& choices = box(shown, "Ad Choices", kTopRight, {-6, 6}, {22, 22});
    GameObject& mark = box(shown, "Ad Mark", kTopLeft, {6, 6}, {34, 20});
    image(mark, Color::rgb(255, 205, 40)).raycast_target = false;
    text(mark, "Ad", 15, Color::rgb(40, 30, 0)).bold = true;
    auto& headline = label(shown, "Headline", "", kTop, {0, 122}, {228, 40}, 20);
    headline.color = Color::rgb(30, 30, 30);
    headline.bold = true;
    GameObject& action = box(shown, "Call To Action", kBottom, {0, -16}, {180, 48});
    image(action, Color::rgb(66, 133, 244));
    auto& call = text(action, "", 22);
    call.bold = true;

    // The hook is on the slot and this is its child, so the box can be hidden without switching
    // off the hook.
    ad.RegisterObject = ref(shown);
    ad.adIcon = ref(icon.add_component<ui::RawImage>());
    ad.adChoices = ref(choices.add_component<ui::RawImage>());
    ad.adHeadline = ref(headline);
    ad.adCallToAction = ref(call);
    // Hidden last, once its parts are wired, so no empty box shows before an ad arrives.
    shown.set_active(false);
    return ad;
}

KorrinAds& rewarded_button(GameObject& parent, int scene_id, Vector2 anchor, Vector2 position) {
    GameObject& slot = box(parent, "Rewarded Ad", anchor, position, {240, 110});
    auto& ads = slot.add_component<KorrinAds>();
    ads.index = scene_id;
    // The scene id goes into the button's call as well as into ads.index; keep the two equal.
    ads.rewrdbtn = ref(button(slot, "Watch Ad Button", "Watch an ad", kTop, {0, 0}, {240, 60}, ads, "ShowRewarded", scene_id));
    ads.rewardedText = ref(label(slot, "Message", "", kTop, {0, 66}, {300, 40}, 18));
    return ads;
}

}  // namespace scenes::kit
