/*
 * Brings up the application-wide managers once. The first root to wake publishes itself, leaves
 * its parent, and takes its managers through two passes. A later root finds Instance already set
 * and destroys its own object instead.
 */
#include "core/shell/PersistentManagers.h"

#include "core/shell/UpdateManager.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIInputModule.h"

namespace halvorn {

PersistentManagers::PersistentManagers() : Component(UpdateStage::Never, LateStage::Never), Singleton(Unpublished{}) {}

UIEventSystem& PersistentManagers::EventSystem() {
    return *UIEventSystem::Instance();
}

UIInputModule& PersistentManagers::UIInputModule() {
    return *halvorn::UIInputModule::Instance();
}

void PersistentManagers::Wake() {
    if (Instance()) {
        // Switched off as well, so that its managers never wake.
        Owner().SetActive(false);
        Owner().Destroy();
        return;
    }
    PublishInstance();
    Owner().SetParent(nullptr);
    Owner().KeepAcrossScenes();
    Platform::Instance()->SetKeepScreenAwake(true);
    UpdateManager::SetTime(0);

    // Two separate passes, so that an Initialize can already reach a manager further down the list
    // through its Instance.
    for (const auto& manager : _managers)
        manager->SetInstance();
    for (const auto& manager : _managers)
        manager->Initialize();
}

} // namespace halvorn
