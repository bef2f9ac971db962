/*
 * Binds the menu components to the string names under which their types, fields and methods can be
 * reached at run time. Each helper adds its types to the one Registry passed in, then chains
 * member pointers onto the builder that comes back. Types that keep a static instance also hand
 * over its address and a function that resets it. The strings have to agree with the names used
 * elsewhere, as in the delayed call to "nec_back_pressed" or the button binding to "ShareText",
 * because the compiler can't check a string against a member. The five level screens go through
 * one template, so their common names are spelled in a single place.
 */
#include "menus/menus_types.h"

#include "menus/Cross_Promotion.h"
#include "menus/ModesSelection.h"
#include "menus/Profile.h"
#include "menus/gun.h"
#include "menus/level_next_controller.h"
#include "menus/level_screens.h"
#include "menus/mainManu.h"
#include "menus/nec_selection.h"
#include "menus/race_loader.h"
#include "menus/sharesocial.h"
#include "menus/show_value.h"
#include "menus/weaponSelection.h"
#include "platform/core/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/graphics.h"
#include "platform/ui/particles.h"

namespace {

// The fields and methods the five level screens share, and the screen's own static state.
template <class T>
core::TypeBuilder<T>& level_screen_type(core::TypeBuilder<T>& b, int* totel_level) {
    using Objects = std::vector<core::Ref<core::GameObject>>;
    using Object = core::Ref<core::GameObject>;
    // A pointer such as &level_screen::temp belongs to the base class, and each static_cast turns
    // it into a pointer to a member of T, the type the builder describes. This compiles only while
    // T derives from level_screen. For Next and Previous the cast also fixes the signature to one
    // without arguments. totel_level comes in as an address from the caller, because a static is
    // not part of any object and has no member pointer; the registered name then refers to the
    // variable itself and not to a copy of its value.
    b.instance(&T::instance)
        .reset_statics(&T::reset_statics)
        .static_field("totel_level", totel_level)
        .field("temp", static_cast<int T::*>(&level_screen::temp))
        .field("glowImage", static_cast<Objects T::*>(&level_screen::glowImage))
        .field("unlocked_level", static_cast<Objects T::*>(&level_screen::unlocked_level))
        .field("locked_level", static_cast<Objects T::*>(&level_screen::locked_level))
        .field("levelsPanel", static_cast<Objects T::*>(&level_screen::levelsPanel))
        .field("Levelpanels", static_cast<Objects T::*>(&level_screen::Levelpanels))
        .field("guns", static_cast<Objects T::*>(&level_screen::guns))
        .field("rightBtn", static_cast<Object T::*>(&level_screen::rightBtn))
        .field("leftBtn", static_cast<Object T::*>(&level_screen::leftBtn))
        .field("selected", static_cast<int T::*>(&level_screen::selected))
        .method("Next", static_cast<void (T::*)()>(&level_screen::Next))
        .method("Previous", static_cast<void (T::*)()>(&level_screen::Previous));
    // This is the caller's own builder, handed back by reference, so the methods that belong to
    // one screen alone can be chained straight after the call.
    return b;
}

// Registers the main menu controller. Some names differ only in case, such as "garage" and
// "Garage", or "mode_back_btn_pressed" and "Mode_Back_btn_Pressed". They are separate members, so
// a string has to be copied letter for letter when one is added or renamed.
void register_main_menu(core::Registry& r) {
    // The methods that run after a delay, from settingOpen to openmainmenu, are called by name and
    // so need their entries here as much as the button handlers do. The private helpers, such as
    // click and start_loading, have no entry and can be called from C++ only. reset_statics is
    // given along with instance because a static reference outlives the component it points to and
    // has to be cleared separately.
    r.add<mainManu>("mainManu")
        .instance(&mainManu::instance)
        .reset_statics(&mainManu::reset_statics)
        .field("main_panel", &mainManu::main_panel)
        .field("mainMenu_envirn", &mainManu::mainMenu_envirn)
        .field("weapon_panel", &mainManu::weapon_panel)
        .field("players", &mainManu::players)
        .field("garage", &mainManu::garage)
        .field("Garage", &mainManu::Garage)
        .field("mode_Panel", &mainManu::mode_Panel)
        .field("level_panel", &mainManu::level_panel)
        .field("ParkingLevels", &mainManu::ParkingLevels)
        .field("ParkingLevels2", &mainManu::ParkingLevels2)
        .field("snowlevel_panel", &mainManu::snowlevel_panel)
        .field("playBtn", &mainManu::playBtn)
        .field("ParkPlayBtn", &mainManu::ParkPlayBtn)
        .field("snowplayBtn", &mainManu::snowplayBtn)
        .field("lMode", &mainManu::lMode)
        .field("loading_panel", &mainManu::loading_panel)
        .field("setting_panel", &mainManu::setting_panel)
        .field("exit_panel", &mainManu::exit_panel)
        .field("UserNamePanel", &mainManu::UserNamePanel)
        .field("soundfillbar", &mainManu::soundfillbar)
        .field("musicfillbar", &mainManu::musicfillbar)
        .field("rate_link", &mainManu::rate_link)
        .field("more_games_link", &mainManu::more_games_link)
        .field("privacy_link", &mainManu::privacy_link)
        .method("first_run_values", &mainManu::first_run_values)
        .method("play_btn_pressed", &mainManu::play_btn_pressed)
        .method("back_weapon_selection", &mainManu::back_weapon_selection)
        .method("weapon_play_btn_pressed", &mainManu::weapon_play_btn_pressed)
        .method("mode_back_btn_pressed", &mainManu::mode_back_btn_pressed)
        .method("Mode_Back_btn_Pressed", &mainManu::Mode_Back_btn_Pressed)
        .method("Mode_Btn_Pressed", &mainManu::Mode_Btn_Pressed)
        .method("level_btn_pressed", &mainManu::level_btn_pressed)
        .method("parkinglevel_btn_pressed", &mainManu::parkinglevel_btn_pressed)
        .method("MediumDrivinglevel_btn_pressed", &mainManu::MediumDrivinglevel_btn_pressed)
        .method("Hardlevel_btn_pressed", &mainManu::Hardlevel_btn_pressed)
        .method("back_level_selection", &mainManu::back_level_selection)
        .method("PlayBtn_Pressed", &mainManu::PlayBtn_Pressed)
        .method("setting_btn_pressed", &mainManu::setting_btn_pressed)
        .method("back_setting_pressed", &mainManu::back_setting_pressed)
        .method("control_btn", &mainManu::control_btn)
        .method("back_control_btn_pressed", &mainManu::back_control_btn_pressed)
        .method("sound_btn_pressed", &mainManu::sound_btn_pressed)
        .method("music_btn_pressed", &mainManu::music_btn_pressed)
        .method("exit_btn_pressed", &mainManu::exit_btn_pressed)
        .method("yes_btn_pressed", &mainManu::yes_btn_pressed)
        .method("no_btn_pressed", &mainManu::no_btn_pressed)
        .method("MoreGames", &mainManu::MoreGames)
        .method("RateUs", &mainManu::RateUs)
        .method("Privacy", &mainManu::Privacy)
        .method("OpenURL", &mainManu::OpenURL)
        .method("settingOpen", &mainManu::settingOpen)
        .method("settingbackstyle", &mainManu::settingbackstyle)
        .method("start_anim", &mainManu::start_anim)
        .method("back_animation", &mainManu::back_animation)
        .method("openLevelSelection", &mainManu::openLevelSelection)
        .method("openParkingLevelSelection", &mainManu::openParkingLevelSelection)
        .method("openRacingScene", &mainManu::openRacingScene)
        .method("openSnowLevelSelection", &mainManu::openSnowLevelSelection)
        .method("openParkingLevel2Selection", &mainManu::openParkingLevel2Selection)
        .method("openmainmenu", &mainManu::openmainmenu);
}

// Registers the mode panel, the five level screens and the small helpers around them. A level
// screen takes two steps: the shared template binds what comes from level_screen, then the chain
// adds the arrow methods that this screen has beyond Next and Previous.
void register_selection(core::Registry& r) {
    // ModesSelection is not built through the level screen template, so its instance, its reset
    // function and its fields are all listed here directly.
    r.add<ModesSelection>("ModesSelection")
        .instance(&ModesSelection::instance)
        .reset_statics(&ModesSelection::reset_statics)
        .field("unselectedImages", &ModesSelection::unselectedImages)
        .field("selectedImages", &ModesSelection::selectedImages)
        .field("LockImage", &ModesSelection::LockImage)
        .field("modelevelsbutton", &ModesSelection::modelevelsbutton)
        .method("modeBtnImages", &ModesSelection::modeBtnImages)
        .method("back_appmode_button", &ModesSelection::back_appmode_button);

    // The builder is kept in a named variable because level_screen_type takes a non-const
    // reference, which can't bind to a temporary. The same holds for the four screens below.
    auto ls = r.add<level_selection>("level_selection");
    // T is deduced from the builder, and the address has to name the same class, or the screen
    // would publish another screen's totel_level. The last two names in this chain,
    // right1_btn_Pressed and right1_btn_pressed, differ in one capital letter and lead to two
    // different methods.
    level_screen_type(ls, &level_selection::totel_level)
        .method("right_btn_Pressed", &level_selection::right_btn_Pressed)
        .method("left_btn_Pressed", &level_selection::left_btn_Pressed)
        .method("right1_btn_Pressed", &level_selection::right1_btn_Pressed)
        .method("right1_btn_pressed", &level_selection::right1_btn_pressed);
    auto p1 = r.add<parkinglevelselection>("parkinglevelselection");
    // This screen binds left1_btn_Pressed alone on top of the shared part. Because it has no entry
    // for right_btn_Pressed or left_btn_Pressed, those names stay out of the template and are
    // listed by the screens that do bind them.
    level_screen_type(p1, &parkinglevelselection::totel_level)
        .method("left1_btn_Pressed", &parkinglevelselection::left1_btn_Pressed);
    auto p2 = r.add<parkinglevelselection2>("parkinglevelselection2");
    // This one binds all four arrow methods. Their names recur on other screens, but each pointer
    // is taken from parkinglevelselection2, so a call by name reaches this class's method.
    level_screen_type(p2, &parkinglevelselection2::totel_level)
        .method("right_btn_Pressed", &parkinglevelselection2::right_btn_Pressed)
        .method("left_btn_Pressed", &parkinglevelselection2::left_btn_Pressed)
        .method("right1_btn_Pressed", &parkinglevelselection2::right1_btn_Pressed)
        .method("left1_btn_Pressed", &parkinglevelselection2::left1_btn_Pressed);
    auto s1 = r.add<snowlevel_selection>("snowlevel_selection");
    // Both snow screens bind the same two arrow names, each to its own class and with its own
    // counter, so a method added to one does not appear on the other.
    level_screen_type(s1, &snowlevel_selection::totel_level)
        .method("right_btn_Pressed", &snowlevel_selection::right_btn_Pressed)
        .method("left_btn_Pressed", &snowlevel_selection::left_btn_Pressed);
    auto s2 = r.add<snowlevel_selection2>("snowlevel_selection2");
    level_screen_type(s2, &snowlevel_selection2::totel_level)
        .method("right_btn_Pressed", &snowlevel_selection2::right_btn_Pressed)
        .method("left_btn_Pressed", &snowlevel_selection2::left_btn_Pressed);

    // There is no static instance among these entries, so nothing has to be reset for this type,
    // and the same goes for nec_selection and race_loader below.
    r.add<level_next_controller>("level_next_controller")
        .field("Panels", &level_next_controller::Panels)
        .field("level_in_panel", &level_next_controller::level_in_panel)
        .field("count", &level_next_controller::count)
        .field("temp", &level_next_controller::temp)
        .field("value", &level_next_controller::value)
        .method("active_panel", &level_next_controller::active_panel)
        .method("next_btn", &level_next_controller::next_btn)
        .method("pre_btn", &level_next_controller::pre_btn);
    // nec_back_pressed needs its entry even if no button uses it directly, since
    // back_style_pressed reaches it by name once the closing animation has had its time. set_panel
    // has no entry and is for C++ callers.
    r.add<nec_selection>("nec_selection")
        .field("pre_panel", &nec_selection::pre_panel)
        .method("nec_back_pressed", &nec_selection::nec_back_pressed)
        .method("back_style_pressed", &nec_selection::back_style_pressed);
    // No method is listed because the work is done in on_enable. The panel and the waiting time
    // can be set by name, while the scene number is a compile-time constant and can't.
    r.add<race_loader>("race_loader")
        .field("loading_panel", &race_loader::loading_panel)
        .field("waitTime", &race_loader::waitTime);
}

// Registers the garage with its bus panels, the label for stored counts and the player's profile.
// The bus number links the first two: weaponSelection uses it as the index into its lists.
void register_garage(core::Registry& r) {
    // Particle_Play has to keep this exact name, since show_bus starts it by name after a delay.
    // show_bus itself has no entry; active_gun, next_click and pre_click are the ways to it by
    // name.
    r.add<weaponSelection>("weaponSelection")
        .instance(&weaponSelection::instance)
        .reset_statics(&weaponSelection::reset_statics)
        .field("players", &weaponSelection::players)
        .field("guns", &weaponSelection::guns)
        .field("specsPanel", &weaponSelection::specsPanel)
        .field("prices", &weaponSelection::prices)
        .field("current_gun", &weaponSelection::current_gun)
        .field("temp", &weaponSelection::temp)
        .field("coins_text", &weaponSelection::coins_text)
        .field("playerParent", &weaponSelection::playerParent)
        .field("envirnmentParent", &weaponSelection::envirnmentParent)
        .field("particle", &weaponSelection::particle)
        .field("Spark", &weaponSelection::Spark)
        .method("active_gun", &weaponSelection::active_gun)
        .method("Particle_Play", &weaponSelection::Particle_Play)
        .method("next_click", &weaponSelection::next_click)
        .method("pre_click", &weaponSelection::pre_click)
        .method("buy_gun", &weaponSelection::buy_gun)
        .method("setValues", &weaponSelection::setValues)
        .method("Next_btn_pressed", &weaponSelection::Next_btn_pressed)
        .method("on_playerEnvirnmentParent", &weaponSelection::on_playerEnvirnmentParent)
        .method("off_playerEnvirnmentParent", &weaponSelection::off_playerEnvirnmentParent);
    // active_panel is also called directly from buy_gun after a purchase, so its C++ name and its
    // registered name are both in use.
    r.add<gun>("gun")
        .field("gun_no", &gun::gun_no)
        .field("locked_panel", &gun::locked_panel)
        .field("unlock_panel", &gun::unlock_panel)
        .field("temp", &gun::temp)
        .method("active_panel", &gun::active_panel);
    // em_value is registered as a plain int, so data supplies the number and not the enumerator: 0
    // selects the coins and 1 the "airstrike" count. reward_btn_pressed has an empty body, and its
    // entry lets a button bound to that name find a method.
    r.add<show_value>("show_value")
        .instance(&show_value::instance)
        .reset_statics(&show_value::reset_statics)
        .field("em_value", &show_value::em_value)
        .field("text_value", &show_value::text_value)
        .method("calculate_values", &show_value::calculate_values)
        .method("reward_btn_pressed", &show_value::reward_btn_pressed)
        .method("reward_complete", &show_value::reward_complete);
    // The spelling varies between Avater and Avatar within these names. The strings follow the
    // members exactly, so correcting one means changing the member, the string and whatever data
    // refers to it together.
    r.add<Profile>("Profile")
        .field("userName", &Profile::userName)
        .field("PlayerName", &Profile::PlayerName)
        .field("SelectAvatarImage", &Profile::SelectAvatarImage)
        .field("SelectedGlowAvatarImage", &Profile::SelectedGlowAvatarImage)
        .field("DisplayAvatarImage", &Profile::DisplayAvatarImage)
        .field("DisplayText", &Profile::DisplayText)
        .method("UpdateAvater", &Profile::UpdateAvater)
        .method("UpdateAvatarGlow", &Profile::UpdateAvatarGlow)
        .method("SelectAvater", &Profile::SelectAvater)
        .method("ChooseBtn_pressed", &Profile::ChooseBtn_pressed);
}

// Registers the promotion buttons and the share button, two types that keep no static instance.
void register_promotion(core::Registry& r) {
    // The six links are separate string fields and the six button methods take no argument, so a
    // button is told apart by the method name it is bound to and not by a number passed along.
    r.add<Cross_Promotion>("Cross_Promotion")
        .field("Cp_MM_Button_1_Link", &Cross_Promotion::Cp_MM_Button_1_Link)
        .field("Cp_MM_Button_2_Link", &Cross_Promotion::Cp_MM_Button_2_Link)
        .field("Cp_MM_Button_3_Link", &Cross_Promotion::Cp_MM_Button_3_Link)
        .field("Cp_Gp_Button_1_Link", &Cross_Promotion::Cp_Gp_Button_1_Link)
        .field("Cp_Gp_Button_2_Link", &Cross_Promotion::Cp_Gp_Button_2_Link)
        .field("Cp_Gp_Button_3_Link", &Cross_Promotion::Cp_Gp_Button_3_Link)
        .field("Button_positions", &Cross_Promotion::Button_positions)
        .field("content", &Cross_Promotion::content)
        .field("IsMoving", &Cross_Promotion::IsMoving)
        .field("once", &Cross_Promotion::once)
        .field("repeat", &Cross_Promotion::repeat)
        .field("starting_wait", &Cross_Promotion::starting_wait)
        .field("counter", &Cross_Promotion::counter)
        .field("Increament_speed", &Cross_Promotion::Increament_speed)
        .field("Decreament_speed", &Cross_Promotion::Decreament_speed)
        .method("Main_Menu_Game_1_Button_Pressed", &Cross_Promotion::Main_Menu_Game_1_Button_Pressed)
        .method("Main_Menu_Game_2_Button_Pressed", &Cross_Promotion::Main_Menu_Game_2_Button_Pressed)
        .method("Main_Menu_Game_3_Button_Pressed", &Cross_Promotion::Main_Menu_Game_3_Button_Pressed)
        .method("GamePlay_Game_1_Button_Pressed", &Cross_Promotion::GamePlay_Game_1_Button_Pressed)
        .method("GamePlay_Game_2_Button_Pressed", &Cross_Promotion::GamePlay_Game_2_Button_Pressed)
        .method("GamePlay_Game_3_Button_Pressed", &Cross_Promotion::GamePlay_Game_3_Button_Pressed)
        .method("ActivateBool", &Cross_Promotion::ActivateBool);
    // ShareText is the name that start() binds to the button, so the two strings have to stay the
    // same. The coroutine it starts has no entry, because it is started from C++ and not by name.
    r.add<sharesocial>("sharesocial")
        .field("shareButton", &sharesocial::shareButton)
        .field("isFocus", &sharesocial::isFocus)
        .field("isProcessing", &sharesocial::isProcessing)
        .field("download_link", &sharesocial::download_link)
        .method("ShareText", &sharesocial::ShareText);
}

}  // namespace

// The only function here that other files can call, since the helpers sit in an unnamed namespace.
// No helper looks up a type that another one has added, so their order is free. A new menu
// component needs an entry in one of them to be reachable by name.
void register_menus_types(core::Registry& r) {
    register_main_menu(r);
    register_selection(r);
    register_garage(r);
    register_promotion(r);
}
