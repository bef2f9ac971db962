/*
 * Builds a graph of states and transitions and steps it into a pose. The add methods check names
 * and turn them into indices, so states and parameters have to exist before a transition that
 * names them. Each advance moves the normalised time, tests the candidate transitions and either
 * enters a state, which samples the pose at once, or marks the pose as due, to be computed when
 * pose() is called. The setters share the quiet_ flag with advance: setting a parameter switches
 * no state by itself, it only makes the next advance look at the full lists again.
 */
#include "platform/ui/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace ui {

using services::cat;

namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }
core::Vector3 lerp(core::Vector3 a, core::Vector3 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)};
}

template <class T>
T sample_track(const Track<T>& track, float t, T fallback) {
    if (track.empty()) return fallback;
    // Holds the first value before the first key and, below, the last value after the last one.
    // These two checks also let the loop start at the second key with t already past the first.
    if (t <= track.front().time) return track.front().value;
    if (t >= track.back().time) return track.back().value;
    for (std::size_t i = 1; i < track.size(); ++i) {
        const Key<T>& a = track[i - 1];
        const Key<T>& b = track[i];
        // Stops at the first key not earlier than t. Keys (0, 0) and (0.5, 1) with t = 0.25 give a
        // span of 0.5, a fraction of 0.5 and the value 0.5. Two inner keys at the same time make a
        // step: exactly there the earlier one's value is given, just past it the later one's.
        if (t > b.time) continue;
        const float span = b.time - a.time;
        return span > 0 ? lerp(a.value, b.value, (t - a.time) / span) : b.value;
    }
    return track.back().value;
}

}  // namespace

// --- building --------------------------------------------------------------------------------------

void Animator::add_bool(std::string name, bool default_value) {
    // Lookups by name return the first match, so a second parameter of the same name could never
    // be reached.
    if (find(name)) {
        engine().log().error(cat("animator ", game_object().path(), ": parameter \"", name, "\" is declared twice"));
        return;
    }
    parameters_.push_back({std::move(name), false, default_value, default_value});
}

void Animator::add_trigger(std::string name) {
    if (find(name)) {
        engine().log().error(cat("animator ", game_object().path(), ": parameter \"", name, "\" is declared twice"));
        return;
    }
    parameters_.push_back({std::move(name), true, false, false});
}

AnimState& Animator::add_state(std::string name, float length, bool loop) {
    if (const int i = state_index(name); i >= 0) {
        engine().log().error(cat("animator ", game_object().path(), ": state \"", name, "\" is declared twice"));
        // The existing state is handed back with its length and loop flag unchanged; tracks the
        // caller fills in go to that state.
        return states_[std::size_t(i)];
    }
    // A deque does not move its elements when it grows at the end, which keeps references returned
    // earlier usable.
    AnimState& s = states_.emplace_back();
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    if (current_ < 0) sample();
    return s;
}

void Animator::set_initial_state(std::string name) {
    if (state_index(name) < 0) {
        engine().log().error(cat("animator ", game_object().path(), ": no state \"", name, "\" to start in"));
        return;
    }
    initial_ = std::move(name);
    if (current_ < 0) sample();
}

void Animator::add_transition(Transition t) {
    const auto refuse = [&](std::string_view problem) {
        engine().log().error(cat("animator ", game_object().path(), ": transition from \"",
                                 t.from.empty() ? "any state" : t.from, "\" to \"", t.to, "\"", problem));
    };
    // All checks run before anything is stored, so a refused transition leaves no partial entry in
    // the index lists.
    if (!t.from.empty() && state_index(t.from) < 0) return refuse(cat(": no state \"", t.from, "\""));
    if (state_index(t.to) < 0) return refuse(cat(": no state \"", t.to, "\""));
    for (const Condition& c : t.conditions)
        if (!find(c.parameter)) return refuse(cat(": no parameter \"", c.parameter, "\""));
    if (t.conditions.empty() && !t.exit_time) return refuse(": has neither a condition nor an exit time");
    // The same index must address bound_ and transitions_, so both have to grow together, by one
    // entry per accepted transition.
    const int index = int(bound_.size());
    Bound& b = bound_.emplace_back();
    b.from = t.from.empty() ? -1 : state_index(t.from);
    b.to = state_index(t.to);
    for (const Condition& c : t.conditions) b.parameters.push_back(parameter_index(c.parameter));
    if (b.from < 0) {
        from_any_.push_back(index);
        if (t.exit_time) timed_from_any_.push_back(index);
    } else {
        // The per-state lists reach only as far as the highest state that has a transition of its
        // own: one from state 4 grows them to 5 entries. Hence advance checks the size before it
        // indexes them.
        if (from_state_.size() <= std::size_t(b.from)) {
            from_state_.resize(std::size_t(b.from) + 1);
            timed_from_state_.resize(std::size_t(b.from) + 1);
        }
        from_state_[std::size_t(b.from)].push_back(index);
        if (t.exit_time) timed_from_state_[std::size_t(b.from)].push_back(index);
    }
    // Moved last, because the lines above still read the names, conditions and exit time from t.
    transitions_.push_back(std::move(t));
    quiet_ = false;
}

