#pragma once
// A small state machine of named states driven by bool and trigger parameters. Panels, the fade screen,
// level pages, doors and the passenger figures use it.
//
// Each state has a length in seconds and may loop; its tracks (alpha, offset, scale, rotation) are
// keyframed over the state's normalised time 0..1. The animator only samples them into pose() (when it
// is asked for: a headless run asks for none of the street's walking figures'): the
// UI layout applies a pose to its element and everything below it (alpha multiplies, offset moves in
// reference pixels with y down, scale grows about the element's pivot); the renderer may apply a 3D
// figure's pose to the figure (offset in metres, rotation in Euler degrees).
//
// It advances in late_update, after every update of the frame, with scaled time (unscaled when
// unscaled_time is set: a panel that animates while the game is paused). Per frame: advance the
// current state, then take at most one transition, any-state transitions first, each list in the order
// it was added. A transition fires when all its conditions hold and, if it has an exit time, once the
// state's normalised time has reached it; the triggers it tested are then consumed. A transition
// without conditions needs an exit time, else it would fire every frame.
//
// Disabling the animator or hiding its object puts it back to its initial state with its parameters at
// their defaults (unless keep_state_on_disable), so a panel that is shown again opens afresh and a
// parameter set while it was hidden takes effect when it is shown.

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace ui {

template <class T>
struct Key {
    float time;  // normalised, 0..1
    T value;
};

// Keys in ascending time; between keys the value is interpolated linearly, outside them it holds.
template <class T>
using Track = std::vector<Key<T>>;

struct AnimState {
    std::string name;
    float length = 1.0f;  // seconds; 0 or less reaches its end at the first update
    bool loop = false;
    float speed = 1.0f;
    Track<float> alpha;
    Track<core::Vector3> offset;
    Track<core::Vector3> scale;
    Track<core::Vector3> rotation;
};

struct Condition {
    Condition(std::string parameter, bool value = true) : parameter(std::move(parameter)), value(value) {}
    std::string parameter;
    bool value;  // for a bool parameter; a trigger condition holds while the trigger is set
};

struct Transition {
    Transition(std::string from, std::string to, std::vector<Condition> conditions = {},
               std::optional<float> exit_time = std::nullopt, float offset = 0)
        : from(std::move(from)), to(std::move(to)), conditions(std::move(conditions)), exit_time(exit_time),
          offset(offset) {}
    std::string from;  // empty: from any state (never to the state it is already in)
    std::string to;
    std::vector<Condition> conditions;
    std::optional<float> exit_time;  // normalised time of `from` from which the transition may fire
    float offset;                    // normalised time at which `to` starts
};

// What the current state's tracks give at its normalised time; tracks a state lacks give these values.
struct Pose {
    float alpha = 1;
    core::Vector3 offset = core::Vector3::zero();
    core::Vector3 scale = core::Vector3::one();
    core::Vector3 rotation = core::Vector3::zero();
    friend bool operator==(const Pose&, const Pose&) = default;
};

class Animator : public core::Component {
public:
    bool unscaled_time = false;
    bool keep_state_on_disable = false;
    float speed = 1.0f;

    // --- building (scene data): parameters, then states, then transitions -------------------------
    void add_bool(std::string name, bool default_value = false);
    void add_trigger(std::string name);
    // The first state added is the initial state unless set_initial_state names another.
    // The reference stays valid as further states are added.
    AnimState& add_state(std::string name, float length, bool loop = false);
    void set_initial_state(std::string name);
    // Logged and left out when it names a state or parameter the animator does not have.
    void add_transition(Transition transition);

    // --- parameters ---------------------------------------------------------------------------------
    // A name the animator lacks, or of the other kind, is logged once per name and ignored.
    void set_bool(std::string_view name, bool value);
    bool get_bool(std::string_view name) const;
    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);
    bool has_bool(std::string_view name) const;
    bool has_trigger(std::string_view name) const;
    bool trigger_set(std::string_view name) const;

    // --- states -------------------------------------------------------------------------------------
    // Jumps to `state` at `normalised_time` (negative or not-a-number: 0) and samples the pose at once,
    // enabled or not. The animator has one layer: `layer` is 0, or -1 for "the layer that has it".
    void play(std::string_view state, int layer = -1, float normalised_time = 0);
    // Back to the initial state at time 0, parameters at their defaults.
    void rebind();

    const std::string& current_state() const;  // empty while the animator has no states
    bool is_in_state(std::string_view state) const { return !states_.empty() && current_state() == state; }
    // Grows past 1 as a state loops or stays at its end.
    float normalized_time() const { return time_; }
    const Pose& pose() const;
    const std::deque<AnimState>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }

    // Advances by dt seconds, as late_update does with the frame's time.
    void advance(float dt);

    void late_update() override;
    void on_disable() override;

private:
    struct Parameter {
        std::string name;
        bool trigger = false;
        bool default_value = false;
        bool value = false;
    };

    // A transition's states and parameters by index, found when it is added: names are unique and
    // nothing is ever taken out, so they stay the same, and a frame compares no strings.
    struct Bound {
        int from = -1;  // -1: any state
        int to = -1;
        std::vector<int> parameters;  // one per condition, in order
    };

    const Parameter* find(std::string_view name) const;
    Parameter* find(std::string_view name);
    int parameter_index(std::string_view name) const;
    int state_index(std::string_view name) const;
    int current_index() const;
    bool conditions_hold(const Transition& t, const Bound& b) const;
    bool exit_reached(const Transition& t) const;
    void enter(int index, float normalised_time);
    void sample();
    Pose sampled() const;
    void complain_once(std::string problem) const;  // each distinct problem is logged once

    std::vector<Parameter> parameters_;
    std::deque<AnimState> states_;
    std::vector<Transition> transitions_;
    std::vector<Bound> bound_;  // beside transitions_
    // The transitions a frame looks at, by index in the order added: those from any state, and for each
    // state those from it; and of each list the transitions with an exit time, all a quiet frame looks at.
    std::vector<int> from_any_;
    std::vector<std::vector<int>> from_state_;
    std::vector<int> timed_from_any_;
    std::vector<std::vector<int>> timed_from_state_;
    std::string initial_;
    int current_ = -1;  // -1: the initial state, resolved when first needed
    float time_ = 0;
    mutable Pose pose_;
    mutable bool pose_due_ = false;  // advanced since pose_ was sampled; sampled when next asked for
    // Set by a frame that took no transition, cleared by whatever could let one fire (a parameter, a new
    // state entered, a transition added): while it stands, no transition without an exit time can fire,
    // and the frame looks only at those that wait for one.
    bool quiet_ = false;
    mutable std::set<std::string, std::less<>> complained_;
};

}  // namespace ui
