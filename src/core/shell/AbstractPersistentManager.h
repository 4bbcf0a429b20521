#pragma once

#include "engine/scene/Component.h"

namespace halvorn {

/// A manager that lives from start-up to the end of the application, brought up by PersistentManagers.
///
/// A subclass also derives from `Singleton<Itself>`, constructs that with `Unpublished{}`, and calls `PublishInstance`
/// from SetInstance.
class AbstractPersistentManager : public Component {
public:
    /// One-time set-up. Every manager is published by now, but only those earlier in the order are initialised.
    virtual void Initialize() {}

    /// Publishes the manager's `Instance`, and does nothing else.
    virtual void SetInstance() = 0;
};

} // namespace halvorn
