#pragma once
// The runner's commands and readers that come with the game's modules, one function per module, each in
// its own file here. headless.cpp adds them all.

namespace frontend {

class Runner;

// print and expect-text read a ui::Text on the target object.
void add_ui_commands(Runner& runner);
// drive-to: the player's bus put at a target, inside its volume.
void add_drive_commands(Runner& runner);
// key NAME down|up and touch X Y down|up|move [FINGER]: the player's input, as the window gives it.
void add_input_commands(Runner& runner);
// print-pose TARGET and expect-near TARGET X Y Z METRES: where an object is in the world.
void add_pose_commands(Runner& runner);
// focus on|off: the application's focus, delivered to every live component.
void add_app_commands(Runner& runner);
// autopilot on|off, and the playtest's autopilot levels and autopilot play.
void add_autopilot_commands(Runner& runner);
// ad fill|latency|offline|online|close|skip and expect-ad, expect-banner, expect-ad-requests,
// expect-ad-extra: the simulated ad networks.
void add_ad_commands(Runner& runner);

}  // namespace frontend
