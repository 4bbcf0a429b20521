#pragma once

#include "engine/base/Handle.h"

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>

namespace halvorn {

/// The half of an Event that does not depend on its arguments.
class EventBase {
public:
    EventBase() = default;
    ~EventBase() { Clear(); }
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;

    /// Drops every handler of this owner.
    void Unsubscribe(const Object* owner);

    /// Drops every handler.
    void Clear();

    /// How many handlers would be called.
    size_t SubscriberCount() const;

protected:
    using Invoker = std::function<void(void* arguments)>;

    void Add(const Object* owner, Invoker invoker);
    void Invoke(void* arguments) const;

private:
    struct Subscribers;

    /// Shared with every call in progress, because a handler may destroy the event.
    std::shared_ptr<Subscribers> _subscribers;
};

/// Calls its handlers in the order they subscribed. A subscription ends with its owner.
///
/// A handler may subscribe, unsubscribe and destroy anything, the event included. One added during a call is first
/// called by the next. An exception ends only the handler it arose in.
template <class... Args>
class Event : public EventBase {
public:
    /// Adds a function or a member function of `owner`. It takes all the arguments or none.
    template <class Owner, class Handler>
    void Subscribe(Owner* owner, Handler handler) {
        Add(owner, [owner, handler = std::move(handler)](void* packed) mutable {
            auto& arguments = *static_cast<std::tuple<Args&...>*>(packed);
            if constexpr (std::is_invocable_v<Handler&, Args&...>)
                std::apply(handler, arguments);
            else if constexpr (std::is_invocable_v<Handler&>)
                handler();
            else if constexpr (std::is_invocable_v<Handler&, Owner*, Args&...>)
                std::apply([&](Args&... args) { (owner->*handler)(args...); }, arguments);
            else
                (owner->*handler)();
        });
    }

    void Raise(Args... args) const {
        std::tuple<Args&...> arguments(args...);
        Invoke(&arguments);
    }
};

} // namespace halvorn
