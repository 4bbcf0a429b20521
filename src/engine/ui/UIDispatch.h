#pragma once

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

namespace halvorn {

/// The component as a handler of this kind, when it is one and is in a state to hear.
template <class Handler>
Handler* AsListening(Component& component) {
    return component.IsActiveAndEnabled() ? dynamic_cast<Handler*>(&component) : nullptr;
}

/// Whether the object has a listening handler for which `wants` holds.
template <class Handler, class Test>
bool HasHandler(const SceneObject& object, Test wants) {
    return std::ranges::any_of(object.Components(), [&](const auto& component) {
        const Handler* handler = AsListening<Handler>(*component);
        return handler && wants(*handler);
    });
}

template <class Handler>
bool HasHandler(const SceneObject& object) {
    return HasHandler<Handler>(object, [](const Handler&) { return true; });
}

/// The object or its nearest ancestor with such a handler; null when there is none.
template <class Handler, class... Test>
SceneObject* NearestHandler(SceneObject* object, Test... wants) {
    while (object && !HasHandler<Handler>(*object, wants...))
        object = object->Parent();
    return object;
}

/// Calls every handler that is listening on the object, which may be null, as the event arrives: a button that closes
/// its own panel still plays the sound beside it. An exception ends only the handler it arose in.
template <class Handler, class... Parameters, class... Arguments>
void Dispatch(SceneObject* object, void (Handler::*reaction)(Parameters...), const Arguments&... arguments) {
    constexpr std::size_t MostHandlers = 16;
    if (!object)
        return;
    std::array<Handler*, MostHandlers> handlers{};
    std::size_t count = 0;
    for (const auto& component : object->Components())
        if (Handler* handler = AsListening<Handler>(*component); handler && count < MostHandlers)
            handlers[count++] = handler;
    for (Handler* handler : std::span(handlers).first(count)) {
        try {
            (handler->*reaction)(arguments...);
        } catch (...) {
            Log::CurrentException(object->Name());
        }
    }
}

} // namespace halvorn
