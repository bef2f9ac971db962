#pragma once
// The places on the game's screens where the ad kit shows what is not a full-screen ad or a banner: the
// icon ad, the native ad's box and a rewarded-ad button with its message. Each takes the scene id of
// its screen in the ad plan (0 the menu, 1 the in-game panels).

#include "scenes/ui_kit.h"

class IconAd;
class KorrinAds;
class NativeAd;

namespace scenes::kit {

// A picture that opens its link when pressed, shown when the screen's plan wants it.
IconAd& icon_ad(GameObject& parent, int scene_id, Vector2 anchor, Vector2 position);
// A box (icon, ad-choices mark, headline, call to action) that appears once a native ad has filled it.
NativeAd& native_ad(GameObject& parent, int scene_id, Vector2 anchor, Vector2 position);
// "Watch an ad" and the line that says when one was watched to its end.
KorrinAds& rewarded_button(GameObject& parent, int scene_id, Vector2 anchor, Vector2 position);

}  // namespace scenes::kit
