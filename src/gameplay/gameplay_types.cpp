/*
 * Describes component classes to the core registry, tying types, fields and handlers to text
 * names. Each add call opens a description, and the chained calls extend it up to the semicolon.
 * The compiler checks the member pointers but not the strings: renaming a member breaks the build
 * here, while a mistyped string builds and registers a different name. Classes reached through a
 * static instance also hand over the address of that handle and a function to reset it. Private
 * state, such as the timer's expired_, is not described.
 */
#include "gameplay/gameplay_types.h"

#include "gameplay/BusRecovery.h"
#include "gameplay/DrivingHud.h"
#include "gameplay/FinishTrigger.h"
#include "gameplay/GameStarter.h"
#include "gameplay/InGamePanels.h"
#include "gameplay/LevelHandle.h"
#include "gameplay/PassengrPath.h"
#include "gameplay/Timer.h"
#include "gameplay/ingamegui.h"
#include "gameplay/passangerMovement.h"
#include "gameplay/passangercontroller.h"
#include "platform/audio/source.h"
#include "platform/core/registry.h"
#include "platform/ui/graphics.h"
#include "world/ArrowLookUp.h"
#include "world/interactiveSound.h"

// The address of each static handle is passed, not its current value, so this can run before any
// component has been enabled and has set its instance.
void register_gameplay_types(core::Registry& r) {
    // Route stops work on this type through its instance: passangercontroller hides GameTime,
    // switches callPanel and calls completefade directly in C++. The method list is therefore not
    // the full set of entry points, and fade_saying, which the stops also call, works without
    // being named here.
    r.add<GameStarter>("GameStarter")
        .instance(&GameStarter::instance)
        .reset_statics(&GameStarter::reset_statics)
        .field("traffic", &GameStarter::traffic)
        .field("showLevelno", &GameStarter::showLevelno)
        .field("fadeScreen", &GameStarter::fadeScreen)
        .field("fadeText", &GameStarter::fadeText)
        .field("start_panel", &GameStarter::start_panel)
        .field("No_of_Passenger_in_Level", &GameStarter::No_of_Passenger_in_Level)
        .field("No_of_Bags_in_Level", &GameStarter::No_of_Bags_in_Level)
        .field("GivenTime", &GameStarter::GivenTime)
        .field("callPanel", &GameStarter::callPanel)
        .field("GameTime", &GameStarter::GameTime)
        .field("ingame_panel", &GameStarter::ingame_panel)
        .field("Players", &GameStarter::Players)
        .field("PlayerBGMusic", &GameStarter::PlayerBGMusic)
        .field("Levels", &GameStarter::Levels)
        .field("temp_level", &GameStarter::temp_level)
        .field("driving_canvas", &GameStarter::driving_canvas)
        .field("level_no", &GameStarter::level_no)
        .field("player_no", &GameStarter::player_no)
        .field("mode_no", &GameStarter::mode_no)
        .field("intrcsound", &GameStarter::intrcsound)
        .field("gui_script", &GameStarter::gui_script)
        .field("LevelTime", &GameStarter::LevelTime)
        .field("LevelReward", &GameStarter::LevelReward)
        .method("initial_level", &GameStarter::initial_level)
        .method("fade", &GameStarter::fade)
        .method("completefade", &GameStarter::completefade)
        .method("callPanelShow", &GameStarter::callPanelShow)
        .method("start_game", &GameStarter::start_game);
    // The key levelno here and levlno in LevelController are spelled differently because each
    // follows its own member. Changing one string alone would part it from the member it
    // describes.
    r.add<ShowLevelNo>("ShowLevelNo").field("levelno", &ShowLevelNo::levelno);
    r.add<LevelController>("LevelController")
        .field("forwardbutton", &LevelController::forwardbutton)
        .field("backwardbutton", &LevelController::backwardbutton)
        .field("levlno", &LevelController::levlno);

    // Order inside these lists matters to passangercontroller: entries 0, 1 and 2 of passangers
    // are matched to the three walking targets, and counter is compared with the length of
    // picksanddroppoints to decide on the call banner. temp is the index into the walker's bag
    // list for the bag shown at a parcel pickup.
    r.add<LevelHandle>("LevelHandle")
        .instance(&LevelHandle::instance)
        .reset_statics(&LevelHandle::reset_statics)
        .field("start_position", &LevelHandle::start_position)
        .field("counter", &LevelHandle::counter)
        .field("passangers", &LevelHandle::passangers)
        .field("no_of_passengers", &LevelHandle::no_of_passengers)
        .field("no_of_Bags", &LevelHandle::no_of_Bags)
        .field("picksanddroppoints", &LevelHandle::picksanddroppoints)
        .field("PointDirection", &LevelHandle::PointDirection)
        .field("is_packages", &LevelHandle::is_packages)
        .field("temp", &LevelHandle::temp)
        .method("off_all_Passangers", &LevelHandle::off_all_Passangers)
        .method("on_all_Passangers", &LevelHandle::on_all_Passangers)
        .method("set_all_picksupPoints", &LevelHandle::set_all_picksupPoints)
        .method("setpickupposition", &LevelHandle::setpickupposition)
        .method("EndPointDirection", &LevelHandle::EndPointDirection)
        .method("GameCompleted", &LevelHandle::GameCompleted);
    r.add<pointchecker>("pointchecker");

    // GameCompleted and ShowCallPanel are started by delayed invoke calls that pass these same
    // names as text, and answer_call cancels ShowCallPanel by name too. The strings here and there
    // have to change together. pickupcontrols and dropcontrols are called directly and need no
    // name. If more than one of pickup, dropup and finish is set, the trigger takes the first in
    // that order.
    r.add<passangercontroller>("passangercontroller")
        .instance(&passangercontroller::instance)
        .reset_statics(&passangercontroller::reset_statics)
        .field("pickup", &passangercontroller::pickup)
        .field("dropup", &passangercontroller::dropup)
        .field("finish", &passangercontroller::finish)
        .field("dropposition", &passangercontroller::dropposition)
        .field("dropposition1", &passangercontroller::dropposition1)
        .field("dropposition2", &passangercontroller::dropposition2)
        .method("GameCompleted", &passangercontroller::GameCompleted)
        .method("ShowCallPanel", &passangercontroller::ShowCallPanel);
    // The three targets can be filled from outside, but a pickup or drop overwrites them on the
    // current instance. movementSpeed affects the walk to target only; the rates for target1 and
    // target2 are constants in update().
    r.add<passangerMovement>("passangerMovement")
        .instance(&passangerMovement::instance)
        .reset_statics(&passangerMovement::reset_statics)
        .field("bag", &passangerMovement::bag)
        .field("target", &passangerMovement::target)
        .field("target1", &passangerMovement::target1)
        .field("target2", &passangerMovement::target2)
        .field("movementSpeed", &passangerMovement::movementSpeed);
    // Both handlers of this type are empty, so only its name is registered.
    r.add<passangerMove>("passangerMove");
    // The boarding coroutine is private and started from C++, so the list of bags is all there is
    // to describe besides the handle.
    r.add<PassengrPath>("PassengrPath")
        .instance(&PassengrPath::instance)
        .reset_statics(&PassengrPath::reset_statics)
        .field("bags", &PassengrPath::bags);
    // This type acts through its on_trigger_enter override, a virtual call that needs no text
    // name.
    r.add<PassengerStop>("PassengerStop");

    // StartTime is the running value, not a fixed limit: countdownTimer lowers it each frame and a
    // drop raises it. timerText is replaced in start() by the Text component on the timer's own
    // object, so a reference set before that does not last.
    r.add<Timer>("Timer")
        .instance(&Timer::instance)
        .reset_statics(&Timer::reset_statics)
        .field("StartTime", &Timer::StartTime)
        .field("timerText", &Timer::timerText)
        .method("countdownTimer", &Timer::countdownTimer);
    r.add<FinishTrigger>("FinishTrigger")
        .field("particles", &FinishTrigger::particles)
        .field("cam", &FinishTrigger::cam)
        .field("isAI", &FinishTrigger::isAI)
        .field("isPlayer", &FinishTrigger::isPlayer)
        .method("GameWin", &FinishTrigger::GameWin)
        .method("GameLose", &FinishTrigger::GameLose);
    // The tag this trigger reacts to is written into its handlers, so it has no field to set,
    // whereas collisionDetector compares with its name_tag.
    r.add<stop_me>("stop_me");
    r.add<collisionDetector>("collisionDetector").field("name_tag", &collisionDetector::name_tag);

    // The fields and handlers the mode's panel controllers share; each controller adds its own.
    r.add<InGamePanels>("InGamePanels")
        .field("disable_obj", &InGamePanels::disable_obj)
        .field("player", &InGamePanels::player)
        .field("ingame_panel", &InGamePanels::ingame_panel)
        .field("pause_panel", &InGamePanels::pause_panel)
        .field("fail_panel", &InGamePanels::fail_panel)
        .field("level_success", &InGamePanels::level_success)
        .field("loading_panel", &InGamePanels::loading_panel)
        .field("resume_panel", &InGamePanels::resume_panel)
        .field("control_active", &InGamePanels::control_active)
        .field("control_marks", &InGamePanels::control_marks)
        .field("LevelReward", &InGamePanels::LevelReward)
        .field("coins_txt", &InGamePanels::coins_txt)
        .field("intrcsound", &InGamePanels::intrcsound)
        .field("once", &InGamePanels::once)
        .field("petrol_bar", &InGamePanels::petrol_bar)
        .field("fill_bar", &InGamePanels::fill_bar)
        .field("is_stop", &InGamePanels::is_stop)
        .field("level_no", &InGamePanels::level_no)
        .field("mode", &InGamePanels::mode)
        .field("oncefailed", &InGamePanels::oncefailed)
        .field("sceneNo", &InGamePanels::sceneNo)
        .method("Win_game", &InGamePanels::Win_game)
        .method("fail_game", &InGamePanels::fail_game)
        .method("Calculate_score", &InGamePanels::Calculate_score)
        .method("paused_btn_pressed", &InGamePanels::paused_btn_pressed)
        .method("resume_btn_pressed", &InGamePanels::resume_btn_pressed)
        .method("control_btn", &InGamePanels::control_btn)
        .method("back_control_btn_pressed", &InGamePanels::back_control_btn_pressed)
        .method("control_btn_pressed", &InGamePanels::control_btn_pressed)
        .method("reset_cars", &InGamePanels::reset_cars)
        .method("restart_btn_pressed", &InGamePanels::restart_btn_pressed)
        .method("resume_me", &InGamePanels::resume_me)
        .method("ads_vatach_revive", &InGamePanels::ads_vatach_revive)
        .method("reward_watach_btn_pressed", &InGamePanels::reward_watach_btn_pressed)
        .method("onrewad_add_loaded", &InGamePanels::onrewad_add_loaded)
        .method("off_all_panels", &InGamePanels::off_all_panels)
        .method("set_value", &InGamePanels::set_value);
    // The second template argument names the base class, so the shared panel fields and handlers
    // stay in the InGamePanels description and only the extra button handlers are listed. The
    // instance belongs to this derived type and is separate from the lookup by mode that Timer and
    // passangercontroller use. begin_next is a private step of the next buttons and is not named.
    r.add<ingamegui, InGamePanels>("ingamegui")
        .instance(&ingamegui::instance)
        .reset_statics(&ingamegui::reset_statics)
        .method("home_btn_pressed", &ingamegui::home_btn_pressed)
        .method("home1_btn_pressed", &ingamegui::home1_btn_pressed)
        .method("next_btn_pressed", &ingamegui::next_btn_pressed)
        .method("next_park_level", &ingamegui::next_park_level)
        .method("next_park2_level", &ingamegui::next_park2_level)
        .method("Parkrestart_btn_pressed", &ingamegui::Parkrestart_btn_pressed);
    r.add<BusRecovery>("BusRecovery")
        .field("grace", &BusRecovery::grace)
        .field("fall_height", &BusRecovery::fall_height)
        .field("stranded", &BusRecovery::stranded)
        .method("recover", &BusRecovery::recover);
    r.add<DrivingHud>("DrivingHud")
        .field("fuel", &DrivingHud::fuel)
        .field("trip", &DrivingHud::trip)
        .field("stop_distance", &DrivingHud::stop_distance);
}

