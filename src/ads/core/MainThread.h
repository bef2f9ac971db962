#pragma once
// Handlers for the networks' events that run on the main thread: the network's thread only posts the
// call to the kit's dispatcher, and the dispatcher runs it in the kit's update. Nothing runs once the
// dispatcher or the target is gone (an adapter held weakly, a component by its handle).

#include <memory>
#include <tuple>
#include <type_traits>

#include "ads/core/Dispatcher.h"
#include "platform/core/ref.h"

namespace Korrin {

namespace detail {
template <class T>
T* live(const std::weak_ptr<T>& target, std::shared_ptr<T>& keep) {
    keep = target.lock();
    return keep.get();
}
template <class T>
T* live(const core::Ref<T>& target, std::shared_ptr<T>&) {
    return target.get();
}
template <class T>
struct Pointee;
template <class T>
struct Pointee<std::weak_ptr<T>> {
    using type = T;
};
template <class T>
struct Pointee<core::Ref<T>> {
    using type = T;
};
}  // namespace detail

// `target` is a std::weak_ptr or a core::Ref; `method` takes the event's arguments (copied across).
template <class Target, class Self, class... Args>
auto on_main(const std::shared_ptr<Dispatcher>& dispatcher, Target target, void (Self::*method)(Args...)) {
    using T = typename detail::Pointee<Target>::type;
    return [weak_dispatcher = std::weak_ptr<Dispatcher>(dispatcher), target, method](const auto&... args) {
        auto d = weak_dispatcher.lock();
        if (!d) return;
        d->post([target, method, copied = std::make_tuple(std::decay_t<Args>(args)...)] {
            std::shared_ptr<T> keep;
            if (T* self = detail::live(target, keep))
                std::apply([&](const auto&... a) { (self->*method)(a...); }, copied);
        });
    };
}

}  // namespace Korrin