// --- parameters ------------------------------------------------------------------------------------

int Animator::parameter_index(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return int(i);
    return -1;
}

const Animator::Parameter* Animator::find(std::string_view name) const {
    const int i = parameter_index(name);
    return i < 0 ? nullptr : &parameters_[std::size_t(i)];
}

Animator::Parameter* Animator::find(std::string_view name) {
    return const_cast<Parameter*>(std::as_const(*this).find(name));
}

void Animator::complain_once(std::string problem) const {
    // The text itself is the key, so the same mistake made every frame gives one log line. The set
    // is mutable because const getters report through here too.
    if (!complained_.insert(problem).second) return;
    engine().log().error(cat("animator ", game_object().path(), ": ", problem));
}

void Animator::set_bool(std::string_view name, bool value) {
    Parameter* p = find(name);
    if (!p) return complain_once(cat("no bool parameter \"", name, "\""));
    if (p->trigger) return complain_once(cat("\"", name, "\" is a trigger, not a bool"));
    p->value = value;
    quiet_ = false;
}

bool Animator::get_bool(std::string_view name) const {
    const Parameter* p = find(name);
    if (!p) return complain_once(cat("no bool parameter \"", name, "\"")), false;
    if (p->trigger) return complain_once(cat("\"", name, "\" is a trigger, not a bool")), false;
    return p->value;
}

void Animator::set_trigger(std::string_view name) {
    Parameter* p = find(name);
    if (!p) return complain_once(cat("no trigger parameter \"", name, "\""));
    if (!p->trigger) return complain_once(cat("\"", name, "\" is a bool, not a trigger"));
    // A trigger is a flag, not a count: setting it twice before it is consumed still fires one
    // transition. It stays set until a transition that tests it is taken, or until reset_trigger
    // or rebind clears it.
    p->value = true;
    quiet_ = false;
}

void Animator::reset_trigger(std::string_view name) {
    Parameter* p = find(name);
    if (!p) return complain_once(cat("no trigger parameter \"", name, "\""));
    if (!p->trigger) return complain_once(cat("\"", name, "\" is a bool, not a trigger"));
    p->value = false;
    quiet_ = false;
}

bool Animator::has_bool(std::string_view name) const {
    const Parameter* p = find(name);
    return p && !p->trigger;
}

bool Animator::has_trigger(std::string_view name) const {
    const Parameter* p = find(name);
    return p && p->trigger;
}

bool Animator::trigger_set(std::string_view name) const {
    const Parameter* p = find(name);
    return p && p->trigger && p->value;
}

// --- states ----------------------------------------------------------------------------------------

