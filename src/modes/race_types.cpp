/*
 * Lists the race components for the registry, tying each string name to a field or method. A name
 * here is a contract with whatever looks it up, so a spelling such as "CutSence" or "contant" can
 * change only together with its users. Components with a static instance also register it with a
 * reset function, which empties the reference. Members left out can be reached from C++ only.
 */
#include "modes/race_types.h"

#include "gameplay/InGamePanels.h"
#include "modes/AISpeed.h"
#include "modes/IntroFlyover.h"
#include "modes/NitroEffect.h"
#include "modes/OpponentSearching.h"
#include "modes/RaceClock.h"
#include "modes/RaceModeUI.h"
#include "modes/RacingLevelHandling.h"
#include "modes/RacingMode.h"
#include "platform/audio/source.h"
#include "platform/core/registry.h"
#include "platform/ui/graphics.h"

void register_race_types(core::Registry& r) {
    // "end_intro" must stay listed under exactly this name, because initial_level schedules it by
    // that string. level_no and player_no are listed too, but awake overwrites both from the
    // stored race and the chosen bus. The private player_ is not listed.
    r.add<RacingMode>("RacingMode")
        .instance(&RacingMode::instance)
        .reset_statics(&RacingMode::reset_statics)
        .field("OpponentPanel", &RacingMode::OpponentPanel)
        .field("CutSence", &RacingMode::CutSence)
        .field("GameTime", &RacingMode::GameTime)
        .field("callPanel", &RacingMode::callPanel)
        .field("ingame_panel", &RacingMode::ingame_panel)
        .field("AICars", &RacingMode::AICars)
        .field("Players", &RacingMode::Players)
        .field("PlayerBGMusic", &RacingMode::PlayerBGMusic)
        .field("Levels", &RacingMode::Levels)
        .field("temp_level", &RacingMode::temp_level)
        .field("clone", &RacingMode::clone)
        .field("AIClone", &RacingMode::AIClone)
        .field("level_no", &RacingMode::level_no)
        .field("player_no", &RacingMode::player_no)
        .method("initial_level", &RacingMode::initial_level)
        .method("start_game", &RacingMode::start_game)
        .method("end_intro", &RacingMode::end_intro)
        .method("Enable_AI_Controlls", &RacingMode::Enable_AI_Controlls);
    // Fields only, since the component has no methods: the values set here are what RacingMode
    // reads when it places a course.
    r.add<RacingLevelHandling>("RacingLevelHandling")
        .field("Player_Pos", &RacingLevelHandling::Player_Pos)
        .field("AI_Start_Pos", &RacingLevelHandling::AI_Start_Pos)
        .field("CutsenePoint", &RacingLevelHandling::CutsenePoint)
        .field("AI_Waypoints", &RacingLevelHandling::AI_Waypoints)
        .field("road_line", &RacingLevelHandling::road_line)
        .field("road_width", &RacingLevelHandling::road_width)
        .field("finish_line", &RacingLevelHandling::finish_line);
    // A value given to "index" does not last, as awake draws a new one. "found_title" replaces the
    // default heading when set. The three waiting times are compile-time constants, so they have
    // no names here.
    r.add<OpponentSearching>("OpponentSearching")
        .field("searchingAudio", &OpponentSearching::searchingAudio)
        .field("selectedAudio", &OpponentSearching::selectedAudio)
        .field("Versus", &OpponentSearching::Versus)
        .field("contant", &OpponentSearching::contant)
        .field("PlayerAvatar", &OpponentSearching::PlayerAvatar)
        .field("AIAvatar", &OpponentSearching::AIAvatar)
        .field("AINames", &OpponentSearching::AINames)
        .field("PlayerName", &OpponentSearching::PlayerName)
        .field("AINameDisplay", &OpponentSearching::AINameDisplay)
        .field("index", &OpponentSearching::index)
        .field("Title", &OpponentSearching::Title)
        .field("found_title", &OpponentSearching::found_title);
    // The trigger handler is a virtual override and needs no name; the speed is the one value to
    // set per zone.
    r.add<AISpeed>("AISpeed").field("Speed", &AISpeed::Speed);
    // "myCam" is replaced in start by the camera on the component's own object, whatever was set
    // before.
    r.add<NitroEffect>("NitroEffect")
        .instance(&NitroEffect::instance)
        .reset_statics(&NitroEffect::reset_statics)
        .field("myCam", &NitroEffect::myCam)
        .field("target", &NitroEffect::target)
        .field("fovSpeed", &NitroEffect::fovSpeed);
    // The second type is the base class, InGamePanels; the entries below are methods that
    // RaceModeUI itself declares. race_reward is not among them.
    r.add<RaceModeUI, InGamePanels>("RaceModeUI")
        .instance(&RaceModeUI::instance)
        .reset_statics(&RaceModeUI::reset_statics)
        .method("Win_game", &RaceModeUI::Win_game)
        .method("fail_game", &RaceModeUI::fail_game)
        .method("paused_btn_pressed", &RaceModeUI::paused_btn_pressed)
        .method("resume_btn_pressed", &RaceModeUI::resume_btn_pressed)
        .method("next_btn_pressed", &RaceModeUI::next_btn_pressed)
        .method("restart_btn_pressed", &RaceModeUI::restart_btn_pressed)
        .method("home_btn_pressed", &RaceModeUI::home_btn_pressed)
        .method("LightOn", &RaceModeUI::LightOn)
        .method("LightOff", &RaceModeUI::LightOff)
        .method("set_value", &RaceModeUI::set_value);
    // "elapsed" sets where the flight begins: 1.9 with the default 3.8 seconds starts it halfway.
    r.add<IntroFlyover>("IntroFlyover")
        .field("camera", &IntroFlyover::camera)
        .field("from", &IntroFlyover::from)
        .field("to", &IntroFlyover::to)
        .field("look_from", &IntroFlyover::look_from)
        .field("look_to", &IntroFlyover::look_to)
        .field("seconds", &IntroFlyover::seconds)
        .field("elapsed", &IntroFlyover::elapsed);
    // "stopped" is left out, so the clock cannot be halted by setting a field by name.
    r.add<RaceClock>("RaceClock").field("seconds", &RaceClock::seconds).field("label", &RaceClock::label);
}