// These types are not added by register_gameplay_types, so a registry that needs both groups has
// to be passed to both functions.
void register_world_types(core::Registry& r) {
    r.add<interactiveSound>("interactiveSound")
        .instance(&interactiveSound::instance)
        .reset_statics(&interactiveSound::reset_statics)
        .field("Click_sound", &interactiveSound::Click_sound)
        .field("crash_sound", &interactiveSound::crash_sound)
        .field("female_sound", &interactiveSound::female_sound)
        .field("male_sound", &interactiveSound::male_sound)
        .field("buses_sound", &interactiveSound::buses_sound)
        .field("adsource", &interactiveSound::adsource)
        .method("Click", &interactiveSound::Click)
        .method("crash_play", &interactiveSound::crash_play)
        .method("play_female", &interactiveSound::play_female)
        .method("play_male", &interactiveSound::play_male)
        .method("play_buses", &interactiveSound::play_buses);
    // playfx and interactiveSound both name a method Click, but their sound fields differ in case:
    // click_sound here, Click_sound there. Each string follows its own member, so the two cannot
    // be swapped.
    r.add<playfx>("playfx")
        .instance(&playfx::instance)
        .reset_statics(&playfx::reset_statics)
        .field("click_sound", &playfx::click_sound)
        .field("audio_source", &playfx::audio_source)
        .method("Click", &playfx::Click);
    r.add<ArrowLookUp>("ArrowLookUp")
        .field("carrier_tag", &ArrowLookUp::carrier_tag)
        .field("ahead", &ArrowLookUp::ahead)
        .field("height", &ArrowLookUp::height)
        .field("lean", &ArrowLookUp::lean);
    r.add<AudioPause>("AudioPause")
        .field("is_music", &AudioPause::is_music)
        .field("is_sound", &AudioPause::is_sound)
        .field("audio_source", &AudioPause::audio_source);
}
