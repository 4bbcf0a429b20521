#pragma once

#include "core/shell/AbstractPersistentManager.h"
#include "engine/base/Singleton.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace halvorn {

class UIEventSystem;
class UIInputModule;

/// The root that survives every scene change, and brings up the managers that live as long as the application: it
/// publishes them all, then initialises them in order. A second root removes itself, with its managers.
class PersistentManagers : public Component, public Singleton<PersistentManagers> {
public:
    PersistentManagers();

    /// Puts a manager on this object, as the next in the order. Call it while the scene is being built; the manager's
    /// own Wake then comes after every Initialize.
    template <class Manager, class... Args>
    Manager& Add(Args&&... args) {
        Manager& manager = Owner().AddComponent<Manager>(std::forward<Args>(args)...);
        _managers.emplace_back(manager);
        return manager;
    }

    /// Holds the focus of the screens, and can be switched off.
    static UIEventSystem& EventSystem();
    /// Reads the devices for the event system.
    static halvorn::UIInputModule& UIInputModule();

protected:
    void Wake() override;

private:
    std::vector<Handle<AbstractPersistentManager>> _managers;
};

} // namespace halvorn
