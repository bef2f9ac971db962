#include "scenes/preloading_scene.h"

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

    GameObject& screen = canvas(scene, "Canvas");
    image(fill(screen, "Background"), Color::rgb(25, 35, 55));

    GameObject& gdpr = panel(screen, "GDPR Panel", {760, 420});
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
    button(gdpr, "Accept Button", "Yes, I agree", kBottom, {-170, -40}, {300, 70}, consent, "gdpr_btn_yes_no", 1);
    button(gdpr, "Decline Button", "No, thanks", kBottom, {170, -40}, {300, 70}, consent, "gdpr_btn_yes_no", 0);

    GameObject& loading_panel = fill(screen, "Loading Panel");
    loading_panel.set_active(false);
    image(loading_panel, Color::rgb(25, 35, 55));
    label(loading_panel, "Caption", "Loading...", kCentre, {0, -60}, {600, 60}, 40);
    GameObject& bar = box(loading_panel, "Bar", kCentre, {0, 40}, {800, 30});
    image(bar, Color::rgb(60, 70, 90));
    auto& fill_bar = image(fill(bar, "Fill", 3), kButton);
    fill_bar.type = ui::ImageType::Filled;
    fill_bar.fill_method = ui::FillMethod::Horizontal;
    fill_bar.set_fill_amount(0);
    auto& percent = label(loading_panel, "Percentage", "0 %", kCentre, {0, 100}, {200, 40}, 28);
    auto& loading = loading_panel.add_component<Loading>();
    loading.scen_index = 1;
    loading.waitTime = 3;
    loading.is_gamePlay = false;
    loading.fill_bar = core::Ref<ui::Image>(fill_bar);
    loading.prctage_txt = core::Ref<ui::Text>(percent);

    consent.gdpr_panel = core::Ref<GameObject>(gdpr);
    consent.loading_panel = core::Ref<GameObject>(loading_panel);
}

}  // namespace scenes
