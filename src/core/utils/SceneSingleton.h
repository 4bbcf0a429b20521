#pragma once

#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace halvorn {

/// A component of which a scene has one. Unlike with the engine's Singleton, `Instance` searches the scene for one that
/// has not woken yet, and complains when there keeps being none. T names itself in a constant `TypeName`. Main thread
/// only.
template <class T>
class SceneSingleton : public Component {
public:
    static T* Instance() {
        if (!_instance)
            _instance = World::Instance()->FindComponent<T>();
        if (_instance)
            _nullCounter = 0;
        else if (++_nullCounter > MaxNulls)
            Log::Error("[Singleton] Instance of {} is still null! It was not found for {} times.", T::TypeName,
                       MaxNulls);
        return _instance.Get();
    }

protected:
    void Wake() override { _instance = static_cast<T*>(this); }

private:
    /// Failed searches in a row that pass in silence.
    static constexpr int MaxNulls = 10;

    static inline Handle<T> _instance;
    static inline int _nullCounter = 0;
};

} // namespace halvorn
