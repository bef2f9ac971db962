/*
 * Builds the first screen's objects: a camera, the ad objects, and a canvas with a consent panel
 * and a loading panel. One component created early is the hub: the consent buttons call it, and it
 * is handed both panels once they exist.
 */
#include "scenes/preloading_scene.h"

#include "ads/core/KorrinAdsMediation.h"
#include "ads/hooks/ads_starter.h"
#include "platform/core/camera.h"
#include "platform/ui/animator.h"
#include "scenes/ui_kit.h"
#include "state/Loading.h"

namespace scenes {

using namespace kit;

void build_preloading(core::Scene& scene) {
    GameObject& camera = scene.create("Main Camera");
    camera.set_tag("MainCamera");
    camera.add_component<core::Camera>().background = Color::rgb(25, 35, 55);

    // First, so that it shows the consent or the loading panel before either wakes.
    GameObject& start = scene.create("Preloading");
    auto& consent = start.add_component<preloading>();

    // The ad kit and its starter outlive this scene: the menus and the in-game panels call the starter.
    scene.create("KorrinAdsMediation").add_component<Korrin::KorrinAdsMediation>();
    scene.create("ads_starter").add_component<ads_starter>();

    GameObject& screen = canvas(scene, "Canvas");
    image(fill(screen, "Background"), Color::rgb(25, 35, 55));

    GameObject& gdpr = panel(screen, "GDPR Panel", {760, 420});
    // Open loops until "back" becomes true; Close then fades the panel from alpha 1 to 0 while its
    // y offset goes from 0 to 160.
    auto& anim = gdpr.add_component<ui::Animator>();
    anim.add_bool("back");
    anim.add_state("Open", 1.0f, /*loop=*/true);
    ui::AnimState& close = anim.add_state("Close", kConsentCloseSeconds);
    close.alpha = {{0, 1}, {1, 0}};
    close.offset = {{0, core::Vector3::zero()}, {1, {0, 160, 0}}};
    anim.add_transition({"Open", "Close", {{"back", true}}});
    label(gdpr, "Title", "Your privacy", kTop, {0, 30}, {700, 50}, 36);
    label(gdpr, "Message",
          "We and our advertising partners use data from this device to show ads that suit you and to see "
          "how the game is played. Do you agree?",
          kCentre, {0, -20}, {680, 160}, 24);
    // Both buttons call the same method by name and differ only in the argument, 1 for yes and 0
    // for no, so renaming the method means changing both strings.
    button(gdpr, "Accept Button", "Yes, I agree", kBottom, {-170, -40}, {300, 70}, consent, "gdpr_btn_yes_no", 1);
    button(gdpr, "Decline Button", "No, thanks", kBottom, {170, -40}, {300, 70}, consent, "gdpr_btn_yes_no", 0);

    GameObject& loading_panel = loading_screen(screen, 1, 3, /*is_gameplay=*/false).game_object();
    // Set last because the panels are built after the component that uses them.
    consent.gdpr_panel = core::Ref<GameObject>(gdpr);
    consent.loading_panel = core::Ref<GameObject>(loading_panel);
}

}  // namespace scenes
