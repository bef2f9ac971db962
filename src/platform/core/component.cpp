/*
 * Passes a component's calls on to the engine, which holds the invokes, routines and live lists;
 * the component keeps just its own flags. Its memory comes from the pool, which needs the block's
 * size back on release.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/pool.h"

namespace core {

void* Component::operator new(std::size_t size) { return pool::allocate(size); }

void Component::operator delete(void* block, std::size_t size) noexcept { pool::release(block, size); }

const TypeInfo* Component::type_info() const { return engine().registry().type_of(*this); }

bool Component::is_active_and_enabled() const { return object_ && live_; }

void Component::set_enabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!object_) return;
    // Not enable_component directly: the object may be inactive, or this component may still be
    // waiting for its awake.
    if (enabled) engine().component_added(*this);
    else engine().disable_component(*this);
}

void Component::invoke(std::string_view method, float seconds) { engine().schedule_invoke(*this, method, seconds); }

void Component::cancel_invoke(std::string_view method) {
    // An empty name would match every pending call of this component, which is what
    // cancel_all_invokes asks for.
    if (!method.empty()) engine().cancel_invokes(*this, method);
}

void Component::cancel_all_invokes() { engine().cancel_invokes(*this, {}); }

bool Component::is_invoking(std::string_view method) const { return engine().has_invoke(*this, method); }

void Component::start_routine(Routine routine) { engine().add_routine(*this, std::move(routine)); }

void Component::stop_all_routines() { engine().stop_routines(*this); }

}  // namespace core