int Animator::state_index(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

// Resolves the state without storing it. Until advance or play fixes current_, a later
// set_initial_state still changes the answer; with no initial name it is the first state added.
int Animator::current_index() const {
    if (current_ >= 0) return current_;
    if (states_.empty()) return -1;
    const int initial = initial_.empty() ? -1 : state_index(initial_);
    return initial >= 0 ? initial : 0;
}

const std::string& Animator::current_state() const {
    static const std::string none;
    const int i = current_index();
    return i < 0 ? none : states_[std::size_t(i)].name;
}

void Animator::play(std::string_view state, int layer, float normalised_time) {
    if (layer != 0 && layer != -1)
        return complain_once(cat("has one layer (0); cannot play \"", state, "\" on layer ", layer));
    const int i = state_index(state);
    if (i < 0) return complain_once(cat("cannot play: no state \"", state, "\""));
    // Values above 1 are passed on as they are: a looping state wraps them when sampled, others
    // show their end.
    enter(i, std::isnan(normalised_time) || normalised_time < 0 ? 0.0f : normalised_time);
}

void Animator::rebind() {
    for (Parameter& p : parameters_) p.value = p.default_value;
    // Only unset here, so current_index finds the initial state again, whichever one is named by
    // then.
    current_ = -1;
    time_ = 0;
    quiet_ = false;
    sample();
}

void Animator::enter(int index, float normalised_time) {
    current_ = index;
    time_ = normalised_time;
    quiet_ = false;
    sample();
}

void Animator::sample() {
    pose_ = sampled();
    pose_due_ = false;
}

Pose Animator::sampled() const {
    const int i = current_index();
    if (i < 0) return {};
    const AnimState& s = states_[std::size_t(i)];
    // A time of 2.25 samples at 0.25 in a looping state and at 1 in any other. A loop at exactly 2
    // samples at 0, so a key at time 1 is approached but not hit.
    const float t = s.loop ? time_ - std::floor(time_) : std::clamp(time_, 0.0f, 1.0f);
    const Pose rest;
    return {sample_track(s.alpha, t, rest.alpha), sample_track(s.offset, t, rest.offset),
            sample_track(s.scale, t, rest.scale), sample_track(s.rotation, t, rest.rotation)};
}

const Pose& Animator::pose() const {
    if (pose_due_) {
        pose_ = sampled();
        pose_due_ = false;
    }
    return pose_;
}

bool Animator::conditions_hold(const Transition& t, const Bound& b) const {
    for (std::size_t i = 0; i < t.conditions.size(); ++i) {
        const Parameter& p = parameters_[std::size_t(b.parameters[i])];
        // For a trigger the condition's own value is ignored; only a bool is compared with it. An
        // empty condition list holds, leaving the decision to the exit time.
        if (p.trigger ? !p.value : p.value != t.conditions[i].value) return false;
    }
    return true;
}

bool Animator::exit_reached(const Transition& t) const {
    if (!t.exit_time) return true;
    const float e = *t.exit_time;
    // time_ keeps growing past 1, so with an exit time of 0.9 both 0.95 and 1.2 count as reached.
    // Conditions that come true late can therefore still fire the transition.
    if (time_ >= e) return true;
    // A looping state may leave at that fraction of any later loop.
    const int i = current_index();
    return e < 1 && i >= 0 && states_[std::size_t(i)].loop && time_ - std::floor(time_) >= e;
}

void Animator::advance(float dt) {
    if (states_.empty()) return;
    // From here on the state is fixed, and naming another initial state matters only after a
    // rebind.
    current_ = current_index();
    const AnimState& s = states_[std::size_t(current_)];
    // A state without length has no rate to divide by, so it jumps to its end. Otherwise 0.5 s at
    // speeds 1 and 2 over a length of 4 s adds 0.25.
    if (s.length <= 0) time_ = std::max(time_, 1.0f);
    else time_ += dt * speed * s.speed / s.length;

    // Those from any state first (not into the current one), then those from the current state.
    std::size_t chosen = transitions_.size();
    const auto leaves = [&](int i) {
        return conditions_hold(transitions_[std::size_t(i)], bound_[std::size_t(i)]) &&
               exit_reached(transitions_[std::size_t(i)]);
    };
    // In a quiet frame transitions without an exit time are skipped: they failed on their
    // conditions or target before, and neither has changed since.
    for (int i : quiet_ ? timed_from_any_ : from_any_)
        if (bound_[std::size_t(i)].to != current_ && leaves(i)) {
            chosen = std::size_t(i);
            break;
        }
    // The index transitions_.size() means none chosen, so the state's own transitions are tried
    // only when no any-state one fired.
    if (chosen == transitions_.size() && std::size_t(current_) < from_state_.size())
        for (int i : (quiet_ ? timed_from_state_ : from_state_)[std::size_t(current_)])
            if (leaves(i)) {
                chosen = std::size_t(i);
                break;
            }
    // What it is now, sampled when asked for: nothing but the frame's time has changed.
    if (chosen == transitions_.size()) {
        pose_due_ = true;
        quiet_ = true;
        return;
    }
    // Only triggers tested by the chosen transition are cleared; others stay set for a later
    // frame.
    for (int p : bound_[chosen].parameters)
        if (Parameter& parameter = parameters_[std::size_t(p)]; parameter.trigger) parameter.value = false;
    // Entering clears quiet_, so the next frame tests the new state's full list.
    enter(bound_[chosen].to, transitions_[chosen].offset);
}

void Animator::late_update() {
    const core::Time& time = engine().time();
    advance(unscaled_time ? time.unscaled_delta_time() : time.delta_time());
}

void Animator::on_disable() {
    // The reset happens on disabling, not on enabling, so parameters set in between survive.
    // Triggers still pending at this point are lost.
    if (!keep_state_on_disable) rebind();
}

}  // namespace ui
